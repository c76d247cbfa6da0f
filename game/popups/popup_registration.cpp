/*
 * Ties template field names to the members they fill, then registers the component classes and the
 * one method that templates call by name. The plain popups share the base fields through
 * AddPopupFields, while the registry and the button list their own.
 */
#include "game/popups/popup_registration.h"

#include "game/popups/button_custom.h"
#include "game/popups/popup_controller.h"
#include "game/popups/popup_ui.h"
#include "platform/assets/component_registration.h"
#include "platform/ui/invokable_methods.h"

ZELVANE_COMPONENT(Popup) { AddPopupFields(fields); }
ZELVANE_COMPONENT(PopupBackground) { AddPopupFields(fields); }
ZELVANE_COMPONENT(PopupUI) { AddPopupFields(fields); }

// The dictionary is left out because Initialize fills it at run time.
ZELVANE_COMPONENT(PopupController) {
  fields.Add("CanvasTransform", &PopupController::CanvasTransform)
      .Add("CanvasScaler", &PopupController::CanvasScaler)
      .Add("Popups", &PopupController::Popups);
}

ZELVANE_COMPONENT(ButtonCustom) {
  fields.Add("OnClick", &ButtonCustom::OnClick)
      .Add("OnPress", &ButtonCustom::OnPress)
      .Add("CanClick", &ButtonCustom::CanClick)
      .Add("HavePressEffect", &ButtonCustom::HavePressEffect);
}

// Calls through &Popup::Hide are virtual, so a popup's own override runs.
void RegisterPopupComponents() {
  ZELVANE_USE_COMPONENT(Popup);
  ZELVANE_USE_COMPONENT(PopupBackground);
  ZELVANE_USE_COMPONENT(PopupUI);
  ZELVANE_USE_COMPONENT(PopupController);
  ZELVANE_USE_COMPONENT(ButtonCustom);
  // Close and OK buttons of popup templates hide their own popup.
  Engine::UI::InvokableMethods::Register<Popup>("Popup.Hide", &Popup::Hide);
}
