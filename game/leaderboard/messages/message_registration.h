// Template fields of the leaderboard's message popups.
#pragma once

// Call once before loading content (after RegisterPopupComponents and Zelvane::UI::RegisterUIButtonComponents).
void RegisterLeaderboardMessageComponents();
