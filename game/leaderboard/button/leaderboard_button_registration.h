// Template fields of the leaderboard button and the scene-start silent login components.
#pragma once

// Call once before loading content, after RegisterLeaderboardRankingComponents.
void RegisterLeaderboardButtonComponents();
