// AuthService: the stored login facts and the logins.
#include "framework/services/backend/auth_service.h"

#include "framework/services/backend/service_settings.h"
#include "platform/device/system_info.h"
#include "platform/log/debug.h"
#include "platform/prefs/player_prefs.h"
#include "platform/sdk/backend/ulid.h"

namespace Zelvane::GameService {

namespace {

// A missing key reads as false and any nonzero number as true, while WriteFlag stores just 1 or 0.
bool ReadFlag(const char* key) { return Engine::PlayerPrefs::GetInt(key, 0) != 0; }
void WriteFlag(const char* key, bool value) { Engine::PlayerPrefs::SetInt(key, value ? 1 : 0); }

// A new device login id, stored and saved at once: losing it would orphan the account on the next run.
std::string StoreNewCustomId() {
  std::string id = Sdk::Ulid::NewUlid();
  Engine::PlayerPrefs::SetString(AuthService::CUSTOM_ID_STORE_KEY, id);
  Engine::PlayerPrefs::Save();
  return id;
}

}  // namespace

// The object built last becomes the shared instance, even when another one already exists.
AuthService::AuthService() { instance = this; }

AuthService::~AuthService() {
  // Clears the pointer only if it still refers to this object, so destroying an older service
  // doesn't unseat a newer one.
  if (instance == this) instance = nullptr;
}

AuthService* AuthService::Instance() {
  if (instance == nullptr) {
    // Building the object is what fills `instance`, through the constructor; the variable itself
    // is not otherwise used.
    static AuthService service;  // one object for the whole process
    (void)service;
  }
  return instance;
}

// A getter with a side effect: when no id is stored it creates and saves one.
// LinkNewCustomIdIfRemembered depends on this to obtain a fresh id.
std::string AuthService::CustomId() {
  std::string id = Engine::PlayerPrefs::GetString(CUSTOM_ID_STORE_KEY, "");
  if (id.empty()) id = StoreNewCustomId();
  return id;
}

void AuthService::SetCustomId(const std::string& value) { Engine::PlayerPrefs::SetString(CUSTOM_ID_STORE_KEY, value); }

// The stored number is cast without a range check; a value that matches no case ends in the
// default branch of Authenticate and does nothing.
EAuthType AuthService::AuthType() { return static_cast<EAuthType>(Engine::PlayerPrefs::GetInt(AUTH_TYPE_KEY, 0)); }
void AuthService::SetAuthType(EAuthType value) { Engine::PlayerPrefs::SetInt(AUTH_TYPE_KEY, static_cast<int>(value)); }
bool AuthService::RememberMe() { return ReadFlag(LOGIN_REMEMBER_KEY); }
void AuthService::SetRememberMe(bool value) { WriteFlag(LOGIN_REMEMBER_KEY, value); }
bool AuthService::IsCompleteSetupName() { return ReadFlag(COMPLETE_SETUP_NAME_STORE_KEY); }
void AuthService::SetIsCompleteSetupName(bool value) { WriteFlag(COMPLETE_SETUP_NAME_STORE_KEY, value); }

// Removes the remember flag and the device id, but not the login type, the name flag or the login
// facts in memory. The next CustomId() call makes a new id, so the next silent login no longer
// leads to the old account through that id.
void AuthService::ClearData() {
  Engine::PlayerPrefs::DeleteKey(LOGIN_REMEMBER_KEY);
  Engine::PlayerPrefs::DeleteKey(CUSTOM_ID_STORE_KEY);
}

void AuthService::Authenticate(EAuthType authType) {
  // Stored first because the overload without arguments reads the type back from the prefs; the
  // choice therefore also holds for later calls without one.
  SetAuthType(authType);
  Authenticate();
}

void AuthService::Authenticate() {
  switch (AuthType()) {
    case EAuthType::None: OnDisplayAuthentication.Invoke(); break;
    case EAuthType::Silent: SilentlyAuthenticate(); break;
    case EAuthType::EmailAndPassword: AuthenticateEmailPassword(); break;
    case EAuthType::RegisterPlayFabAccount: AddAccountAndPassword(); break;
    default: break;
  }
}

// Both branches send the id from CustomId(); the setting decides only whether it is registered as
// a custom id or as an Android device id.
void AuthService::SilentlyAuthenticate(LoginCallback onSuccess) {
  if (ServiceSettings::UseCustomIdAsDefault()) {
    LoginWithCustomId(std::move(onSuccess));
    return;
  }
  SendAndroidDeviceLogin(std::move(onSuccess));
}

void AuthService::LoginWithCustomId(LoginCallback onSuccess) {
  Sdk::LoginWithCustomIDRequest request;
  request.TitleId = Sdk::PlayFabSettings::TitleId();
  request.CustomId = CustomId();
  // An unknown id gets a new account instead of an error, which is what lets a first run log in
  // without any form.
  request.CreateAccount = true;
  request.InfoRequestParameters = infoRequestParams;
  // The callback is copied into both lambdas, as either one may need it. They also hold a bare
  // `this`, so the service has to outlive the request.
  Sdk::PlayFabClientAPI::LoginWithCustomID(
      request, [this, onSuccess](const Sdk::LoginResult& result) { HandleLoginResult(result, onSuccess); },
      [this, onSuccess](const Sdk::PlayFabError& error) { HandleLoginError(error, onSuccess); });
}

void AuthService::SendAndroidDeviceLogin(LoginCallback onSuccess) {
  Sdk::LoginWithAndroidDeviceIDRequest request;
  request.TitleId = Sdk::PlayFabSettings::TitleId();
  request.AndroidDevice = Engine::SystemInfo::deviceModel();
  request.OS = Engine::SystemInfo::operatingSystem();
  // This is the stored id, not one read from the hardware, so deleting the stored key changes the
  // device's identity here as well.
  request.AndroidDeviceId = CustomId();
  request.CreateAccount = true;
  request.InfoRequestParameters = infoRequestParams;
  Sdk::PlayFabClientAPI::LoginWithAndroidDeviceID(
      request, [this, onSuccess](const Sdk::LoginResult& result) { HandleLoginResult(result, onSuccess); },
      [this, onSuccess](const Sdk::PlayFabError& error) { HandleLoginError(error, onSuccess); });
}

// The two flags together give the state: both false after Reset, both true after a login, and
// completed without logged in after a failure.
void AuthService::RecordLogin(const Sdk::LoginResult& result) {
  PlayFabId = result.PlayFabId;
  SessionTicket = result.SessionTicket;
  isLoggedIn = true;
  isRequestCompleted = true;
}

void AuthService::HandleLoginResult(const Sdk::LoginResult& result, const LoginCallback& onSuccess) {
  RecordLogin(result);
  // A callback replaces the event: OnLoginSuccess is not raised for that login, so a caller that
  // passes one must announce success itself.
  if (onSuccess) {
    onSuccess(&result);
  } else {
    OnLoginSuccess.Invoke(result);
  }
}

// Failures also go to the callback named onSuccess, as a null result, so each callback has to test
// for null before reading it. Without a callback the error goes to OnLoginError, and only if
// nobody listens there is it just logged.
void AuthService::HandleLoginError(const Sdk::PlayFabError& error, const LoginCallback& onSuccess) {
  SetErrorInfo();
  if (onSuccess) {
    onSuccess(nullptr);
    Engine::Debug::LogError(error.GenerateErrorReport());
  } else if (OnLoginError.HasHandlers()) {
    OnLoginError.Invoke(error);
  } else {
    Engine::Debug::LogError(error.GenerateErrorReport());
  }
}

// Resets the two flags only; PlayFabId and SessionTicket keep their last values, so check
// isLoggedIn before relying on them.
void AuthService::Reset() {
  isLoggedIn = false;
  isRequestCompleted = false;
}

void AuthService::SetErrorInfo() {
  isLoggedIn = false;
  isRequestCompleted = true;
}

// After an email login with remember-me on, a fresh device id is linked to the account. The force flag is the
// caller's `forceLink`, false by default, so an id of another account is never taken over.
void AuthService::LinkNewCustomIdIfRemembered() {
  if (!RememberMe()) return;
  // Must come before CustomId() below: with the key gone, that call creates a new id, whereas
  // otherwise it would return the old one.
  Engine::PlayerPrefs::DeleteKey(CUSTOM_ID_STORE_KEY);
  Sdk::LinkCustomIDRequest link;
  link.CustomId = CustomId();
  link.ForceLink = forceLink;
  Sdk::PlayFabClientAPI::LinkCustomID(link, {}, {});
}

void AuthService::AuthenticateEmailPassword() {
  // The form is requested only if remember-me is off and both fields are empty; a single filled
  // field is enough to go on to the request.
  if (!RememberMe() && email.empty() && password.empty()) {
    OnDisplayAuthentication.Invoke();
    return;
  }
  Sdk::LoginWithEmailAddressRequest request;
  request.TitleId = Sdk::PlayFabSettings::TitleId();
  request.Email = email;
  request.Password = password;
  request.InfoRequestParameters = infoRequestParams;
  Sdk::PlayFabClientAPI::LoginWithEmailAddress(
      request,
      [this](const Sdk::LoginResult& result) {
        // Recorded before the event is raised, so handlers already find the new id, ticket and
        // flags in place.
        RecordLogin(result);
        if (RememberMe()) {
          // The login type is kept for later runs only when the player asked to be remembered.
          SetAuthType(EAuthType::EmailAndPassword);
          LinkNewCustomIdIfRemembered();
        }
        OnLoginSuccess.Invoke(result);
      },
      [this](const Sdk::PlayFabError& error) {
        SetErrorInfo();
        OnLoginError.Invoke(error);
      });
}

// Works in two steps: a silent login opens or creates the device's account, then the name, email
// and password are added to that same account.
void AuthService::AddAccountAndPassword() {
  // Passing a callback keeps the silent step from raising OnLoginSuccess, so listeners hear of
  // success only after the credentials have been added.
  SilentlyAuthenticate([this](const Sdk::LoginResult* silentResult) {
    if (silentResult == nullptr) {
      // The callback receives just a null pointer on failure, so an error is built here for the
      // listeners; the original report is logged by HandleLoginError.
      Sdk::PlayFabError error;
      error.Error = Sdk::PlayFabErrorCode::DeviceAuthenticationFailed;
      error.ErrorMessage = "Silent Authentication by device failed";
      OnLoginError.Invoke(error);
      return;
    }
    // Copied because the pointer is only good during this callback, while the result is needed
    // again when the second request answers later.
    Sdk::LoginResult loginResult = *silentResult;
    Sdk::AddUsernamePasswordRequest request;
    // A player who gave no name gets the device id as user name.
    request.Username = userName.empty() ? CustomId() : userName;
    request.Email = email;
    request.Password = password;
    Sdk::PlayFabClientAPI::AddUsernamePassword(
        request,
        [this, loginResult](const Sdk::AddUsernamePasswordResult&) {
          if (!OnLoginSuccess.HasHandlers()) return;
          RecordLogin(loginResult);
          LinkNewCustomIdIfRemembered();
          SetAuthType(EAuthType::EmailAndPassword);
          OnLoginSuccess.Invoke(loginResult);
        },
        [this](const Sdk::PlayFabError& error) {
          // The silent login had already marked the service as logged in; this takes that back
          // when adding the credentials fails.
          SetErrorInfo();
          OnLoginError.Invoke(error);
        });
  });
}

void AuthService::UnlinkSilentAuth() {
  // Logs in first because unlinking acts on the account of the current session. The same setting
  // picks the login and the unlink call, so the kind of id removed matches the kind just used.
  SilentlyAuthenticate([](const Sdk::LoginResult*) {
    if (ServiceSettings::UseCustomIdAsDefault()) {
      Sdk::PlayFabClientAPI::UnlinkCustomID({CustomId()}, {}, {});
    } else {
      Sdk::PlayFabClientAPI::UnlinkAndroidDeviceID({CustomId()}, {}, {});
    }
  });
}

// Acts on the account already logged in, so a login has to come first. The outcome goes straight
// to the caller's callbacks; the service's flags and events are not touched.
void AuthService::LinkFacebook(const std::string& token,
                               Sdk::ResultCallback<Sdk::LinkFacebookAccountResult> onLinkCompleted,
                               Sdk::ErrorCallback onLinkError) {
  Sdk::LinkFacebookAccountRequest request;
  request.AccessToken = token;
  Sdk::PlayFabClientAPI::LinkFacebookAccount(request, std::move(onLinkCompleted), std::move(onLinkError));
}

// A plain lookup that leaves the login state alone; the list is copied into the request, so the
// caller's vector need not outlive the call.
void AuthService::GetPlayFabIDsFromFacebook(const std::vector<std::string>& facebookIDs,
                                            Sdk::ResultCallback<Sdk::GetPlayFabIDsFromFacebookIDsResult> onCompleted,
                                            Sdk::ErrorCallback onError) {
  Sdk::GetPlayFabIDsFromFacebookIDsRequest request;
  request.FacebookIDs = facebookIDs;
  Sdk::PlayFabClientAPI::GetPlayFabIDsFromFacebookIDs(request, std::move(onCompleted), std::move(onError));
}

}  // namespace Zelvane::GameService
