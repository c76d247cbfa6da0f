/*
 * Turns each step of the level flow into calls on PopupController, and does nothing when no
 * controller exists.
 */
#include "game/popups/screens/screens_flow.h"

#include "game/popups/popup_controller.h"
#include "game/popups/screens/popup_home.h"
#include "game/popups/screens/popup_in_game.h"
#include "game/popups/screens/popup_lose.h"
#include "game/popups/screens/popup_win.h"

namespace ScreensFlow {

void ShowHome() {
  if (PopupController* popups = PopupController::Instance()) popups->Show<PopupHome>();
}

void ShowInGame() {
  if (PopupController* popups = PopupController::Instance()) popups->Show<PopupInGame>();
}

void ShowWin(int levelBonusMoney) {
  PopupController* popups = PopupController::Instance();
  if (popups == nullptr) return;
  popups->HideAll();
  if (PopupWin* win = popups->Get<PopupWin>()) {
    // The coins are set first because showing the popup does not compute them; Get gives access to
    // it before it is visible.
    win->SetupMoneyWin(levelBonusMoney);
    win->Show();
  }
}

void ShowLose() {
  PopupController* popups = PopupController::Instance();
  if (popups == nullptr) return;
  // Other open popups stay, unlike in ShowWin.
  popups->Hide<PopupInGame>();
  popups->Show<PopupLose>();
}

}  // namespace ScreensFlow
