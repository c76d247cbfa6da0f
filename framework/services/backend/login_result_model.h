// LoginResultModel: the player who is logged in to the backend, for this run.
#pragma once

#include <optional>
#include <string>

namespace Zelvane::GameService {

class LoginResultModel {
public:
  static inline std::string playerId;                        // empty until a login is recorded
  static inline std::optional<std::string> playerDisplayName;
  static inline std::string countryCode = "US";              // suffix of the per-country statistic
  static inline bool facebookAuth = false;

  // Load-time hook (before the first scene loads): forgets the player id.
  static void Setup();
  static void Init(std::string playerId, std::optional<std::string> playerDisplayName, std::string countryCode,
                   bool facebookAuth);
};

}  // namespace Zelvane::GameService
