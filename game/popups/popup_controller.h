// The registry of the game's popups: every template made once at start-up under the canvas, hidden, stacked in
// list order and found by its exact class.
#pragma once

#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "game/gameplay/core/singleton.h"
#include "game/popups/popup.h"
#include "platform/assets/template.h"
#include "platform/engine/transform.h"
#include "platform/ui/canvas.h"

class PopupController : public Singleton<PopupController> {
public:
  Engine::Ref<Engine::Transform> CanvasTransform;
  Engine::Ref<Engine::UI::CanvasScaler> CanvasScaler;
  std::vector<Engine::TemplateRef<Popup>> Popups;
  std::unordered_map<std::type_index, Engine::Ref<Popup>> dictionary;

  // Shows the popup registered under exactly T unless it is open; a popup still closing counts as closed.
  template <class T> void Show() {
    Popup* popup = Find(typeid(T));
    if (popup != nullptr && (!popup->isActiveAndEnabled() || popup->IsHiding())) popup->Show();
  }
  // Hides the popup registered under exactly T when it is open (not when it is already closing).
  template <class T> void Hide() {
    Popup* popup = Find(typeid(T));
    if (popup != nullptr && IsOpen(*popup)) popup->Hide();
  }
  // The instance registered under exactly T, or nullptr.
  template <class T> T* Get() const { return static_cast<T*>(Find(typeid(T))); }
  // Hides every open popup in registration order.
  void HideAll();

  // Makes the instances (see the file comment) and sets the scaler's match from the main camera's aspect.
  void Initialize();
  void Awake() override;

private:
  static bool IsOpen(const Popup& popup) { return popup.isActiveAndEnabled() && !popup.IsHiding(); }
  Popup* Find(const std::type_index& type) const;
  std::vector<Engine::Ref<Popup>> order_;
};
