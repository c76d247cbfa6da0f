// The logged-in player's record (its load-time reset is registered with the backend layer's types).
#include "framework/services/backend/login_result_model.h"

namespace Zelvane::GameService {

void LoginResultModel::Setup() { playerId = std::string(); }

void LoginResultModel::Init(std::string newPlayerId, std::optional<std::string> newDisplayName,
                            std::string newCountryCode, bool newFacebookAuth) {
  playerId = std::move(newPlayerId);
  playerDisplayName = std::move(newDisplayName);
  countryCode = std::move(newCountryCode);
  facebookAuth = newFacebookAuth;
}

}  // namespace Zelvane::GameService
