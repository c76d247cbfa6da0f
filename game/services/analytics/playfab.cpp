// The direct backend calls of the game.
#include "game/services/analytics/playfab.h"

#include <utility>

#include "game/data/data.h"

// A title already set on the client wins; TitleId only fills an empty one.
void Playfab::Login(Sdk::ResultCallback<Sdk::LoginResult> onResult, Sdk::ErrorCallback onError) {
  if (Sdk::PlayFabSettings::TitleId().empty()) Sdk::PlayFabSettings::SetTitleId(TitleId);
  Sdk::LoginWithCustomIDRequest request;
  request.CustomId = Data::PlayfabLoginId().value_or(std::string());
  // Read back from the settings rather than from TitleId, so the request names the title the
  // client really uses.
  request.TitleId = Sdk::PlayFabSettings::TitleId();
  request.CreateAccount = true;
  Sdk::PlayFabClientAPI::LoginWithCustomID(request, std::move(onResult), std::move(onError));
}

void Playfab::UpdateDisplayName(const std::string& displayName,
                                Sdk::ResultCallback<Sdk::UpdateUserTitleDisplayNameResult> onResult,
                                Sdk::ErrorCallback onError) {
  // The braces build the request in place, with the name as its first field.
  Sdk::PlayFabClientAPI::UpdateUserTitleDisplayName({displayName}, std::move(onResult), std::move(onError));
}

void Playfab::UpdateScore(const std::string& nameTable, int score,
                          Sdk::ResultCallback<Sdk::UpdatePlayerStatisticsResult> onResult, Sdk::ErrorCallback onError) {
  Sdk::UpdatePlayerStatisticsRequest request;
  // The list can hold several statistics, but each call sends exactly one name and value pair.
  request.Statistics.push_back({nameTable, score});
  Sdk::PlayFabClientAPI::UpdatePlayerStatistics(request, std::move(onResult), std::move(onError));
}

void Playfab::GetPlayerProfile(Sdk::ResultCallback<Sdk::GetPlayerProfileResult> onResult, Sdk::ErrorCallback onError) {
  // The empty braces send a default request: no player id and no profile constraints are set here.
  Sdk::PlayFabClientAPI::GetPlayerProfile({}, std::move(onResult), std::move(onError));
}

// Positions count from 0: with MaxResultsCount at 100, startPosition 0 asks for the first page and
// 100 for the next.
void Playfab::GetLeaderboard(const std::string& nameTable, int startPosition,
                             Sdk::ResultCallback<Sdk::GetLeaderboardResult> onResult, Sdk::ErrorCallback onError) {
  Sdk::GetLeaderboardRequest request;
  request.StatisticName = nameTable;
  request.StartPosition = startPosition;
  request.MaxResultsCount = MaxResultsCount;
  // Constraints not named here keep their defaults, so callers should count only on names and
  // locations.
  request.ProfileConstraints = Sdk::PlayerProfileViewConstraints{.ShowDisplayName = true, .ShowLocations = true};
  Sdk::PlayFabClientAPI::GetLeaderboard(request, std::move(onResult), std::move(onError));
}
