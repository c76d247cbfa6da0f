// The lose popup's two ways on.
#include "game/popups/screens/popup_lose.h"

#include "game/gameplay/flow/game_manager.h"
#include "game/popups/popup_controller.h"
#include "game/popups/popup_ui.h"
#include "game/services/analytics/firebase_manager.h"
#include "game/services/sound/sound_controller.h"

void PopupLose::BeforeShow() {
  if (SoundController* sound = SoundController::Instance()) sound->PlayFX(SoundType::ShowPopupLose);
  // PopupUI comes and goes with this popup: BeforeHide takes it away again.
  if (PopupController* popups = PopupController::Instance()) popups->Show<PopupUI>();
}

void PopupLose::BeforeHide() {
  if (PopupController* popups = PopupController::Instance()) popups->Hide<PopupUI>();
}

void PopupLose::OnClickReplay() {
  // Called without the testing check that the HUD's replay makes.
  FirebaseManager::OnClickButtonReplay();
  if (GameManager* game = GameManager::Instance()) {
    // The level is prepared before it starts, the same pair of calls as the HUD's replay.
    game->PrepareLevel();
    game->StartGame();
  }
}

void PopupLose::OnClickReturnHome() {
  if (GameManager* game = GameManager::Instance()) game->ReturnHome();
}
