// Playfab: a small set of direct backend calls kept with the game. The game's own backend work goes through the
// framework's AuthService; these calls pass the caller's result and error callbacks straight to the backend client.
#pragma once

#include <string>

#include "platform/sdk/backend/playfab_client.h"

class Playfab {
public:
  Playfab() = delete;

  // The game's backend title (the same title the service settings name), used when the client has none set.
  static inline std::string TitleId = "ZLV01";
  static inline int MaxResultsCount = 100;

  // Logs in with the stored "PLAYFAB_LOGIN_ID" as custom id, creating the account when it is missing.
  static void Login(Sdk::ResultCallback<Sdk::LoginResult> onResult, Sdk::ErrorCallback onError);
  static void UpdateDisplayName(const std::string& displayName,
                                Sdk::ResultCallback<Sdk::UpdateUserTitleDisplayNameResult> onResult,
                                Sdk::ErrorCallback onError);
  // Posts one statistic value.
  static void UpdateScore(const std::string& nameTable, int score,
                          Sdk::ResultCallback<Sdk::UpdatePlayerStatisticsResult> onResult, Sdk::ErrorCallback onError);
  static void GetPlayerProfile(Sdk::ResultCallback<Sdk::GetPlayerProfileResult> onResult, Sdk::ErrorCallback onError);
  // A page of at most MaxResultsCount entries from startPosition, with display names and locations.
  static void GetLeaderboard(const std::string& nameTable, int startPosition,
                             Sdk::ResultCallback<Sdk::GetLeaderboardResult> onResult, Sdk::ErrorCallback onError);
};
