// The scene-start silent login and the recording of its answer.
#include "game/leaderboard/button/silent_login.h"

#include "framework/services/backend/auth_service.h"
#include "framework/services/backend/login_result_model.h"
#include "framework/services/backend/service_settings.h"

using Zelvane::GameService::AuthService;
using Zelvane::GameService::EAuthType;
using Zelvane::GameService::LoginResultModel;
using Zelvane::GameService::ServiceSettings;

// Logs the player in silently and records who answered. PlayfabSilentLogin subscribes in OnEnable,
// asks for the login in Start and passes the answer on through its own event; SilentLogin hooks
// that event in Awake and hands the profile's facts to LoginResultModel. The two profile helpers
// here also serve ButtonLeaderboard.
std::string LastLocationCountry(const Sdk::PlayerProfileModel& profile) {
  if (!profile.Locations || profile.Locations->empty()) return std::string();
  return profile.Locations->back().CountryCode.value_or(std::string());
}

bool HasFacebookLink(const Sdk::PlayerProfileModel& profile) {
  if (!profile.LinkedAccounts) return false;
  for (const Sdk::LinkedPlatformAccountModel& account : *profile.LinkedAccounts) {
    if (account.Platform == Sdk::LoginIdentityProvider::Facebook) return true;
  }
  return false;
}

void PlayfabSilentLogin::OnEnable() {
  // Set before Start asks for the login, as the recording needs the profile in the answer's
  // payload.
  AuthService::Instance()->infoRequestParams = ServiceSettings::InfoRequestParams();
  AuthService::OnLoginSuccess.Add({this, &PlayfabSilentLogin::OnLoginSuccess});
}

void PlayfabSilentLogin::OnDisable() { AuthService::OnLoginSuccess.Remove({this, &PlayfabSilentLogin::OnLoginSuccess}); }

void PlayfabSilentLogin::OnDestroy() { OnDisable(); }

void PlayfabSilentLogin::Start() { AuthService::Instance()->Authenticate(EAuthType::Silent); }

// AuthService's event is shared, so logins begun by the leaderboard button pass through here too
// while this component is enabled.
void PlayfabSilentLogin::OnLoginSuccess(const Sdk::LoginResult& result) { onLoginSuccess.Invoke(result); }

void SilentLogin::Awake() {
  _playfabSilentLogin = Engine::Ref<PlayfabSilentLogin>(GetComponent<PlayfabSilentLogin>());
  if (PlayfabSilentLogin* login = _playfabSilentLogin.Get()) {
    // Clears the listeners of everyone, so others that want this event must add themselves after
    // this Awake.
    login->onLoginSuccess.RemoveAllListeners();
    login->onLoginSuccess.AddListener({this, &SilentLogin::OnLoginSuccess});
  }
}

void SilentLogin::OnLoginSuccess(const Sdk::LoginResult& result) {
  // An answer without the profile has nothing to record.
  if (!result.InfoResultPayload || !result.InfoResultPayload->PlayerProfile) return;
  const Sdk::PlayerProfileModel& profile = *result.InfoResultPayload->PlayerProfile;
  LoginResultModel::Init(profile.PlayerId, profile.DisplayName, LastLocationCountry(profile), HasFacebookLink(profile));
}
