// Test controls of the backend stand-in.
#include "platform/sdk/backend/playfab_testing.h"

#include <algorithm>

#include "platform/sdk/backend/playfab_internal.h"

namespace Sdk {

using Detail::Client;

void PlayFabTesting::Reset() {
  Detail::ClientState& state = Client();
  state.titleId.reset();
  state.requestType.reset();
  state.latencyFrames = 1;
  state.offline = false;
  state.loginCountry.reset();
  state.loginCountrySet = false;
  state.failures.clear();
  state.pending.clear();
  state.callLog.clear();
  state.sessionPlayerId.reset();
  state.store.Close();
}

// Zero and negative counts become 1, so an answer is at least one frame away.
void PlayFabTesting::SetLatencyFrames(int frames) { Client().latencyFrames = std::max(1, frames); }
void PlayFabTesting::SetOffline(bool offline) { Client().offline = offline; }

void PlayFabTesting::FailNext(const std::string& api, PlayFabErrorCode code, const std::string& message) {
  // The last member marks whether the failure persists: false here, true in FailAlways.
  Client().failures.emplace(api, Detail::ScriptedFailure{code, message, false});
}

void PlayFabTesting::FailAlways(const std::string& api, PlayFabErrorCode code, const std::string& message) {
  Client().failures.emplace(api, Detail::ScriptedFailure{code, message, true});
}

void PlayFabTesting::ClearFailures() { Client().failures.clear(); }

void PlayFabTesting::SetLoginCountry(std::optional<std::string> countryCode) {
  Client().loginCountry = std::move(countryCode);
  // The flag separates "set to no country" from "never set", since loginCountry is empty in both
  // cases.
  Client().loginCountrySet = true;
}

std::string PlayFabTesting::SeedPlayer(const SeededPlayer& player) {
  Detail::BackendStore& store = Detail::Store();
  std::string id;
  if (std::optional<std::string> existing = store.FindLogin("custom", player.CustomId)) {
    id = *existing;
  } else {
    id = store.CreatePlayer();
    store.AddLogin("custom", player.CustomId, id, false);
  }
  // Seeding an existing account merges into it: an absent display name keeps the old one, and
  // statistics or entries not listed stay. The country is the exception, as an absent one clears
  // the stored value.
  if (player.DisplayName) store.SetDisplayName(id, *player.DisplayName);
  store.SetCountry(id, player.CountryCode);
  // Each value counts as a fresh post, so among players seeded with equal scores the one seeded
  // first ranks higher.
  for (const auto& [name, value] : player.Statistics) store.SetStatistic(id, name, value);
  for (const auto& [key, record] : player.UserData) store.SetUserData(id, key, record.Value, record.Permission);
  return id;
}

std::optional<std::string> PlayFabTesting::PlayerIdOfCustomId(const std::string& customId) {
  return Detail::Store().FindLogin("custom", customId);
}

std::optional<int> PlayFabTesting::StatisticOf(const std::string& playerId, const std::string& statisticName) {
  return Detail::Store().Statistic(playerId, statisticName);
}

int PlayFabTesting::PendingCount() { return static_cast<int>(Client().pending.size()); }
std::vector<BackendCall> PlayFabTesting::CallLog() { return Client().callLog; }
void PlayFabTesting::ClearCallLog() { Client().callLog.clear(); }

}  // namespace Sdk
