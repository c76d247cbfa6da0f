// The leaderboard button end to end: probe, silent login, the player recorded, and which popup opens.
#include <optional>
#include <string>

#include "game/leaderboard/button/silent_login.h"
#include "game/leaderboard/messages/popup_no_internet.h"
#include "game/leaderboard/messages/popup_notification.h"
#include "game/leaderboard/ranking/popup_enter_name.h"
#include "game/leaderboard/ranking/popup_leaderboard.h"
#include "support/param_names.h"
#include "tests/game/leaderboard/leaderboard_fixture.h"

namespace {

// Plays a press of the leaderboard button against a scripted backend and checks what the login
// records and which popup follows. A test builds the scene, prepares the account, location,
// connection or error, steps the engine, then clicks and reads the result. The device id and the
// setup flag go in through AuthService's static setters, while the recorded player is read back
// from LoginResultModel. Two tests reach the button without a click, one by handing an answer to
// its handler and one through a login started elsewhere in the scene.
class ButtonLeaderboardTest : public LeaderboardFixture {
protected:
  // An account reachable by this device's login id.
  std::string SeedThisDevice(std::optional<std::string> country, std::optional<std::string> recordCountry) {
    // The id given to AuthService must equal the seeded CustomId; otherwise the login would not
    // find Ann and would make a new account.
    AuthService::SetCustomId("device-1");
    Sdk::SeededPlayer player;
    player.CustomId = "device-1";
    player.DisplayName = "Ann";
    player.CountryCode = country;
    // Without a record the key is left out altogether. With "JP" the stored value is the JSON text
    // {"countryCode":"JP"}, held as a string.
    if (recordCountry) {
      player.UserData["__internal_config"] = {"{\"countryCode\":\"" + *recordCountry + "\"}",
                                              Sdk::UserDataPermission::Public};
    }
    Sdk::PlayFabTesting::SetLoginCountry(country);
    return Sdk::PlayFabTesting::SeedPlayer(player);
  }
  std::string Notification() const { return Get<PopupNotification>()->txtMessage->text(); }
};

struct LoginCase {
  const char* name;
  bool seeded;  // an existing account (else the login makes one)
  // The country the login reports; nullopt means that it reports none.
  std::optional<std::string> location;
  // The country in the player's stored record. It is used only with a seeded account, since a
  // fresh one has nothing stored.
  std::optional<std::string> record;
  bool setupDone;
  // False means the name popup is expected instead; the test checks both popups, so exactly one of
  // them may be open.
  bool expectRanking;
  std::string expectedCountry;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LoginCase. Failures then print the case name instead of the raw bytes.
void PrintTo(const LoginCase& c, std::ostream* out) { *out << c.name; }

class LoginOutcome : public ButtonLeaderboardTest, public ::testing::WithParamInterface<LoginCase> {};

TEST_P(LoginOutcome, RecordsThePlayerAndOpensTheRightPopup) {
  const LoginCase& c = GetParam();
  BuildScene();
  std::string id;
  if (c.seeded) {
    id = SeedThisDevice(c.location, c.record);
  } else {
    AuthService::SetCustomId("fresh-device");
    Sdk::PlayFabTesting::SetLoginCountry(c.location);
  }
  // Has to be set before the click, because the choice between the ranking and the name popup
  // depends on it.
  AuthService::SetIsCompleteSetupName(c.setupDone);
  Step();
  ClickLeaderboard();
  EXPECT_EQ(IsOpen<PopupLeaderboard>(), c.expectRanking);
  EXPECT_EQ(IsOpen<PopupEnterName>(), !c.expectRanking);
  EXPECT_EQ(LoginResultModel::countryCode, c.expectedCountry);
  EXPECT_FALSE(LoginResultModel::playerId.empty());
  if (c.seeded) {
    EXPECT_EQ(LoginResultModel::playerId, id);
    EXPECT_EQ(LoginResultModel::playerDisplayName, std::optional<std::string>("Ann"));
  }
  EXPECT_FALSE(leaderboardButton->Block()->activeSelf());
  EXPECT_TRUE(uiButton->interactable());
}

// The first two cases differ only in the setup flag, so the flag alone moves the country from the
// record's JP to the location's VN. The third sets the flag and still expects the name popup,
// because a new account outweighs it.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoginOutcome,
    ::testing::Values(LoginCase{"SetupDoneUsesStoredRecord", true, "VN", "JP", true, true, "JP"},
                      LoginCase{"SetupNotDoneUsesLocation", true, "VN", "JP", false, false, "VN"},
                      LoginCase{"NewAccountGetsNamePopup", false, "DE", std::nullopt, true, false, "DE"},
                      LoginCase{"NoLocationNoRecordIsEmpty", true, std::nullopt, std::nullopt, true, true, ""}),
    TestSupport::NameBy<&LoginCase::name>());

TEST_F(ButtonLeaderboardTest, NoConnectionShowsTheNoInternetPopupAndDoesNotLogIn) {
  BuildScene();
  ScriptConnection(false);
  Step();
  ClickLeaderboard();
  EXPECT_TRUE(IsOpen<PopupNoInternet>());
  // No login request at all may go out: the connection is tested before the login, not discovered
  // through its failure.
  EXPECT_EQ(Calls("LoginWithCustomID"), 0);
  EXPECT_FALSE(AuthService::Instance()->isLoggedIn);
  EXPECT_TRUE(uiButton->interactable());
  EXPECT_FALSE(leaderboardButton->Block()->activeSelf());
}

TEST_F(ButtonLeaderboardTest, LoginErrorShowsItsCodeAndTheButtonWorksAgain) {
  BuildScene();
  Step();
  Sdk::PlayFabTesting::FailNext("LoginWithCustomID", Sdk::PlayFabErrorCode::ServiceUnavailable, "down");
  ClickLeaderboard();
  ASSERT_TRUE(IsOpen<PopupNotification>());
  // The popup names the error code; the backend's own message, "down", does not appear in it.
  EXPECT_EQ(Notification(), "Login failed.\nError code: ServiceUnavailable\nPlease try again later!");
  EXPECT_FALSE(leaderboardButton->Block()->activeSelf());
  EXPECT_FALSE(IsOpen<PopupEnterName>());

  Get<PopupNotification>()->Hide();
  Step(16);
  // The scripted failure covers one call only, so this click gets a normal answer, and the name
  // popup shows that the login went through.
  ClickLeaderboard();
  EXPECT_TRUE(IsOpen<PopupEnterName>());
}

TEST_F(ButtonLeaderboardTest, WhileWaitingTheButtonIsLockedAndTheOverlayShown) {
  BuildScene();
  Sdk::PlayFabTesting::SetLatencyFrames(10);
  Step();
  // Invoked directly so that the state right after the press can be seen, before any frame has
  // run.
  uiButton->onClick().Invoke();
  EXPECT_FALSE(uiButton->interactable());
  // Three frames are well short of the ten of latency, so the answer is still out. The button is
  // already usable again, and the overlay alone marks the wait.
  Step(3);
  EXPECT_TRUE(uiButton->interactable());
  EXPECT_TRUE(leaderboardButton->Block()->activeSelf());
  Step(30);
  EXPECT_FALSE(leaderboardButton->Block()->activeSelf());
  EXPECT_TRUE(IsOpen<PopupEnterName>());
}

// An answer without the player's profile: for an existing account there is no one to record, so it ends as a
// failed login with the overlay gone; for an account the login just made, the button logs in once more.
struct NoProfileCase {
  const char* name;
  bool newlyCreated;
  bool withPayload;
  bool failed;  // else logged in again
};

void PrintTo(const NoProfileCase& c, std::ostream* out) { *out << c.name; }

class NoProfileAnswer : public ButtonLeaderboardTest, public ::testing::WithParamInterface<NoProfileCase> {};

TEST_P(NoProfileAnswer, EndsAsAFailedLoginOrLogsInAgain) {
  const NoProfileCase& c = GetParam();
  BuildScene();
  SeedThisDevice("VN", std::nullopt);
  AuthService::SetIsCompleteSetupName(true);  // a flag left from before: a new account still needs its name
  Step();
  // No click came first, so the overlay is raised by hand; otherwise the check that a failure
  // hides it would pass without proving anything.
  leaderboardButton->Block()->SetActive(true);
  Sdk::LoginResult answer;
  answer.PlayFabId = "someone";
  answer.NewlyCreated = c.newlyCreated;
  if (c.withPayload) answer.InfoResultPayload = Sdk::GetPlayerCombinedInfoResultPayload{};
  // Calls made while setting up must not count: the numbers below are the logins that the handler
  // itself starts.
  Sdk::PlayFabTesting::ClearCallLog();
  leaderboardButton->AuthServiceOnLoginSuccess(answer);
  Step(8);
  EXPECT_EQ(IsOpen<PopupNotification>(), c.failed);
  if (c.failed) {
    EXPECT_EQ(Notification(), "Login failed.\nError code: Unknown\nPlease try again later!");
    EXPECT_FALSE(leaderboardButton->Block()->activeSelf());
    EXPECT_EQ(Calls("LoginWithCustomID"), 0);
  } else {
    EXPECT_EQ(Calls("LoginWithCustomID"), 1);
    // The second login finds Ann's seeded account with the setup flag set, which by itself would
    // open the ranking. The name popup shows that the first answer's NewlyCreated still counts.
    EXPECT_TRUE(IsOpen<PopupEnterName>()) << "the second answer is for the new account, which needs a name";
  }
  EXPECT_FALSE(IsOpen<PopupLeaderboard>());
}

INSTANTIATE_TEST_SUITE_P(Cases, NoProfileAnswer,
                         ::testing::Values(NoProfileCase{"ExistingAccount", false, true, true},
                                           NoProfileCase{"ExistingAccountNoPayload", false, false, true},
                                           NoProfileCase{"NewAccount", true, true, false}),
                         TestSupport::NameBy<&NoProfileCase::name>());

// Login answers reach every subscriber: a scene-start silent login beside the button records the player, and the
// button, hearing the answer too, opens the ranking for a player whose setup is done.
TEST_F(ButtonLeaderboardTest, ASilentLoginBesideTheButtonIsAnsweredToBoth) {
  BuildScene();
  SeedThisDevice("VN", "JP");
  AuthService::SetIsCompleteSetupName(true);
  auto* loginObject = Engine::GameObject::Create("Login", nullptr);
  roots.emplace_back(loginObject);
  loginObject->AddComponent<PlayfabSilentLogin>();
  loginObject->AddComponent<SilentLogin>();
  // Nobody clicks in this test, so the ranking can open only because the button also hears the
  // answer to the silent login.
  Step(24);
  EXPECT_TRUE(AuthService::Instance()->isLoggedIn);
  EXPECT_EQ(LoginResultModel::playerDisplayName, std::optional<std::string>("Ann"));
  EXPECT_TRUE(IsOpen<PopupLeaderboard>());
  EXPECT_FALSE(IsOpen<PopupEnterName>());
  EXPECT_FALSE(IsOpen<PopupNotification>());
  EXPECT_FALSE(leaderboardButton->Block()->activeSelf());
}

}  // namespace
