// The level road's calls into the screens, in one place. The screens library (which builds on this one) installs
// what the home, in-game, win and lose steps show; until they are installed these steps show nothing beyond
// hiding the popups.
#pragma once

#include <functional>

namespace FlowCalls {

struct Hooks {
  std::function<void()> showHome;
  std::function<void()> showInGame;
  // Hides every popup, sets the win popup's coins and shows it.
  std::function<void(int levelBonusMoney)> showWin;
  // Hides only the in-game popup and shows the lose popup.
  std::function<void()> showLose;
};

// Replaces the installed hooks (an empty member keeps the default behaviour of that step).
void Install(Hooks hooks);

void HideAllPopups();
void ShowHomePopup();
void ShowInGamePopup();
void ShowWinPopup(int levelBonusMoney);
void ShowLosePopup();

}  // namespace FlowCalls
