// AuthService: the process-wide client of the backend service: the stored login facts, the logins (silent by
// custom id or device id, plus the email, registration, unlink and Facebook paths) and the data calls for the
// logged-in player (statistics, display name, user data, leaderboards). Main thread only; answers arrive on
// the static events or the caller's callbacks.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/async_tasks.h"
#include "platform/async/task.h"
#include "platform/sdk/backend/playfab_client.h"
#include "platform/sdk/backend/playfab_json.h"
#include "platform/system/event.h"

namespace Zelvane::GameService {

enum class EAuthType : int {
  None = 0,
  Silent = 1,
  UsernameAndPassword = 2,
  EmailAndPassword = 3,
  RegisterPlayFabAccount = 4,
  Facebook = 5,
  Google = 6,
  Apple = 7,
};

using DisplayAuthenticationEvent = System::Event<>;
using LoginSuccessEvent = System::Event<const Sdk::LoginResult&>;
using PlayFabErrorEvent = System::Event<const Sdk::PlayFabError&>;
using UpdateUserTitleDisplayNameEvent = System::Event<const Sdk::UpdateUserTitleDisplayNameResult&>;
using UpdatePlayerStatisticsEvent = System::Event<const Sdk::UpdatePlayerStatisticsResult&>;

// A per-call login callback: the result, or null after a failure.
using LoginCallback = std::function<void(const Sdk::LoginResult* result)>;

class AuthService {
public:
  static inline DisplayAuthenticationEvent OnDisplayAuthentication;
  static inline LoginSuccessEvent OnLoginSuccess;
  static inline PlayFabErrorEvent OnLoginError;
  static inline UpdateUserTitleDisplayNameEvent OnUpdateUserTitleDisplayNameSuccess;
  static inline PlayFabErrorEvent OnUpdateUserTitleDisplayNameError;
  static inline UpdatePlayerStatisticsEvent OnUpdatePlayerStatisticsSuccess;
  static inline PlayFabErrorEvent OnUpdatePlayerStatisticsError;

  std::string email;
  std::string userName;
  std::string password;
  std::string authTicket;
  std::optional<Sdk::GetPlayerCombinedInfoRequestParams> infoRequestParams;
  bool forceLink = false;
  bool isLoggedIn = false;
  bool isRequestCompleted = false;

  static inline std::string PlayFabId;
  static inline std::string SessionTicket;

  static constexpr const char* LOGIN_REMEMBER_KEY = "PLAYFAB_LOGIN_REMEMBER";
  static constexpr const char* AUTH_TYPE_KEY = "PLAYFAB_AUTH_TYPE";
  static constexpr const char* CUSTOM_ID_STORE_KEY = "PLAYFAB_CUSTOM_ID_AUTH";
  static constexpr const char* COMPLETE_SETUP_NAME_STORE_KEY = "PLAYFAB_COMPLETE_SETUP_NAME";

  AuthService();
  ~AuthService();
  AuthService(const AuthService&) = delete;
  AuthService& operator=(const AuthService&) = delete;

  // The one object, made on first use.
  static AuthService* Instance();

  // The device login id: a ULID made and stored (and saved at once) on the first read.
  static std::string CustomId();
  static void SetCustomId(const std::string& value);
  static EAuthType AuthType();
  static void SetAuthType(EAuthType value);
  // Stored as 1 or 0; any non-zero value reads true.
  static bool RememberMe();
  static void SetRememberMe(bool value);
  static bool IsCompleteSetupName();
  static void SetIsCompleteSetupName(bool value);
  // Forgets the remember-me switch and the device login id.
  static void ClearData();

  void Authenticate(EAuthType authType);
  void Authenticate();
  void SilentlyAuthenticate(LoginCallback onSuccess = {});
  void LoginWithCustomId(LoginCallback onSuccess = {});
  void Reset();
  void SetErrorInfo();
  void AuthenticateEmailPassword();
  void AddAccountAndPassword();
  void UnlinkSilentAuth();
  void LinkFacebook(const std::string& token, Sdk::ResultCallback<Sdk::LinkFacebookAccountResult> onLinkCompleted,
                    Sdk::ErrorCallback onLinkError);
  void GetPlayFabIDsFromFacebook(const std::vector<std::string>& facebookIDs,
                                 Sdk::ResultCallback<Sdk::GetPlayFabIDsFromFacebookIDsResult> onCompleted,
                                 Sdk::ErrorCallback onError);
  void AuthenticateFacebook() {}
  void AuthenticateGooglePlayGames() {}

  // Posts `value` to the statistic `nameTable` and to `nameTable` + "_" + the recorded country.
  static void UpdatePlayerStatistics(const std::string& nameTable, int value);
  static void UpdateUserTitleDisplayName(const std::string& name);
  static void RequestLeaderboard(const std::string& nameTable,
                                 Sdk::ResultCallback<Sdk::GetLeaderboardResult> callbackResult,
                                 Sdk::ErrorCallback callbackError, int startPosition, int maxResultQuery);
  // The leaderboard around `playerId`, one entry: its Position is the player's 0-based place.
  static void GetStatistic(const std::string& playerId, const std::string& nameTable,
                           Sdk::ResultCallback<Sdk::GetLeaderboardAroundPlayerResult> onSuccess,
                           Sdk::ErrorCallback onError);
  // Every user-data entry of the logged-in player.
  static void GetUserData(Sdk::ResultCallback<Sdk::GetUserDataResult> resultCallback,
                          Sdk::ErrorCallback errorCallback);

  // One entry of the logged-in player's (or of `userId`'s) user data read as a T. The result callback runs only
  // when the entry exists and reads as a T; the task always completes, with none after a missing key, an
  // unreadable value or an error.
  template <class T>
  static Engine::Task<std::optional<T>> GetUserData(std::string key, std::function<void(const T&)> resultCallback,
                                                    Sdk::ErrorCallback errorCallback) {
    return ReadUserData<T>(std::nullopt, std::move(key), std::move(resultCallback), std::move(errorCallback));
  }
  template <class T>
  static Engine::Task<std::optional<T>> GetUserData(std::string userId, std::string key,
                                                    std::function<void(const T&)> resultCallback,
                                                    Sdk::ErrorCallback errorCallback) {
    return ReadUserData<T>(std::move(userId), std::move(key), std::move(resultCallback), std::move(errorCallback));
  }

  template <class T>
  static void UpdateUserData(const std::string& key, const T& value, Sdk::UserDataPermission permission,
                             Sdk::ResultCallback<Sdk::UpdateUserDataResult> resultCallback,
                             Sdk::ErrorCallback errorCallback) {
    SendUpdateUserData(key, Sdk::PlayFabJson::SerializeObject(value), permission, std::move(resultCallback),
                       std::move(errorCallback));
  }

private:
  // What one user-data read keeps until its answer: the value read, and whether the answer has come.
  template <class T>
  struct UserDataReadRequest {
    std::string key;
    std::function<void(const T&)> resultCallback;
    std::optional<T> value;
    bool done = false;
  };

  template <class T>
  static Engine::Task<std::optional<T>> ReadUserData(std::optional<std::string> userId, std::string key,
                                                     std::function<void(const T&)> resultCallback,
                                                     Sdk::ErrorCallback errorCallback) {
    auto request = std::make_shared<UserDataReadRequest<T>>();
    request->key = key;
    request->resultCallback = std::move(resultCallback);
    SendGetUserDataEntry(
        userId, key,
        [request](const std::string* text) {
          request->done = true;
          if (text == nullptr) return;
          request->value = Sdk::PlayFabJson::DeserializeObject<T>(*text);
          if (request->value && request->resultCallback) request->resultCallback(*request->value);
        },
        [request, errorCallback](const Sdk::PlayFabError& error) {
          if (errorCallback) errorCallback(error);
          request->done = true;
        });
    // The wait is made before the co_await: temporaries inside a co_await expression are not safe with g++ 12.
    std::function<bool()> answered = [request] { return request->done; };
    Engine::Task<void> wait = Engine::Async::WaitUntil(std::move(answered));
    co_await wait;
    co_return request->value;
  }

  // Sends GetUserData for one key; onEntry gets the entry's text, or null (after the missing-key line).
  static void SendGetUserDataEntry(const std::optional<std::string>& userId, const std::string& key,
                                   std::function<void(const std::string* text)> onEntry,
                                   Sdk::ErrorCallback errorCallback);
  static void SendUpdateUserData(const std::string& key, const std::string& jsonText,
                                 Sdk::UserDataPermission permission,
                                 Sdk::ResultCallback<Sdk::UpdateUserDataResult> resultCallback,
                                 Sdk::ErrorCallback errorCallback);
  void HandleLoginResult(const Sdk::LoginResult& result, const LoginCallback& onSuccess);
  void HandleLoginError(const Sdk::PlayFabError& error, const LoginCallback& onSuccess);
  void SendAndroidDeviceLogin(LoginCallback onSuccess);
  void RecordLogin(const Sdk::LoginResult& result);
  void LinkNewCustomIdIfRemembered();

  static inline AuthService* instance = nullptr;
};

}  // namespace Zelvane::GameService
