// What the level road shows at each of its steps: home, the HUD, the win popup with its coins, the lose popup.
#pragma once

namespace ScreensFlow {

void ShowHome();
void ShowInGame();
// Hides every popup, sets the win popup's coins from the level's bonus (plus the configured win money) and shows it.
void ShowWin(int levelBonusMoney);
// Hides only the HUD and shows the lose popup.
void ShowLose();

}  // namespace ScreensFlow
