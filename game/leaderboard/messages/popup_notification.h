// The popup that shows a message its caller sets (login and leaderboard errors), with one OK button that runs
// the caller's action.
#pragma once

#include <string>

#include "framework/ui/button/ui_button.h"
#include "game/popups/popup.h"
#include "platform/engine/ref.h"
#include "platform/system/event.h"
#include "platform/ui/text.h"

class PopupNotification : public Popup {
public:
  Engine::Ref<Engine::UI::Text> txtMessage;
  Engine::Ref<Zelvane::UI::UIButton> btnOk;

  // Shows `message` until the next call.
  void Message(const std::string& message);
  // As PopupNoInternet::Ok.
  void Ok(System::Action<> actionOk);
  void InvokeActionOk();

private:
  System::Action<> _actionOk;
};
