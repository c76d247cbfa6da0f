// Template fields of the leaderboard's name-entry and ranking popups, their rows and the country table.
#pragma once

// Call once before loading content (after RegisterPopupComponents and Zelvane::UI::RegisterUIButtonComponents).
void RegisterLeaderboardRankingComponents();
