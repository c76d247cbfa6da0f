// The scene root for popup instances.
#include "framework/ui/popups/popup_root_holder.h"

#include "platform/assets/component_registration.h"

namespace Zelvane::UI {

Engine::Ref<PopupRootHolder>& PopupRootHolder::Instance() {
  static Engine::Ref<PopupRootHolder> holder;
  return holder;
}

PopupRootHolder* PopupRootHolder::instance() { return Instance().Get(); }

// Runs for each holder that wakes and overwrites the previous one, so once the newest is destroyed
// instance() gives null even if an older holder still lives.
void PopupRootHolder::Awake() { Instance() = this; }

ZELVANE_COMPONENT(PopupRootHolder) {}

void RegisterPopupManagerComponents() { ZELVANE_USE_COMPONENT(PopupRootHolder); }

}  // namespace Zelvane::UI
