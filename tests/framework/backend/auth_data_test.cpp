// Data calls: statistics posted worldwide and per country, display names, leaderboards and own position, and
// user-data reads that always complete.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "backend_fixture.h"

namespace {

using namespace Zelvane::GameService;
using BackendTesting::BackendFixture;

// Checks the data calls made after login, from the request that goes out to the callback, event or
// task that brings the answer back. Each test starts logged in with an empty call log, so the
// logged requests are its own. Requests appear in the log as soon as they are sent, while answers
// need driver steps; this is why request checks may come before a step and result checks come
// after one. Other players are seeded directly into the embedded service.
class AuthDataTest : public BackendFixture {
protected:
  // The answer to the login arrives during the steps, and the log is cleared afterwards so the
  // login request is not counted. The login check is non-fatal because a fatal gtest assertion
  // cannot be used in a constructor.
  AuthDataTest() {
    auth.SilentlyAuthenticate();
    driver.Step(2);
    EXPECT_TRUE(auth.isLoggedIn);
    Sdk::PlayFabTesting::ClearCallLog();
  }

  // Keeps the order of sending, so an index into the result tells which call came first.
  std::vector<nlohmann::json> Requests(const std::string& api) {
    std::vector<nlohmann::json> found;
    for (const Sdk::BackendCall& call : Sdk::PlayFabTesting::CallLog()) {
      if (call.Api == api) found.push_back(nlohmann::json::parse(call.Request));
    }
    return found;
  }

  // Without a record the key is absent altogether, which differs from an empty one. The text is
  // stored unparsed, so broken JSON can be planted. Returns the new player's id for use in reads.
  std::string SeedOther(const std::string& customId, std::optional<std::string> record) {
    Sdk::SeededPlayer player;
    player.CustomId = customId;
    if (record) player.UserData["__internal_config"] = {*record, Sdk::UserDataPermission::Public};
    return Sdk::PlayFabTesting::SeedPlayer(player);
  }

  // Initialised before the constructor body runs, which already logs in through it.
  AuthService& auth = *AuthService::Instance();
};

TEST_F(AuthDataTest, StatisticsGoToTheWorldAndCountryBoards) {
  int successes = 0;
  AuthService::OnUpdatePlayerStatisticsSuccess += [&](const Sdk::UpdatePlayerStatisticsResult&) { ++successes; };
  for (auto [country, expectedName] : std::vector<std::pair<std::string, std::string>>{
           {"US", "RANK_LEVEL_US"}, {"VN", "RANK_LEVEL_VN"}}) {
    // Drops the previous country's request; otherwise the second pass would find two.
    Sdk::PlayFabTesting::ClearCallLog();
    LoginResultModel::countryCode = country;
    AuthService::UpdatePlayerStatistics("RANK_LEVEL", 12);
    auto sent = Requests("UpdatePlayerStatistics");
    ASSERT_EQ(sent.size(), 1u);
    // The lists of name and value pairs become objects and the outer list an array. Array order
    // counts in the comparison, so the world board must come first.
    nlohmann::json expected = {{{"StatisticName", "RANK_LEVEL"}, {"Value", 12}},
                               {{"StatisticName", expectedName}, {"Value", 12}}};
    EXPECT_EQ(sent[0]["Statistics"], expected);
  }
  driver.Step(2);
  // One success per request, not per board: two requests carrying four values give 2.
  EXPECT_EQ(successes, 2);
  EXPECT_EQ(Sdk::PlayFabTesting::StatisticOf(AuthService::PlayFabId, "RANK_LEVEL_VN"), 12);

  std::vector<Sdk::PlayFabErrorCode> errors;
  AuthService::OnUpdatePlayerStatisticsError += [&](const Sdk::PlayFabError& e) { errors.push_back(e.Error); };
  // Affects the next call of this name, so it has to be set directly before the update it should
  // break.
  Sdk::PlayFabTesting::FailNext("UpdatePlayerStatistics", Sdk::PlayFabErrorCode::ServiceUnavailable);
  AuthService::UpdatePlayerStatistics("RANK_LEVEL", 13);
  driver.Step(2);
  EXPECT_EQ(errors, std::vector<Sdk::PlayFabErrorCode>{Sdk::PlayFabErrorCode::ServiceUnavailable});
  EXPECT_EQ(log.Count(Engine::LogType::Error), 0u) << "failures of data calls are not logged";
}

TEST_F(AuthDataTest, DisplayNameAnswersOnTheEvents) {
  std::vector<std::string> names;
  std::vector<int> errors;
  AuthService::OnUpdateUserTitleDisplayNameSuccess += [&](const Sdk::UpdateUserTitleDisplayNameResult& r) {
    names.push_back(r.DisplayName);
  };
  AuthService::OnUpdateUserTitleDisplayNameError += [&](const Sdk::PlayFabError& e) {
    errors.push_back(static_cast<int>(e.Error));
  };
  // Another account holds the name before the player asks for it, which makes the second update
  // below fail.
  Sdk::SeededPlayer taken;
  taken.CustomId = "other";
  taken.DisplayName = "Taken";
  Sdk::PlayFabTesting::SeedPlayer(taken);
  // Both updates are in flight together, so each answer must reach its own event: one name
  // succeeds and the other fails.
  AuthService::UpdateUserTitleDisplayName("Mine");
  AuthService::UpdateUserTitleDisplayName("Taken");
  driver.Step(2);
  EXPECT_EQ(names, std::vector<std::string>{"Mine"});
  EXPECT_EQ(errors, std::vector<int>{1058});
}

TEST_F(AuthDataTest, LeaderboardPagesAndOwnPosition) {
  for (int i = 0; i < 5; ++i) {
    Sdk::SeededPlayer p;
    p.CustomId = "p" + std::to_string(i);
    // Gives scores 100, 99, 98, 97 and 96 for p0 to p4.
    p.Statistics = {{"RANK_LEVEL", 100 - i}};
    Sdk::PlayFabTesting::SeedPlayer(p);
  }
  AuthService::UpdatePlayerStatistics("RANK_LEVEL", 98);  // ties with p2, posted later: after it
  driver.Step(2);
  Sdk::PlayFabTesting::ClearCallLog();

  // Empty callbacks are accepted here. The request alone is examined, so it does not matter that
  // the page starts far beyond the six players on the board.
  AuthService::RequestLeaderboard("RANK_LEVEL", {}, {}, 100, 100);
  auto page = Requests("GetLeaderboard");
  ASSERT_EQ(page.size(), 1u);
  EXPECT_EQ(page[0]["StartPosition"], 100);
  EXPECT_EQ(page[0]["MaxResultsCount"], 100);
  EXPECT_EQ(page[0]["ProfileConstraints"]["ShowDisplayName"], true);
  EXPECT_EQ(page[0]["ProfileConstraints"]["ShowLocations"], true);

  std::optional<int> position;
  // A window of one row around the player holds just that player's row, which is why the first
  // entry is read.
  AuthService::GetStatistic(AuthService::PlayFabId, "RANK_LEVEL",
                            [&](const Sdk::GetLeaderboardAroundPlayerResult& r) { position = r.Leaderboard.at(0).Position; },
                            {});
  auto around = Requests("GetLeaderboardAroundPlayer");
  ASSERT_EQ(around.size(), 1u);
  EXPECT_EQ(around[0]["MaxResultsCount"], 1);
  driver.Step(2);
  // Positions count from 0: 100, 99 and p2's 98 come first, leaving the own 98 at 3. An unanswered
  // call would leave the optional empty and fail too.
  EXPECT_EQ(position, 3);
}

TEST_F(AuthDataTest, RecordWrittenPublicIsReadByOthers) {
  bool written = false;
  AuthService::UpdateUserData(ServiceSettings::INTERNAL_CONFIG_KEY, ServiceSettings::Get("VN"),
                              Sdk::UserDataPermission::Public, [&](const Sdk::UpdateUserDataResult&) { written = true; },
                              {});
  driver.Step(2);
  ASSERT_TRUE(written);
  // Copied now, because the next login overwrites the static id.
  std::string me = AuthService::PlayFabId;

  // Another player reads it.
  Sdk::PlayFabTesting::Reset();
  // Has to follow the reset, which drops the title id set by the fixture.
  Sdk::PlayFabSettings::SetTitleId("T1");
  AuthService::SetCustomId("someone-else");
  auth.SilentlyAuthenticate();
  driver.Step(2);
  // Guards the point of the test: with the same account, the read would succeed without the record
  // being public.
  ASSERT_NE(AuthService::PlayFabId, me);
  std::vector<InternalConfig> calls;
  auto task = AuthService::GetUserData<InternalConfig>(me, ServiceSettings::INTERNAL_CONFIG_KEY,
                                                       [&](const InternalConfig& c) { calls.push_back(c); }, {});
  driver.Step(3);
  ASSERT_TRUE(task.IsCompletedSuccessfully());
  ASSERT_TRUE(task.Result());
  // The country was written, while field1 stays null because no provider was registered for it.
  EXPECT_EQ(task.Result()->countryCode, std::optional<std::string>("VN"));
  EXPECT_EQ(task.Result()->field1, std::nullopt);
  ASSERT_EQ(calls.size(), 1u);
  auto sent = Requests("GetUserData");
  ASSERT_EQ(sent.size(), 1u);
  // Reading another player asks for the single key instead of all of that player's data.
  EXPECT_EQ(sent[0]["Keys"], nlohmann::json::array({"__internal_config"}));
}

TEST_F(AuthDataTest, UserDataReadsAlwaysComplete) {
  std::string without = SeedOther("without", std::nullopt);
  std::string malformed = SeedOther("malformed", std::string("{\"countryCode\": 300"));
  // The last two members hold how many "not found" lines and error callbacks the case should
  // produce.
  struct Case {
    const char* name;
    std::string userId;
    bool failAtBackend;
    int missingLines;
    int errorCalls;
  };
  // The three failures differ in their trace: a missing key logs one line, a malformed record
  // stays silent, and a backend error reaches the error callback. In all three the task completes
  // with an empty result, so a waiting caller is not left hanging.
  for (const Case& c : {Case{"missing key", without, false, 1, 0}, Case{"malformed record", malformed, false, 0, 0},
                        Case{"backend error", without, true, 0, 1}}) {
    SCOPED_TRACE(c.name);
    log.Clear();
    // Set inside the pass, right before the read that uses it up, so the other cases are
    // unaffected.
    if (c.failAtBackend) Sdk::PlayFabTesting::FailNext("GetUserData", Sdk::PlayFabErrorCode::ServiceUnavailable);
    int resultCalls = 0;
    int errorCalls = 0;
    auto task = AuthService::GetUserData<InternalConfig>(
        c.userId, ServiceSettings::INTERNAL_CONFIG_KEY, [&](const InternalConfig&) { ++resultCalls; },
        [&](const Sdk::PlayFabError&) { ++errorCalls; });
    EXPECT_FALSE(task.IsCompleted());
    driver.Step(2);  // the answer's frame, and the poll in it or the next
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_FALSE(task.Result());
    EXPECT_EQ(resultCalls, 0);
    EXPECT_EQ(errorCalls, c.errorCalls);
    EXPECT_EQ(log.Count(Engine::LogType::Log, "[PlayFab] Can not found __internal_config in user data"),
              static_cast<std::size_t>(c.missingLines));
  }
}

TEST_F(AuthDataTest, OwnDataReads) {
  AuthService::UpdateUserData(ServiceSettings::INTERNAL_CONFIG_KEY, InternalConfig("FR", "a", "", "", "", ""),
                              Sdk::UserDataPermission::Private, {}, {});
  std::map<std::string, Sdk::UserDataRecord> all;
  // The write has not been answered yet when both reads are sent. They still see the record, so
  // requests take effect in the order they were sent.
  AuthService::GetUserData([&](const Sdk::GetUserDataResult& r) { all = r.Data; }, {});
  auto own = AuthService::GetUserData<InternalConfig>(ServiceSettings::INTERNAL_CONFIG_KEY, {}, {});
  driver.Step(3);
  EXPECT_EQ(all.count("__internal_config"), 1u);
  ASSERT_TRUE(own.IsCompletedSuccessfully());
  ASSERT_TRUE(own.Result());
  EXPECT_EQ(own.Result()->field1, std::optional<std::string>("a"));
  auto sent = Requests("GetUserData");
  // The second request is the typed read. It names neither player nor keys, so the one record is
  // picked out of the full data that comes back.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_TRUE(sent[1]["PlayFabId"].is_null());
  EXPECT_TRUE(sent[1]["Keys"].is_null());
}

}  // namespace
