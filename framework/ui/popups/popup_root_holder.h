// Marks the scene object under which the popup manager instantiates popup templates.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace Zelvane::UI {

class PopupRootHolder : public Engine::MonoBehaviour {
 public:
  // The holder created last (null once it is destroyed).
  static PopupRootHolder* instance();

  void Awake() override;

 private:
  static Engine::Ref<PopupRootHolder>& Instance();
};

// Registers the popup manager's scene components with the template loader.
void RegisterPopupManagerComponents();

}  // namespace Zelvane::UI
