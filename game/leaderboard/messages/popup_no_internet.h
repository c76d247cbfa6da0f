// The popup that tells the player there is no connection; its one OK button runs the caller's action.
#pragma once

#include "framework/ui/button/ui_button.h"
#include "game/popups/popup.h"
#include "platform/engine/ref.h"
#include "platform/system/event.h"

class PopupNoInternet : public Popup {
public:
  Engine::Ref<Zelvane::UI::UIButton> btnOk;

  // Keeps the action and makes the OK button's click run it; however often this is called, the button holds
  // the popup's listener once, and only the last action runs.
  void Ok(System::Action<> actionOk);
  // Runs the kept action, when there is one.
  void InvokeActionOk();

private:
  System::Action<> _actionOk;
};
