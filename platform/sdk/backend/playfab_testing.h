// Test and desktop controls of the backend stand-in: scripted failures, latency, an offline switch, seeded
// players and the ordered log of the calls made.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/backend/playfab_models.h"

namespace Sdk {

struct BackendCall {
  std::string Api;      // "LoginWithCustomID", "UpdatePlayerStatistics", ...
  std::string Request;  // the request as JSON text (passwords and tickets left out)
};

struct SeededPlayer {
  std::string CustomId;  // the login id of the account
  std::optional<std::string> DisplayName;
  std::optional<std::string> CountryCode;  // the location the service recorded
  std::map<std::string, int> Statistics;
  std::map<std::string, UserDataRecord> UserData;
};

class PlayFabTesting {
public:
  // A new process: drops pending answers, sessions, scripted failures, the call log and the configured title
  // id; the database is opened again (in the current persistent-data directory) at the next call. Latency
  // goes back to one frame and the login country to the device region.
  static void Reset();

  // Frames between a call and its answer (at least 1).
  static void SetLatencyFrames(int frames);
  // While offline every call fails with ConnectionError.
  static void SetOffline(bool offline);
  // The next call of `api` fails with the code (one shot); FailAlways makes it fail until ClearFailures.
  static void FailNext(const std::string& api, PlayFabErrorCode code, const std::string& message = "");
  static void FailAlways(const std::string& api, PlayFabErrorCode code, const std::string& message = "");
  static void ClearFailures();
  // The country the service records as the location of the next logins (none: no location).
  static void SetLoginCountry(std::optional<std::string> countryCode);

  // Creates (or updates) an account reachable by its custom id; returns its player id.
  static std::string SeedPlayer(const SeededPlayer& player);
  // The player id of the account with this custom id, when there is one.
  static std::optional<std::string> PlayerIdOfCustomId(const std::string& customId);
  static std::optional<int> StatisticOf(const std::string& playerId, const std::string& statisticName);

  // Answers not yet delivered.
  static int PendingCount();
  static std::vector<BackendCall> CallLog();
  static void ClearCallLog();
};

}  // namespace Sdk
