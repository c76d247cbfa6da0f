// Popup calls of the level road.
#include "game/gameplay/flow/flow_calls.h"

#include <utility>

#include "game/popups/popup_controller.h"

namespace FlowCalls {

namespace {

// Routes each popup step to a callback in one shared Hooks value, which lives for the whole run
// and is replaced as a unit by Install.
Hooks& Installed() {
  static Hooks hooks;
  return hooks;
}

}  // namespace

void Install(Hooks hooks) { Installed() = std::move(hooks); }

void HideAllPopups() {
  if (PopupController* popups = PopupController::Instance()) popups->HideAll();
}

void ShowHomePopup() {
  if (Installed().showHome) Installed().showHome();
}

void ShowInGamePopup() {
  if (Installed().showInGame) Installed().showInGame();
}

void ShowWinPopup(int levelBonusMoney) {
  if (Installed().showWin) {
    Installed().showWin(levelBonusMoney);
  } else {
    // Without a win hook the popups are still hidden and the bonus goes unused; an installed hook
    // does its own hiding.
    HideAllPopups();
  }
}

void ShowLosePopup() {
  if (Installed().showLose) Installed().showLose();
}

}  // namespace FlowCalls
