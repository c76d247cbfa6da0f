// The backend stand-in: answers arrive in a later frame in call order, accounts persist in the data folder,
// data calls need a login, leaderboards and user-data permissions behave as the service's.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/headless_driver.h"
#include "platform/log/log_capture.h"
#include "platform/sdk/backend/playfab_client.h"
#include "platform/sdk/backend/playfab_testing.h"
#include "support/test_data_dir.h"

namespace {

using namespace Sdk;

// Calls the backend client and checks what comes back through the success and error callbacks. A
// call only queues a request, and frames stepped on the driver deliver the answer, so the tests
// step before they read what a callback stored. Accounts live in the data folder and outlast a
// reset, while a data call needs a login in the current run, which the Login helper provides.
// Failures, latency and the call log are controlled through PlayFabTesting, whose state is reset
// before and after each test so that none of it reaches the next one.
class BackendSdkTest : public testing::Test {
protected:
  BackendSdkTest() {
    Engine::Debug::SetQuiet(true);
    PlayFabTesting::Reset();
    PlayFabSettings::SetTitleId("T1");
    // Logins are placed in this country; the combined-info test reads it back from the player's
    // profile.
    PlayFabTesting::SetLoginCountry(std::string("VN"));
  }
  ~BackendSdkTest() override { PlayFabTesting::Reset(); }

  // Logs in with a custom id and runs frames until the answer; returns the result.
  LoginResult Login(const std::string& customId, std::optional<GetPlayerCombinedInfoRequestParams> info = {}) {
    // The callbacks hold references to these two locals, so the answer has to arrive before the
    // method returns. Two frames are enough unless a test has raised the latency.
    std::optional<LoginResult> result;
    std::optional<PlayFabError> error;
    // The true asks for the account to be created when the id is unknown, so this helper works for
    // new and for seeded players alike.
    PlayFabClientAPI::LoginWithCustomID({"T1", customId, true, info}, [&](const LoginResult& r) { result = r; },
                                        [&](const PlayFabError& e) { error = e; });
    driver.Step(2);
    EXPECT_FALSE(error) << (error ? error->GenerateErrorReport() : "");
    // After a failed login the caller gets an empty result and goes on; the expectation above has
    // already marked the test as failed.
    return result.value_or(LoginResult{});
  }

  // Needs a login beforehand. No callbacks are passed, so a refused post goes unnoticed here and
  // shows only in what the test reads later.
  void PostStatistic(const std::string& name, int value) {
    PlayFabClientAPI::UpdatePlayerStatistics({{{name, value}}}, {}, {});
    driver.Step(2);
  }

  Engine::HeadlessDriver driver;
  // Built before the constructor body and destroyed after the destructor body, so both resets run
  // with this folder in place.
  TestDataDir dir{"sdk_backend"};
};

TEST_F(BackendSdkTest, AnswersComeInALaterFrameInCallOrder) {
  std::vector<std::string> order;
  PlayFabClientAPI::LoginWithCustomID({"T1", "first", true, {}}, [&](const LoginResult&) { order.push_back("login1"); },
                                      {});
  // This request fails for its empty title id, yet its error keeps its place between the two
  // successes instead of overtaking the first.
  PlayFabClientAPI::LoginWithCustomID({"", "second", true, {}}, {},
                                      [&](const PlayFabError& e) { order.push_back(PlayFabErrorName(e.Error)); });
  PlayFabClientAPI::LoginWithCustomID({"T1", "third", true, {}}, [&](const LoginResult&) { order.push_back("login3"); },
                                      {});
  EXPECT_TRUE(order.empty()) << "never answered inside the call";
  // The bad request is waiting too: it was not refused inside the call.
  EXPECT_EQ(PlayFabTesting::PendingCount(), 3);
  driver.Step(2);
  EXPECT_EQ(order, (std::vector<std::string>{"login1", "InvalidTitleId", "login3"}));
}

TEST_F(BackendSdkTest, LatencyDelaysTheAnswer) {
  PlayFabTesting::SetLatencyFrames(5);
  bool answered = false;
  PlayFabClientAPI::LoginWithCustomID({"T1", "x", true, {}}, [&](const LoginResult&) { answered = true; }, {});
  // With a latency of 5 frames nothing may have arrived after 3, and the answer must be there
  // after 6.
  driver.Step(3);
  EXPECT_FALSE(answered);
  driver.Step(3);
  EXPECT_TRUE(answered);
}

TEST_F(BackendSdkTest, CustomIdLoginCreatesOnceAndPersistsAcrossRuns) {
  LoginResult first = Login("device-ulid");
  EXPECT_TRUE(first.NewlyCreated);
  EXPECT_FALSE(first.PlayFabId.empty());
  EXPECT_FALSE(first.SessionTicket.empty());

  PlayFabTesting::Reset();  // a new process over the same data folder
  PlayFabSettings::SetTitleId("T1");
  LoginResult again = Login("device-ulid");
  EXPECT_FALSE(again.NewlyCreated);
  EXPECT_EQ(again.PlayFabId, first.PlayFabId);
  // The player id belongs to the account and stays the same, while a ticket belongs to one login,
  // so a stored ticket must not be taken for an identity.
  EXPECT_NE(again.SessionTicket, first.SessionTicket);
}

TEST_F(BackendSdkTest, LoginWithoutCreateAccountFailsForUnknownId) {
  std::optional<PlayFabError> error;
  // The false declines account creation, so an unknown id becomes an error and nobody is logged in
  // afterwards.
  PlayFabClientAPI::LoginWithCustomID({"T1", "nobody", false, {}}, {}, [&](const PlayFabError& e) { error = e; });
  driver.Step(2);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Error, PlayFabErrorCode::AccountNotFound);
  EXPECT_FALSE(PlayFabClientAPI::IsClientLoggedIn());
}

TEST_F(BackendSdkTest, CombinedInfoReturnsProfileLocationsAndAskedUserData) {
  SeededPlayer seeded;
  seeded.CustomId = "old";
  seeded.DisplayName = "Alice";
  seeded.UserData = {{"__internal_config", {"{\"countryCode\":\"FR\"}", UserDataPermission::Public}},
                     {"secret", {"s", UserDataPermission::Private}}};
  PlayFabTesting::SeedPlayer(seeded);

  GetPlayerCombinedInfoRequestParams info;
  info.GetPlayerProfile = true;
  info.GetUserData = true;
  // Only this key is asked for, so the other seeded entry has to be missing from the answer
  // although players may read their own private data.
  info.UserDataKeys = {"__internal_config"};
  info.ProfileConstraints = PlayerProfileViewConstraints{true, true, true};
  LoginResult result = Login("old", info);
  ASSERT_TRUE(result.InfoResultPayload);
  ASSERT_TRUE(result.InfoResultPayload->PlayerProfile);
  const PlayerProfileModel& profile = *result.InfoResultPayload->PlayerProfile;
  EXPECT_EQ(profile.DisplayName, std::optional<std::string>("Alice"));
  ASSERT_TRUE(profile.Locations);
  ASSERT_EQ(profile.Locations->size(), 1u);
  // The country comes from the login country set in the fixture, not from the FR inside the seeded
  // user data.
  EXPECT_EQ((*profile.Locations)[0].CountryCode, std::optional<std::string>("VN"));
  ASSERT_TRUE(profile.LinkedAccounts);
  EXPECT_EQ((*profile.LinkedAccounts)[0].Platform, LoginIdentityProvider::Custom);
  ASSERT_TRUE(result.InfoResultPayload->UserData);
  EXPECT_EQ(result.InfoResultPayload->UserData->size(), 1u);
  EXPECT_EQ(result.InfoResultPayload->UserData->count("__internal_config"), 1u);

  // A login that creates the account has no profile yet.
  LoginResult fresh = Login("brand-new", info);
  EXPECT_TRUE(fresh.NewlyCreated);
  // The payload itself is present even for a new account; only the profile inside it is absent, so
  // a reader has to check both levels.
  ASSERT_TRUE(fresh.InfoResultPayload);
  EXPECT_FALSE(fresh.InfoResultPayload->PlayerProfile);
}

TEST_F(BackendSdkTest, DataCallsNeedALogin) {
  std::optional<PlayFabError> error;
  // This test makes no login. The refusal comes through the error callback in a later frame, like
  // other errors, and not as an exception from the call.
  PlayFabClientAPI::UpdatePlayerStatistics({{{"RANK_LEVEL", 3}}}, {}, [&](const PlayFabError& e) { error = e; });
  driver.Step(2);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Error, PlayFabErrorCode::NotAuthenticated);
}

TEST_F(BackendSdkTest, ScriptedFailuresOneShotStickyAndOffline) {
  Login("me");
  std::vector<PlayFabErrorCode> errors;
  int successes = 0;
  auto post = [&] {
    PlayFabClientAPI::UpdatePlayerStatistics({{{"S", 1}}}, [&](const UpdatePlayerStatisticsResult&) { ++successes; },
                                             [&](const PlayFabError& e) { errors.push_back(e.Error); });
    driver.Step(2);
  };
  // Five posts give one success. The one-shot failure hits the first and is spent, so the second
  // passes; the sticky failure hits the third and the fourth; the fifth finds the service offline.
  PlayFabTesting::FailNext("UpdatePlayerStatistics", PlayFabErrorCode::ServiceUnavailable);
  post();
  post();
  PlayFabTesting::FailAlways("UpdatePlayerStatistics", PlayFabErrorCode::InvalidParams);
  post();
  post();
  // The sticky failure is removed first, so the last error can come only from being offline.
  PlayFabTesting::ClearFailures();
  PlayFabTesting::SetOffline(true);
  post();
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(errors, (std::vector<PlayFabErrorCode>{PlayFabErrorCode::ServiceUnavailable, PlayFabErrorCode::InvalidParams,
                                                   PlayFabErrorCode::InvalidParams, PlayFabErrorCode::ConnectionError}));
}

TEST_F(BackendSdkTest, LeaderboardOrdersByValueThenEarlierPost) {
  // Seeded in this order, the values 5, 9, 5 and 1 rank as b, a, c, d: the tie at 5 goes to the
  // player seeded first.
  for (auto [id, value] : std::vector<std::pair<std::string, int>>{{"a", 5}, {"b", 9}, {"c", 5}, {"d", 1}}) {
    SeededPlayer p;
    p.CustomId = id;
    p.DisplayName = "name-" + id;
    p.Statistics = {{"RANK_LEVEL", value}};
    PlayFabTesting::SeedPlayer(p);
  }
  Login("me");
  std::vector<PlayerLeaderboardEntry> page;
  // Positions count from 0, so a page that starts at 1 with 2 entries skips b and holds a and c.
  PlayFabClientAPI::GetLeaderboard({"RANK_LEVEL", 1, 2, PlayerProfileViewConstraints{true, true, false}},
                                   [&](const GetLeaderboardResult& r) { page = r.Leaderboard; }, {});
  driver.Step(2);
  ASSERT_EQ(page.size(), 2u);
  EXPECT_EQ(page[0].DisplayName, std::optional<std::string>("name-a"));  // a posted 5 before c
  EXPECT_EQ(page[0].Position, 1);
  EXPECT_EQ(page[1].DisplayName, std::optional<std::string>("name-c"));
  EXPECT_EQ(page[1].Position, 2);
  ASSERT_TRUE(page[0].Profile);
  EXPECT_TRUE(page[0].Profile->Locations);
}

TEST_F(BackendSdkTest, AroundPlayerGivesOwnPositionOrAnUnrankedEntry) {
  for (auto [id, value] : std::vector<std::pair<std::string, int>>{{"a", 50}, {"b", 40}}) {
    SeededPlayer p;
    p.CustomId = id;
    p.Statistics = {{"RANK_LEVEL", value}};
    PlayFabTesting::SeedPlayer(p);
  }
  LoginResult me = Login("me");
  auto around = [&] {
    std::vector<PlayerLeaderboardEntry> entries;
    // The 1 limits the answer to a single entry, so it must be the player asked about and not a
    // neighbour.
    PlayFabClientAPI::GetLeaderboardAroundPlayer({me.PlayFabId, "RANK_LEVEL", 1, {}},
                                                 [&](const GetLeaderboardAroundPlayerResult& r) { entries = r.Leaderboard; },
                                                 {});
    driver.Step(2);
    return entries;
  };
  std::vector<PlayerLeaderboardEntry> unranked = around();
  ASSERT_EQ(unranked.size(), 1u);
  EXPECT_EQ(unranked[0].PlayFabId, me.PlayFabId);
  EXPECT_EQ(unranked[0].StatValue, 0);
  // The two seeded players hold positions 0 and 1, so a player without a value is placed behind
  // them at 2. The entry looks like a real one with value 0, and callers cannot take its presence
  // as proof of a rank.
  EXPECT_EQ(unranked[0].Position, 2);

  // 45 falls between 50 and 40, which moves the player up to position 1.
  PostStatistic("RANK_LEVEL", 45);
  std::vector<PlayerLeaderboardEntry> ranked = around();
  ASSERT_EQ(ranked.size(), 1u);
  EXPECT_EQ(ranked[0].PlayFabId, me.PlayFabId);
  EXPECT_EQ(ranked[0].Position, 1);
  EXPECT_EQ(ranked[0].StatValue, 45);
}

TEST_F(BackendSdkTest, OtherPlayersPrivateDataIsHidden) {
  SeededPlayer other;
  other.CustomId = "other";
  other.UserData = {{"pub", {"1", UserDataPermission::Public}}, {"priv", {"2", UserDataPermission::Private}}};
  std::string otherId = PlayFabTesting::SeedPlayer(other);
  Login("me");
  // The update and both reads are queued before any frame runs. Answers keep call order, so the
  // read of the player's own data must already see this entry.
  PlayFabClientAPI::UpdateUserData({{{"mine", "x"}}, UserDataPermission::Private}, {}, {});
  std::map<std::string, UserDataRecord> theirs, mine;
  PlayFabClientAPI::GetUserData({otherId, std::nullopt}, [&](const GetUserDataResult& r) { theirs = r.Data; }, {});
  // A request without a player id means the logged-in player, who gets private entries as well.
  PlayFabClientAPI::GetUserData({}, [&](const GetUserDataResult& r) { mine = r.Data; }, {});
  driver.Step(2);
  EXPECT_EQ(theirs.size(), 1u);
  EXPECT_EQ(theirs.count("pub"), 1u);
  ASSERT_EQ(mine.count("mine"), 1u);
  EXPECT_EQ(mine["mine"].Permission, UserDataPermission::Private);
}

TEST_F(BackendSdkTest, DisplayNameRules) {
  SeededPlayer taken;
  taken.CustomId = "t";
  taken.DisplayName = "Taken";
  PlayFabTesting::SeedPlayer(taken);
  Login("me");
  struct Case {
    std::string name;
    std::optional<PlayFabErrorCode> error;
  };
  // Two characters are too few and 26 too many. The fourth name has 31 characters, so its length
  // alone is reason to refuse it, while the short name with a quote passes. That name is set twice
  // because a player's own current name must not count as taken.
  for (const Case& c : std::vector<Case>{{"Taken", PlayFabErrorCode::NameNotAvailable},
                                         {"ab", PlayFabErrorCode::InvalidParams},
                                         {std::string(26, 'x'), PlayFabErrorCode::InvalidParams},
                                         {"Robert'); DROP TABLE players;--", PlayFabErrorCode::InvalidParams},
                                         {"Bob'; --", std::nullopt},
                                         {"Bob'; --", std::nullopt}}) {
    std::optional<PlayFabErrorCode> got;
    std::optional<std::string> set;
    PlayFabClientAPI::UpdateUserTitleDisplayName({c.name}, [&](const UpdateUserTitleDisplayNameResult& r) { set = r.DisplayName; },
                                                 [&](const PlayFabError& e) { got = e.Error; });
    driver.Step(2);
    EXPECT_EQ(got, c.error) << c.name;
    // The name is compared only where success is expected, since after an error the success
    // callback has stored nothing.
    if (!c.error) {
      EXPECT_EQ(set, c.name);
    }
  }
  // Quotes travelled as values: the store still answers and the name reads back as given.
  std::vector<PlayerLeaderboardEntry> entries;
  // A posted statistic puts the player on a leaderboard, which is where the stored name can be
  // read back. The seeded player has no value for it, so exactly one entry is expected.
  PostStatistic("S", 1);
  PlayFabClientAPI::GetLeaderboard({"S", 0, 10, {}}, [&](const GetLeaderboardResult& r) { entries = r.Leaderboard; }, {});
  driver.Step(2);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].DisplayName, std::optional<std::string>("Bob'; --"));
}

TEST_F(BackendSdkTest, EmailAccountsCheckThePassword) {
  Login("me");
  // The credentials are attached to the account that is logged in, so the login has to come first.
  PlayFabClientAPI::AddUsernamePassword({"player1", "p@example.com", "secret-pw"}, {}, {});
  driver.Step(2);
  auto loginByEmail = [&](const std::string& password) {
    // Stays empty on success, because only the error callback writes to it.
    std::optional<PlayFabErrorCode> error;
    PlayFabClientAPI::LoginWithEmailAddress({"T1", "p@example.com", password, {}}, {},
                                            [&](const PlayFabError& e) { error = e.Error; });
    driver.Step(2);
    return error;
  };
  EXPECT_EQ(loginByEmail("secret-pw"), std::nullopt);
  EXPECT_EQ(loginByEmail("wrong-pw"), PlayFabErrorCode::InvalidUsernameOrPassword);
  // The correct password has passed through two requests by now, the one that added it and a
  // login. The log keeps requests as text, and none of them may contain it.
  for (const BackendCall& call : PlayFabTesting::CallLog()) {
    EXPECT_EQ(call.Request.find("secret-pw"), std::string::npos) << call.Api;
  }
}

TEST_F(BackendSdkTest, CallLogRecordsTheRequest) {
  Login("me");
  // Drops the entry of the login, so the call under test is the only one in the log.
  PlayFabTesting::ClearCallLog();
  PlayFabClientAPI::UpdatePlayerStatistics({{{"RANK_LEVEL", 12}, {"RANK_LEVEL_VN", 12}}}, {}, {});
  // No frame has been stepped: a request is logged when it is made, not when it is answered.
  std::vector<BackendCall> log = PlayFabTesting::CallLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].Api, "UpdatePlayerStatistics");
  nlohmann::json body = nlohmann::json::parse(log[0].Request);
  EXPECT_EQ(body["Statistics"][1]["StatisticName"], "RANK_LEVEL_VN");
  EXPECT_EQ(body["Statistics"][1]["Value"], 12);
}

TEST_F(BackendSdkTest, AThrowingCallbackDoesNotStopLaterAnswers) {
  Engine::LogCapture log;
  bool second = false;
  // The exception is raised while a frame delivers the answers. It has to be caught there and
  // logged, or the second login would never get its answer and the error would escape into the
  // frame loop.
  PlayFabClientAPI::LoginWithCustomID({"T1", "a", true, {}}, [](const LoginResult&) { throw std::runtime_error("boom"); },
                                      {});
  PlayFabClientAPI::LoginWithCustomID({"T1", "b", true, {}}, [&](const LoginResult&) { second = true; }, {});
  driver.Step(2);
  EXPECT_TRUE(second);
  EXPECT_TRUE(log.Contains("boom"));
}

}  // namespace
