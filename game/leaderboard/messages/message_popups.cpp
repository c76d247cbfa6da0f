// The OK handling of the two message popups: one listener of the popup on the button, running the last action.
#include "game/leaderboard/messages/popup_no_internet.h"
#include "game/leaderboard/messages/popup_notification.h"

#include <utility>

namespace {

// Registers `popup`'s InvokeActionOk on the button once: an earlier registration of the same popup is removed.
template <class P>
void ListenOnce(P& popup, const Engine::Ref<Zelvane::UI::UIButton>& button) {
  Zelvane::UI::UIButton* ok = button.Get();
  if (ok == nullptr) return;
  const System::Delegate<void()> listener(&popup, &P::InvokeActionOk);
  ok->onClick().RemoveListener(listener);
  ok->onClick().AddListener(listener);
}

}  // namespace

void PopupNoInternet::Ok(System::Action<> actionOk) {
  _actionOk = std::move(actionOk);
  ListenOnce(*this, btnOk);
}

void PopupNoInternet::InvokeActionOk() {
  if (_actionOk) _actionOk();
}

void PopupNotification::Message(const std::string& message) {
  if (Engine::UI::Text* label = txtMessage.Get()) label->SetText(message);
}

void PopupNotification::Ok(System::Action<> actionOk) {
  _actionOk = std::move(actionOk);
  ListenOnce(*this, btnOk);
}

void PopupNotification::InvokeActionOk() {
  if (_actionOk) _actionOk();
}
