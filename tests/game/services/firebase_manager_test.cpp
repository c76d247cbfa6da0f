// The analytics and remote-configuration start-up over the service stand-ins (success over two runs, failed
// fetch, unavailable dependencies, a value that is no integer) and the game's analytics events.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "services_fixture.h"
#include "game/data/config_controller.h"
#include "game/data/data.h"
#include "game/services/analytics/firebase_manager.h"
#include "platform/sdk/analytics/analytics.h"
#include "platform/sdk/remote_config/remote_config.h"

namespace {

std::vector<int> StoredRemoteValues() {
  return {Data::UseLevelABTesting(),           Data::LevelTurnOnInterstitial(),
          Data::CounterNumbBetweenTwoInterstitial(), Data::TimeWinBetweenTwoInterstitial(),
          Data::UseShowInterstitialOnLoseGame(), Data::TimeLoseBetweenTwoInterstitial()};
}

// Each number differs from the default stored on a fresh install (0, 5, 2, 30, 0, 45), so a
// comparison shows for every position which set was read. The values are text, as the service
// delivers them; turning them into integers is part of what is tested.
const std::map<std::string, std::string> kServerValues{
    {"USE_LEVEL_AB_TESTING", "1"},           {"LEVEL_TURN_ON_INTERSTITIAL", "3"},
    {"COUNTER_NUMBER_BETWEEN_TWO_INTERSTITIAL", "4"}, {"SPACE_TIME_WIN_BETWEEN_TWO_INTERSTITIAL", "60"},
    {"SHOW_INTERSTITIAL_ON_LOSE_GAME", "1"}, {"SPACE_TIME_LOSE_BETWEEN_TWO_INTERSTITIAL", "90"}};

}  // namespace

class FirebaseManagerTest : public ServicesTest {
protected:
  // The base constructor has already opened this test's preference store; this clears the statics
  // an earlier test may have left in the same executable.
  FirebaseManagerTest() { NewProcess(); }
  // Runs before the base destructor, so the statics are reset while the preference store is still
  // open. The published configuration is static too and would otherwise reach the next test.
  ~FirebaseManagerTest() override {
    NewProcess();
    ConfigController::Game.reset();
  }
  // What a restart of the game forgets; the files in the data directory stay.
  void NewProcess() {
    Engine::AsyncRuntime::Reset();
    Sdk::AnalyticsTesting::Reset();
    // A restart keeps the values fetched earlier, and the two-run tests depend on that.
    Sdk::RemoteConfigTesting::Restart();
    FirebaseManager::ResetForTests();
  }
  void RunStartUp(int frames = 10) {
    FirebaseManager::Initialize();
    Step(frames);
  }
  // Keeps only plain log lines, in the order they were captured, so warnings and errors cannot
  // shift the sequence a test compares.
  std::vector<std::string> InfoLines() const {
    std::vector<std::string> lines;
    for (const auto& entry : log.Entries())
      if (entry.type == Engine::LogType::Log) lines.push_back(entry.message);
    return lines;
  }
};

// The values are read before the fetched set is activated. The first start therefore stores 5 for
// LevelTurnOnInterstitial although the server already says 3, and the 3 arrives with the second
// start.
TEST_F(FirebaseManagerTest, SuccessfulFetchStoresTheActiveValuesNowAndTheFetchedOnesAtTheNextStart) {
  Sdk::RemoteConfigTesting::WriteServerValues(kServerValues);
  FirebaseManager::Initialize();
  // The dependency check has been requested but its answer needs a frame, so nothing may count as
  // initialised yet.
  EXPECT_FALSE(FirebaseManager::IsInitialized);
  EXPECT_EQ(Sdk::AnalyticsTesting::DependencyChecks(), 1);
  Step();
  EXPECT_EQ(FirebaseManager::dependencyStatus, Sdk::DependencyStatus::Available);
  EXPECT_TRUE(Sdk::AnalyticsTesting::CollectionEnabled());
  EXPECT_EQ(Sdk::AnalyticsTesting::RecordedEventNames(), std::vector<std::string>{"login"})
      << "the login event is sent on a desktop platform too";
  Step(10);
  ASSERT_TRUE(FirebaseManager::IsInitialized);
  EXPECT_EQ(Sdk::RemoteConfigTesting::FetchCount(), 1);
  // A zero expiration makes the fetch ask the server instead of accepting cached values.
  EXPECT_EQ(Sdk::RemoteConfigTesting::LastCacheExpiration(), System::TimeSpan::Zero());
  EXPECT_EQ(StoredRemoteValues(), (std::vector<int>{0, 5, 2, 30, 0, 45})) << "a fresh install stores the defaults";

  std::vector<std::string> expected{"RemoteConfig configured and ready!",
                                    "Fetching data...",
                                    "<color=Green>Firebase Remote Config Fetching Values</color>",
                                    "<color=Green>Data.UseLevelABTesting: 0</color>",
                                    "<color=Green>Data.LevelTurnOnInterstitial: 5</color>",
                                    "<color=Green>Data.CounterNumbBetweenTwoInterstitial: 2</color>",
                                    "<color=Green>Data.TimeWinBetweenTwoInterstitial: 30</color>",
                                    "<color=Green>Data.UseShowInterstitialOnLoseGame: 0</color>",
                                    "<color=Green>Data.TimeLoseBetweenTwoInterstitial: 45</color>",
                                    "<color=Green>Firebase Remote Config Fetching completed!</color>"};
  auto lines = InfoLines();
  // Ten lines are expected in exact order and at least one more after them, the activation
  // message. The assertion also keeps the iterator range below inside the vector.
  ASSERT_GE(lines.size(), expected.size() + 1);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + expected.size()), expected);
  // rfind with position 0 is a prefix test; the fetch time that follows the prefix changes with
  // every run.
  EXPECT_EQ(lines.back().rfind("Remote data loaded and ready (last fetch time ", 0), 0u)
      << "activation completes after the values were read";

  NewProcess();
  // Without the clear, lines of the first start could satisfy the log check below.
  log.Clear();
  RunStartUp();
  ASSERT_TRUE(FirebaseManager::IsInitialized);
  EXPECT_EQ(StoredRemoteValues(), (std::vector<int>{1, 3, 4, 60, 1, 90})) << "the next start uses the fetched set";
  EXPECT_TRUE(log.Contains("<color=Green>Data.TimeLoseBetweenTwoInterstitial: 90</color>"));
}

TEST_F(FirebaseManagerTest, FailedFetchReportsDoneAndKeepsTheStoredValues) {
  // 7 is neither the default 5 nor the server's 3, so finding it afterwards proves that nothing
  // was written over it.
  Data::SetLevelTurnOnInterstitial(7);
  Sdk::RemoteConfigTesting::WriteServerValues(kServerValues);
  Sdk::RemoteConfigTesting::SetFetchOutcome(Sdk::FetchOutcome::Failure);
  RunStartUp();
  EXPECT_TRUE(FirebaseManager::IsInitialized);
  EXPECT_TRUE(log.Contains(Engine::LogType::Log, "Fetching data did not completed!"));
  // This text belongs to the heading logged before the values are read; its absence shows that a
  // failed fetch skips the reading altogether, though the manager still reports itself
  // initialised.
  EXPECT_FALSE(log.Contains("Fetching Values"));
  EXPECT_EQ(Sdk::RemoteConfigTesting::ActivateCount(), 0);
  EXPECT_EQ(StoredRemoteValues(), (std::vector<int>{0, 7, 2, 30, 0, 45}));
}

TEST_F(FirebaseManagerTest, UnavailableDependenciesAreOnlyLogged) {
  Sdk::AnalyticsTesting::SetDependencyStatus(Sdk::DependencyStatus::UnavailableMissing);
  // Three times the usual number of frames, so that a late initialisation would show up.
  RunStartUp(30);
  EXPECT_FALSE(FirebaseManager::IsInitialized);
  EXPECT_EQ(FirebaseManager::dependencyStatus, Sdk::DependencyStatus::UnavailableMissing);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Could not resolve all Firebase dependencies: UnavailableMissing"));
  // The fetch and the login event both wait for available dependencies, so neither may have
  // happened.
  EXPECT_EQ(Sdk::RemoteConfigTesting::FetchCount(), 0);
  EXPECT_TRUE(Sdk::AnalyticsTesting::RecordedEvents().empty());
}

TEST_F(FirebaseManagerTest, ValueThatIsNoIntegerKeepsTheStoredOneWithAWarningAndStillReportsDone) {
  auto server = kServerValues;
  server["LEVEL_TURN_ON_INTERSTITIAL"] = "three";
  // All digits, but beyond the 2147483647 a 32-bit int can hold, so it must be refused like the
  // word above.
  server["SPACE_TIME_WIN_BETWEEN_TWO_INTERSTITIAL"] = "99999999999";
  Sdk::RemoteConfigTesting::WriteServerValues(server);
  RunStartUp();  // first run activates the server set
  NewProcess();
  // Set between the two starts because the first one stores the default 5 here. The 8 must survive
  // the second start, which is the one that meets "three".
  Data::SetLevelTurnOnInterstitial(8);
  RunStartUp();
  EXPECT_TRUE(FirebaseManager::IsInitialized);
  // The two bad values leave 8 and 30 in place while the other four are taken from the server: one
  // refusal does not end the reading.
  EXPECT_EQ(StoredRemoteValues(), (std::vector<int>{1, 8, 4, 30, 1, 90}));
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "LEVEL_TURN_ON_INTERSTITIAL is not an integer: \"three\""));
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "SPACE_TIME_WIN_BETWEEN_TWO_INTERSTITIAL is not an integer"));
}

TEST_F(FirebaseManagerTest, EachEventOperationSendsItsOwnNameOnMobileOnly) {
  // OnReplayGame works out its clone level from this configuration, so it has to be published
  // before the rows are sent.
  ConfigController::Game = std::make_shared<GameConfig>();
  ConfigController::Game->StartLoopLevel = 20;
  ConfigController::Game->MaxLevel = 50;
  struct Row { std::function<void()> send; const char* name; };
  const std::vector<Row> rows{
      {[] { FirebaseManager::OnStartLevel(3, "Level 3"); }, "OnStartLevel"},
      {[] { FirebaseManager::OnWinGame(4, "Level 4"); }, "OnWinGame"},
      {[] { FirebaseManager::OnLoseGame(5, "Level 5"); }, "OnLoseGame"},
      {[] { FirebaseManager::OnReplayGame(7); }, "OnReplayGame"},
      {FirebaseManager::OnClickButtonDailyReward, "OnClickButtonDailyReward"},
      {FirebaseManager::OnClickButtonSetting, "OnClickButtonSetting"},
      {FirebaseManager::OnClickButtonShop, "OnClickButtonShop"},
      {FirebaseManager::OnClickButtonStart, "OnClickButtonStart"},
      {FirebaseManager::OnClickButtonSpinReward, "OnClickButtonSpinReward"},
      {FirebaseManager::OnClickButtonReplay, "OnClickButtonReplay"},
      {FirebaseManager::OnClickButtonSkipLevel, "OnClickButtonSkipLevel"},
      {FirebaseManager::OnRequestInterstitial, "OnRequestInterstitial"},
      {FirebaseManager::OnShowInterstitial, "OnShowInterstitial"},
      {FirebaseManager::OnRequestReward, "OnRequestReward"},
      {FirebaseManager::OnShowReward, "OnShowReward"},
      {FirebaseManager::OnShowBanner, "OnShowBanner"}};

  for (const Row& row : rows) row.send();
  EXPECT_TRUE(Sdk::AnalyticsTesting::RecordedEvents().empty()) << "a desktop platform sends nothing";

  for (auto platform : {Engine::RuntimePlatform::Android, Engine::RuntimePlatform::IPhonePlayer}) {
    Engine::Application::SetPlatform(platform);
    // Starts each platform from an empty record, or the count below would include the events of
    // the platform before.
    Sdk::AnalyticsTesting::ClearRecordedEvents();
    for (const Row& row : rows) row.send();
    auto events = Sdk::AnalyticsTesting::RecordedEvents();
    ASSERT_EQ(events.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(events[i].name, rows[i].name);
  }

  // These are the events of the last platform in the loop. The indexes follow the rows: 1 is
  // OnWinGame, 3 is OnReplayGame, and from 4 on come the events without parameters.
  auto events = Sdk::AnalyticsTesting::RecordedEvents();
  ASSERT_EQ(events[1].parameters.size(), 2u);
  EXPECT_EQ(events[1].parameters[0].Name(), Sdk::FirebaseAnalytics::ParameterLevel);
  EXPECT_EQ(events[1].parameters[0].AsLong(), 4);
  EXPECT_EQ(events[1].parameters[1].Name(), "level_name");
  EXPECT_EQ(events[1].parameters[1].AsString(), "Level 4");
  ASSERT_EQ(events[3].parameters.size(), 1u);
  // Replayed level 7 is reported with clone level 26, which equals 20 + 7 - 1 for a loop starting
  // at 20.
  EXPECT_EQ(events[3].parameters[0].AsString(), "level-7_clone-level-26");
  for (std::size_t i = 4; i < rows.size(); ++i) EXPECT_TRUE(events[i].parameters.empty()) << rows[i].name;
}

TEST_F(FirebaseManagerTest, FailuresOfTheServiceAreLoggedAndSwallowed) {
  Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
  // Arms a single failure: the first banner event is lost and logged, the second one is recorded.
  // The mobile platform is needed because a desktop one sends nothing at all.
  Sdk::AnalyticsTesting::FailNextLogEvent("service down");
  EXPECT_NO_THROW(FirebaseManager::OnShowBanner());
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Event log error: service down"));
  FirebaseManager::OnShowBanner();
  EXPECT_EQ(Sdk::AnalyticsTesting::RecordedEventNames(), std::vector<std::string>{"OnShowBanner"});

  // Without a level count the clone number falls back to the loop start instead of dividing by zero.
  ConfigController::Game = std::make_shared<GameConfig>();
  ConfigController::Game->StartLoopLevel = 2;
  ConfigController::Game->MaxLevel = 0;
  FirebaseManager::OnReplayGame(9);
  // The newest event is the replay; the banner event before it carries no parameters.
  EXPECT_EQ(Sdk::AnalyticsTesting::RecordedEvents().back().parameters[0].AsString(), "level-9_clone-level-2");
}
