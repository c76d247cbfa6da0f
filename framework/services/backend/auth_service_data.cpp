// AuthService's data calls for the logged-in player: statistics, display name, leaderboards and user data.
#include "framework/services/backend/auth_service.h"

#include "framework/services/backend/login_result_model.h"
#include "platform/log/debug.h"

namespace Zelvane::GameService {

namespace {

// The answer handlers of the two event-reporting calls, made once and shared by every call.
const Sdk::ResultCallback<Sdk::UpdatePlayerStatisticsResult>& StatisticsSuccessHandler() {
  // A function-local static is built on the first call and lives until the program ends, so the
  // reference handed out stays valid for a request still waiting for its answer. The lambda
  // captures nothing and raises the event when the answer comes, so a listener that subscribes
  // after the request was sent still hears it.
  static const Sdk::ResultCallback<Sdk::UpdatePlayerStatisticsResult> handler =
      [](const Sdk::UpdatePlayerStatisticsResult& result) { AuthService::OnUpdatePlayerStatisticsSuccess.Invoke(result); };
  return handler;
}
const Sdk::ErrorCallback& StatisticsErrorHandler() {
  static const Sdk::ErrorCallback handler = [](const Sdk::PlayFabError& error) {
    AuthService::OnUpdatePlayerStatisticsError.Invoke(error);
  };
  return handler;
}
const Sdk::ResultCallback<Sdk::UpdateUserTitleDisplayNameResult>& DisplayNameSuccessHandler() {
  static const Sdk::ResultCallback<Sdk::UpdateUserTitleDisplayNameResult> handler =
      [](const Sdk::UpdateUserTitleDisplayNameResult& result) {
        AuthService::OnUpdateUserTitleDisplayNameSuccess.Invoke(result);
      };
  return handler;
}
const Sdk::ErrorCallback& DisplayNameErrorHandler() {
  static const Sdk::ErrorCallback handler = [](const Sdk::PlayFabError& error) {
    AuthService::OnUpdateUserTitleDisplayNameError.Invoke(error);
  };
  return handler;
}

// Limits the player profile asked for with each leaderboard row to the display name and the
// locations; RequestLeaderboard is the one that uses it.
Sdk::PlayerProfileViewConstraints NameAndLocations() {
  Sdk::PlayerProfileViewConstraints constraints;
  constraints.ShowDisplayName = true;
  constraints.ShowLocations = true;
  return constraints;
}

}  // namespace

// Both statistics travel in one request, so one success or one error event covers the pair. The
// country is read when the call is made: before LoginResultModel::Init has run it is still "US",
// so posting 120 to "Score" sends "Score" = 120 and "Score_US" = 120.
void AuthService::UpdatePlayerStatistics(const std::string& nameTable, int value) {
  Sdk::UpdatePlayerStatisticsRequest request;
  request.Statistics.push_back({nameTable, value});
  request.Statistics.push_back({nameTable + "_" + LoginResultModel::countryCode, value});
  Sdk::PlayFabClientAPI::UpdatePlayerStatistics(request, StatisticsSuccessHandler(), StatisticsErrorHandler());
}

// The outcome is reported through the two static display-name events, not to the caller, so a
// screen that needs the answer must subscribe before it arrives.
void AuthService::UpdateUserTitleDisplayName(const std::string& name) {
  Sdk::UpdateUserTitleDisplayNameRequest request;
  request.DisplayName = name;
  Sdk::PlayFabClientAPI::UpdateUserTitleDisplayName(request, DisplayNameSuccessHandler(), DisplayNameErrorHandler());
}

void AuthService::RequestLeaderboard(const std::string& nameTable,
                                     Sdk::ResultCallback<Sdk::GetLeaderboardResult> callbackResult,
                                     Sdk::ErrorCallback callbackError, int startPosition, int maxResultQuery) {
  Sdk::GetLeaderboardRequest request;
  request.StatisticName = nameTable;
  // Positions count from 0, so a startPosition of 20 with a maxResultQuery of 10 asks for places
  // 21 to 30.
  request.StartPosition = startPosition;
  request.MaxResultsCount = maxResultQuery;
  request.ProfileConstraints = NameAndLocations();
  Sdk::PlayFabClientAPI::GetLeaderboard(request, std::move(callbackResult), std::move(callbackError));
}

void AuthService::GetStatistic(const std::string& playerId, const std::string& nameTable,
                               Sdk::ResultCallback<Sdk::GetLeaderboardAroundPlayerResult> onSuccess,
                               Sdk::ErrorCallback onError) {
  Sdk::GetLeaderboardAroundPlayerRequest request;
  request.PlayFabId = playerId;
  request.StatisticName = nameTable;
  // The backend centres this listing on the player, so a size of one leaves just the player's own
  // row. A larger number would bring neighbours too, and callers could no longer take the first
  // row as the player's.
  request.MaxResultsCount = 1;
  Sdk::PlayFabClientAPI::GetLeaderboardAroundPlayer(request, std::move(onSuccess), std::move(onError));
}

void AuthService::GetUserData(Sdk::ResultCallback<Sdk::GetUserDataResult> resultCallback,
                              Sdk::ErrorCallback errorCallback) {
  // An empty request names neither a player nor keys, which the backend reads as the logged-in
  // player and the whole set of entries.
  Sdk::PlayFabClientAPI::GetUserData(Sdk::GetUserDataRequest{}, std::move(resultCallback), std::move(errorCallback));
}

void AuthService::SendGetUserDataEntry(const std::optional<std::string>& userId, const std::string& key,
                                       std::function<void(const std::string* text)> onEntry,
                                       Sdk::ErrorCallback errorCallback) {
  Sdk::GetUserDataRequest request;
  // Without a userId the request stays blank and the answer holds the logged-in player's entries;
  // with one it names that player and narrows the answer to the single key. The lookup by key
  // below serves both cases.
  if (userId) {
    request.PlayFabId = *userId;
    request.Keys = std::vector<std::string>{key};
  }
  // The key is captured by value because the answer arrives after this function has returned, when
  // the caller's string may be gone.
  Sdk::PlayFabClientAPI::GetUserData(
      request,
      [key, onEntry](const Sdk::GetUserDataResult& result) {
        auto entry = result.Data.find(key);
        // A missing key is an answer, not an error: onEntry gets null and errorCallback stays
        // silent. ReadUserData depends on that call to mark its request done; without it, the
        // awaiting task would never finish.
        if (entry == result.Data.end()) {
          Engine::Debug::Log("[PlayFab] Can not found " + key + " in user data");
          onEntry(nullptr);
          return;
        }
        // The pointer leads into the result, so it must be used during the call and not kept.
        // ReadUserData parses the text at once for this reason.
        onEntry(&entry->second.Value);
      },
      std::move(errorCallback));
}

void AuthService::SendUpdateUserData(const std::string& key, const std::string& jsonText,
                                     Sdk::UserDataPermission permission,
                                     Sdk::ResultCallback<Sdk::UpdateUserDataResult> resultCallback,
                                     Sdk::ErrorCallback errorCallback) {
  Sdk::UpdateUserDataRequest request;
  // The value must already be JSON text; UpdateUserData<T> serializes it before coming here. Only
  // this key is sent, so the player's other entries stay as they are.
  request.Data[key] = jsonText;
  request.Permission = permission;
  Sdk::PlayFabClientAPI::UpdateUserData(request, std::move(resultCallback), std::move(errorCallback));
}

}  // namespace Zelvane::GameService
