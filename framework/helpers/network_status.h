// Outcomes and probe settings of the helper class's connectivity check (Zelvane::C::CheckConnection).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Zelvane {

// What a connectivity probe found. The probes never report PendingCheck; callers use it as their initial state.
enum class ENetworkStatus : std::int32_t { PendingCheck = 0, NoDnsConnection = 1, WalledGarden = 2, Connected = 3 };

// What a general probe compares with its expectation.
enum class ENetworkResponseType : std::int32_t { HttpStatusCode = 0, ResponseContent = 1, ResponseContainContent = 2 };

using NetworkStatusCallback = std::function<void(ENetworkStatus)>;

// The probe endpoints and their expected answers. Each endpoint must give a fixed, known answer of its kind.
struct NetworkProbeSettings {
  // Answers a reachable client with an empty response of status 204.
  std::string statusCodeUrl = "https://www.google.com/generate_204";
  long statusCodeExpected = 204;
  // Serves a fixed short text over plain HTTP.
  std::string shortTextUrl = "http://www.msftconnecttest.com/connecttest.txt";
  std::string shortTextExpected = "Microsoft Connect Test";
  // Serves a fixed small HTML page.
  std::string htmlUrl = "https://captive.apple.com/hotspot-detect.html";
  std::string htmlExpected = "<HTML><HEAD><TITLE>Success</TITLE></HEAD><BODY>Success</BODY></HTML>";

  // The settings in use (the defaults above until Set is called).
  static const NetworkProbeSettings& Current();
  static void Set(NetworkProbeSettings settings);
  static void ResetToDefaults();
};

}  // namespace Zelvane
