// Logins: the stored device id, the answer handling (per-call callback, events or an error line), the login
// kinds and the stored switches.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "backend_fixture.h"
#include "platform/device/system_info.h"

namespace {

using namespace Zelvane::GameService;
using BackendTesting::BackendFixture;

// Follows logins from the request that is sent to the state left on the shared service object. A
// call is started, the driver is stepped so the answer arrives, and then the flags, events, log
// lines and stored preferences are examined. The device id links the tests: it is created on first
// use, kept in the preferences and sent with silent logins. Failures are scripted one call ahead,
// so the order of scripting and calling matters.
class AuthServiceTest : public BackendFixture {
protected:
  AuthService& auth = *AuthService::Instance();

  // The requests of the logins sent so far, as JSON.
  std::vector<nlohmann::json> Logins(const std::string& api) {
    // Kept in sending order and filtered by call name, so an empty result proves that this kind of
    // login was not attempted.
    std::vector<nlohmann::json> found;
    for (const Sdk::BackendCall& call : Sdk::PlayFabTesting::CallLog()) {
      if (call.Api == api) found.push_back(nlohmann::json::parse(call.Request));
    }
    return found;
  }
};

TEST_F(AuthServiceTest, FirstSilentLoginStoresAUlidAndLaterRunsReuseIt) {
  std::filesystem::path prefsFile = dir.path() / "prefs.sqlite";
  // Replaces the fixture's in-memory store with a file, since the second half closes and reopens
  // it.
  Engine::PlayerPrefs::Open(prefsFile);
  auth.Authenticate(EAuthType::Silent);
  driver.Step(2);
  std::string stored = Engine::PlayerPrefs::GetString(AuthService::CUSTOM_ID_STORE_KEY);
  // A ULID in its text form has 26 characters.
  ASSERT_EQ(stored.size(), 26u);
  auto first = Logins("LoginWithCustomID");
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0]["CustomId"], stored);
  EXPECT_EQ(first[0]["CreateAccount"], true);
  EXPECT_EQ(first[0]["TitleId"], "T1");
  EXPECT_TRUE(auth.isLoggedIn);
  std::string playerId = AuthService::PlayFabId;

  // The next run: the store is read back from its file and the service finds the same account.
  Engine::PlayerPrefs::Close();
  Engine::PlayerPrefs::Open(prefsFile);
  Sdk::PlayFabTesting::Reset();
  // The reset also emptied the call log and dropped the title id. The id must be set again, or the
  // login would not go to the same title.
  Sdk::PlayFabSettings::SetTitleId("T1");
  auth.Reset();
  auth.SilentlyAuthenticate();
  driver.Step(2);
  auto second = Logins("LoginWithCustomID");
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0]["CustomId"], stored);
  // The same player id shows that the account was found by its stored id and not created anew.
  EXPECT_EQ(AuthService::PlayFabId, playerId);
}

TEST_F(AuthServiceTest, SuccessGoesToTheCallbackOrElseTheEvent) {
  int eventCount = 0;
  AuthService::OnLoginSuccess += [&](const Sdk::LoginResult&) { ++eventCount; };
  std::optional<std::string> calledWith;
  // The callback gets a pointer that is null on failure; "null" would then fail the comparison
  // with the player id below.
  auth.SilentlyAuthenticate([&](const Sdk::LoginResult* result) { calledWith = result ? result->PlayFabId : "null"; });
  // Lowered when the request is sent and raised again once the answer was handled.
  EXPECT_FALSE(auth.isRequestCompleted);
  driver.Step(2);
  EXPECT_EQ(calledWith, AuthService::PlayFabId);
  EXPECT_FALSE(AuthService::SessionTicket.empty());
  EXPECT_TRUE(auth.isLoggedIn);
  EXPECT_TRUE(auth.isRequestCompleted);
  // A per-call callback takes the place of the event, so the subscriber has heard nothing yet.
  EXPECT_EQ(eventCount, 0);

  // The same login without a callback falls through to the event.
  auth.SilentlyAuthenticate();
  driver.Step(2);
  EXPECT_EQ(eventCount, 1);
}

TEST_F(AuthServiceTest, FailureReporting) {
  struct Case {
    const char* name;
    bool callback;
    bool errorHandler;
    int errorLines;
  };
  // An error line is expected unless an error handler is subscribed. The per-call callback does
  // not count as one, because it receives just a null pointer and the reason would be lost.
  for (const Case& c : {Case{"per-call callback", true, false, 1}, Case{"error handlers", false, true, 0},
                        Case{"neither", false, false, 1}}) {
    SCOPED_TRACE(c.name);
    log.Clear();
    // Also removes the previous pass's handler, which holds a reference to a vector that no longer
    // exists.
    AuthService::OnLoginError.Clear();
    // Forced on, so finding it off afterwards proves that the failure cleared it.
    auth.isLoggedIn = true;
    std::vector<Sdk::PlayFabErrorCode> handled;
    if (c.errorHandler) AuthService::OnLoginError += [&](const Sdk::PlayFabError& e) { handled.push_back(e.Error); };
    int callbackCalls = 0;
    bool gotNull = false;
    Sdk::PlayFabTesting::FailNext("LoginWithCustomID", Sdk::PlayFabErrorCode::ServiceUnavailable, "down for a while");
    if (c.callback) {
      auth.SilentlyAuthenticate([&](const Sdk::LoginResult* r) { ++callbackCalls; gotNull = r == nullptr; });
    } else {
      auth.SilentlyAuthenticate();
    }
    driver.Step(2);
    EXPECT_FALSE(auth.isLoggedIn);
    EXPECT_TRUE(auth.isRequestCompleted);
    EXPECT_EQ(callbackCalls, c.callback ? 1 : 0);
    // Null is seen exactly in the case that passes a callback.
    EXPECT_EQ(gotNull, c.callback);
    EXPECT_EQ(handled.size(), c.errorHandler ? 1u : 0u);
    EXPECT_EQ(log.Count(Engine::LogType::Error), static_cast<std::size_t>(c.errorLines));
    if (c.errorLines > 0) {
      EXPECT_TRUE(log.Contains(Engine::LogType::Error, "down for a while"));
      // The report never carries the login credential.
      EXPECT_FALSE(log.Contains(AuthService::CustomId()));
    }
  }
}

TEST_F(AuthServiceTest, AuthenticateByStoredKind) {
  int displayAsked = 0;
  AuthService::OnDisplayAuthentication += [&] { ++displayAsked; };
  // The kind is stored although no request follows and nothing asks for credentials: the counter
  // is still 0 before the next call.
  auth.Authenticate(EAuthType::Facebook);
  EXPECT_EQ(Engine::PlayerPrefs::GetInt(AuthService::AUTH_TYPE_KEY), 5);
  auth.Authenticate(EAuthType::None);
  EXPECT_EQ(displayAsked, 1);
  // The email path with nothing to send asks for credentials too.
  auth.Authenticate(EAuthType::EmailAndPassword);
  EXPECT_EQ(displayAsked, 2);
  driver.Step(2);
  // Checked after stepping, so a delayed login would be caught as well.
  EXPECT_TRUE(Sdk::PlayFabTesting::CallLog().empty());
}

TEST_F(AuthServiceTest, DeviceIdLoginSendsModelOsAndTheStoredId) {
  // Written before the first login, because the settings are cached once loaded.
  WriteResource("GameServiceSettings", R"({"type": "ServiceSettings", "fields": {"useCustomIdAsDefault": false}})");
  Engine::SystemInfo::SetDeviceModel(std::string("Desk 9"));
  Engine::SystemInfo::SetOperatingSystem(std::string("Linux 6.1"));
  auth.SilentlyAuthenticate();
  driver.Step(2);
  // The overrides are static. They are removed before the fatal check below, which could otherwise
  // end the test with them still in place.
  Engine::SystemInfo::ResetOverrides();
  auto sent = Logins("LoginWithAndroidDeviceID");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["AndroidDevice"], "Desk 9");
  EXPECT_EQ(sent[0]["OS"], "Linux 6.1");
  // The id is the stored custom id, so switching the login kind keeps one identity per device.
  EXPECT_EQ(sent[0]["AndroidDeviceId"], AuthService::CustomId());
  EXPECT_EQ(sent[0]["CreateAccount"], true);
  EXPECT_TRUE(Logins("LoginWithCustomID").empty());
  EXPECT_TRUE(auth.isLoggedIn);
}

TEST_F(AuthServiceTest, LoginsInFlightAreHandledInOrderAndTheLastDecides) {
  for (bool lastFails : {true, false}) {
    SCOPED_TRACE(lastFails ? "success then failure" : "failure then success");
    auth.Reset();
    // Scripted before the first call it breaks that one; scripted between the two calls it breaks
    // the second. Both logins are sent before any step, so their answers are pending together.
    if (!lastFails) Sdk::PlayFabTesting::FailNext("LoginWithCustomID", Sdk::PlayFabErrorCode::ServiceUnavailable);
    auth.SilentlyAuthenticate();
    if (lastFails) Sdk::PlayFabTesting::FailNext("LoginWithCustomID", Sdk::PlayFabErrorCode::ServiceUnavailable);
    auth.SilentlyAuthenticate();
    driver.Step(2);
    // With failure last the earlier success is undone, and with success last the earlier failure
    // is forgotten.
    EXPECT_EQ(auth.isLoggedIn, !lastFails);
    EXPECT_TRUE(auth.isRequestCompleted);
  }
}

TEST_F(AuthServiceTest, InfoRequestParamsTravelWithTheLogin) {
  WriteResource("GameServiceSettings", R"({"type": "ServiceSettings", "fields": {
    "infoRequestParams": {"GetPlayerProfile": true, "GetUserData": true}}})");
  // Assigned by hand here: the login takes its parameters from this member.
  auth.infoRequestParams = ServiceSettings::InfoRequestParams();
  auth.SilentlyAuthenticate();
  driver.Step(2);
  auto sent = Logins("LoginWithCustomID");
  ASSERT_EQ(sent.size(), 1u);
  // The asset names no keys. The record key was added on loading, since user data was requested.
  EXPECT_EQ(sent[0]["InfoRequestParameters"]["UserDataKeys"], nlohmann::json::array({"__internal_config"}));
}

TEST_F(AuthServiceTest, StoredSwitchesReadAnyNonZeroAsTrue) {
  EXPECT_FALSE(AuthService::IsCompleteSetupName());
  // Stored as an integer, and 2 must read as true just like the 1 written by the setter below.
  Engine::PlayerPrefs::SetInt(AuthService::COMPLETE_SETUP_NAME_STORE_KEY, 2);
  EXPECT_TRUE(AuthService::IsCompleteSetupName());
  AuthService::SetRememberMe(true);
  EXPECT_EQ(Engine::PlayerPrefs::GetInt(AuthService::LOGIN_REMEMBER_KEY), 1);
  std::string id = AuthService::CustomId();
  EXPECT_EQ(AuthService::CustomId(), id) << "made once";
  // Removes the device id along with the switches, so the next request for it makes a new one.
  AuthService::ClearData();
  EXPECT_FALSE(Engine::PlayerPrefs::HasKey(AuthService::LOGIN_REMEMBER_KEY));
  EXPECT_NE(AuthService::CustomId(), id);
}

TEST_F(AuthServiceTest, RegistrationReportsAFailedSilentLogin) {
  std::vector<Sdk::PlayFabError> errors;
  AuthService::OnLoginError += [&](const Sdk::PlayFabError& e) { errors.push_back(e); };
  // Registration begins with a silent login, and this breaks that first step.
  Sdk::PlayFabTesting::FailNext("LoginWithCustomID", Sdk::PlayFabErrorCode::ServiceUnavailable);
  auth.Authenticate(EAuthType::RegisterPlayFabAccount);
  driver.Step(3);
  ASSERT_EQ(errors.size(), 1u);
  // Subscribers get one error with its own code and text in place of the service's
  // ServiceUnavailable.
  EXPECT_EQ(static_cast<int>(errors[0].Error), 1039);
  EXPECT_EQ(errors[0].ErrorMessage, "Silent Authentication by device failed");
}

TEST_F(AuthServiceTest, RegistrationThenEmailLoginWithRememberMe) {
  int successes = 0;
  AuthService::OnLoginSuccess += [&](const Sdk::LoginResult&) { ++successes; };
  auth.email = "me@example.com";
  auth.password = "pass-word";
  auth.userName = "player-one";
  auth.AddAccountAndPassword();
  // Several requests follow one another here, each waiting for the previous answer, so more steps
  // are needed than for a plain login.
  driver.Step(4);
  // The whole chain reports a single success.
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(AuthService::AuthType(), EAuthType::EmailAndPassword);
  std::string account = AuthService::PlayFabId;

  AuthService::SetRememberMe(true);
  // Taken before the email login, which replaces the stored id when the player is to be
  // remembered.
  std::string oldId = AuthService::CustomId();
  // The email and password must survive this, because the next call logs in with them.
  auth.Reset();
  auth.AuthenticateEmailPassword();
  driver.Step(4);
  EXPECT_EQ(successes, 2);
  EXPECT_TRUE(auth.isLoggedIn);
  EXPECT_EQ(AuthService::PlayFabId, account);
  std::string newId = AuthService::CustomId();
  EXPECT_NE(newId, oldId);
  auto links = Logins("LinkCustomID");
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0]["CustomId"], newId);
  EXPECT_EQ(links[0]["ForceLink"], false);
  // The service now maps the new id to the registered account, so a later silent login with it
  // leads back there.
  EXPECT_EQ(Sdk::PlayFabTesting::PlayerIdOfCustomId(newId), account);
}

}  // namespace
