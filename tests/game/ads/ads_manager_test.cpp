// AdsManager: interstitial pacing with the remote values, one-shot callbacks, rewarded requests, developer mode,
// the start-up wait for the client, and a failed display that must not leave the game waiting.
#include "framework/ads/ads_fixture.h"

#include "game/data/data.h"
#include "game/services/ads/ads_manager.h"
#include "game/services/analytics/firebase_manager.h"

namespace AdsTesting {
namespace {

// Checks when AdsManager considers an interstitial due and how ad outcomes reach the game's
// callbacks. The decision combines thresholds held in Data with static counters on AdsManager; a
// show is then either skipped, continuing the game at once, or passed to the ad client, whose
// close or failure continues it later. A scripted SDK decides whether ads fill and display, and
// recorded analytics events show which path was taken. Counters and thresholds are static, so the
// constructor resets them for each test, and tests that need a working client call StartAds first.
class AdsManagerTest : public AdsFixture {
protected:
  AdsManagerTest() {
    AdsManager::ResetForTests();
    FirebaseManager::ResetForTests();
    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);  // the game sends events on phones only
    Data::SetIsTesting(false);
    // The baseline for the pacing tests: the level must be above 5, with a counter threshold of 2
    // and 30 seconds of play for wins.
    Data::SetLevelTurnOnInterstitial(5);
    Data::SetCounterNumbBetweenTwoInterstitial(2);
    Data::SetTimeWinBetweenTwoInterstitial(30);
  }
  ~AdsManagerTest() override { AdsManager::ResetForTests(); }

  // The facade initialised with its client, and the manager subscribed to it.
  void StartAds() {
    // The client comes first because Initialize waits for it. The two frames afterwards let that
    // wait finish and the subscriptions be made.
    InitialisedClient();
    AdsManager::Initialize();
    driver.Step(2);
  }

  static size_t EventCount(const std::string& name) {
    const std::vector<std::string> names = Sdk::AnalyticsTesting::RecordedEventNames();
    return static_cast<size_t>(std::count(names.begin(), names.end(), name));
  }
};

// One row of inputs for the pacing decision. The wins and losses are counts since the last
// interstitial, while win tells how the current level ended.
struct PacingCase {
  const char* name;
  int level;
  bool win;
  int wins;
  int losses;
  float playSeconds;
  bool testing;
  bool expected;
};

TEST_F(AdsManagerTest, PacingFollowsLevelCountersAndPlayTime) {
  // The level must exceed 5, so level 5 fails even with 5 wins and 100 seconds. After a win, 2
  // wins and 30 seconds are enough, while 29.9 seconds or 1 win are not. After a loss the count
  // must exceed 2: two losses fail even with 500 seconds, three pass with no play time at all.
  // Developer mode refuses whatever the counters say.
  const PacingCase cases[] = {
      {"win at the threshold level", 5, true, 5, 5, 100, false, false},
      {"win past the threshold", 6, true, 2, 0, 30, false, true},
      {"win, one win short", 6, true, 1, 0, 100, false, false},
      {"win, play time short", 6, true, 3, 0, 29.9f, false, false},
      {"lose at the threshold level", 5, false, 0, 3, 0, false, false},
      {"lose, two losses", 6, false, 9, 2, 500, false, false},
      {"lose, three losses, no play time", 6, false, 0, 3, 0, false, true},
      {"developer mode", 20, true, 9, 9, 999, true, false},
  };
  for (const PacingCase& c : cases) {
    // Each row sets all the inputs, because they are static and would otherwise carry over from
    // the row before.
    Data::SetCurrentLevel(c.level);
    Data::SetIsWin(c.win);
    Data::SetIsTesting(c.testing);
    AdsManager::TotalLevelWinLose = c.wins;
    AdsManager::TotalLevelLose = c.losses;
    AdsManager::TotalTimesPlay = c.playSeconds;
    EXPECT_EQ(AdsManager::IsSufficientConditionToShowInter(), c.expected) << c.name;
  }
}

TEST_F(AdsManagerTest, RemoteValuesChangeTheThresholds) {
  Data::SetLevelTurnOnInterstitial(10);
  Data::SetCounterNumbBetweenTwoInterstitial(4);
  Data::SetTimeWinBetweenTwoInterstitial(60);
  Data::SetIsWin(true);
  Data::SetCurrentLevel(10);
  AdsManager::TotalLevelWinLose = 4;
  AdsManager::TotalTimesPlay = 60;
  // Counter and time are exactly at their thresholds, 4 and 60, so the level alone blocks the ad:
  // 10 is not above 10. Moving to 11 is enough.
  EXPECT_FALSE(AdsManager::IsSufficientConditionToShowInter());
  Data::SetCurrentLevel(11);
  EXPECT_TRUE(AdsManager::IsSufficientConditionToShowInter());
  // Three wins would have met the baseline of 2 but miss the remote value of 4.
  AdsManager::TotalLevelWinLose = 3;
  EXPECT_FALSE(AdsManager::IsSufficientConditionToShowInter());
}

TEST_F(AdsManagerTest, ShownInterstitialResetsCountersAndRunsCallbackOnceWhenClosed) {
  StartAds();
  Data::SetCurrentLevel(8);
  Data::SetIsWin(true);
  AdsManager::TotalLevelWinLose = 2;
  AdsManager::TotalTimesPlay = 31;
  AdsManager::TotalLevelLose = 1;
  int calls = 0;
  AdsManager::ShowInterstitial([&] { ++calls; });
  // The ad is still open, so the game has not continued, yet the counters are already back at
  // zero: they are reset when the ad is shown, not when it closes.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(AdsManager::TotalLevelWinLose, 0);
  // A win triggered this ad, but the loss counter is cleared as well, so both kinds of pacing
  // start again.
  EXPECT_EQ(AdsManager::TotalLevelLose, 0);
  EXPECT_EQ(AdsManager::TotalTimesPlay, 0.0f);
  EXPECT_EQ(EventCount("OnRequestInterstitial"), 1u);
  EXPECT_EQ(EventCount("OnShowInterstitial"), 1u);
  Sdk::MaxSdkTesting::CloseFullScreenAd();
  // The callback reaches the game on a frame after the close, so one has to be stepped before
  // counting.
  driver.Step(1);
  EXPECT_EQ(calls, 1);
  // A second close must find no callback left; running it twice would continue the game twice.
  Sdk::MaxSdkTesting::CloseFullScreenAd();
  driver.Step(2);
  EXPECT_EQ(calls, 1);
}

TEST_F(AdsManagerTest, SkippedInterstitialRunsCallbackAtOnceAndKeepsCounters) {
  StartAds();
  // Level 3 is below the threshold of 5, so the ad is skipped although 7 wins and 40 seconds would
  // be enough.
  Data::SetCurrentLevel(3);
  Data::SetIsWin(true);
  AdsManager::TotalLevelWinLose = 7;
  AdsManager::TotalTimesPlay = 40;
  int calls = 0;
  AdsManager::ShowInterstitial([&] { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(AdsManager::TotalLevelWinLose, 7);
  EXPECT_EQ(AdsManager::TotalTimesPlay, 40.0f);
  // Skipped shows are not counted as requests, which keeps the request event tied to ads that were
  // really due.
  EXPECT_EQ(EventCount("OnRequestInterstitial"), 0u);
  AdsManager::ShowInterstitial(nullptr);  // no callback is fine
}

// The game used to wait for ever when an accepted interstitial failed to display: the win or lose popup never
// came, and app-open ads were refused for the rest of the run.
TEST_F(AdsManagerTest, InterstitialThatFailsToDisplayStillContinuesTheGame) {
  // Set before StartAds, so that the interstitial loaded at start-up already has this outcome: it
  // fills, is accepted, and then fails to display.
  Sdk::MaxSdkTesting::SetOutcome("inter-1", Sdk::MaxScriptedOutcome{.display = false});
  StartAds();
  // The failure report now arrives on a worker thread. WaitForDeliveries blocks until it has been
  // sent, and the frame after it lets the game's callback run.
  Sdk::MaxSdkTesting::SetDelivery(Sdk::MaxDelivery::WorkerThread);
  Data::SetCurrentLevel(8);
  Data::SetIsWin(false);
  AdsManager::TotalLevelLose = 3;
  int calls = 0;
  AdsManager::ShowInterstitial([&] { ++calls; });
  Sdk::MaxSdkTesting::WaitForDeliveries();
  driver.Step(1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(Zelvane::Monetization::R::isShowingAd.load());
}

TEST_F(AdsManagerTest, RewardedAdGrantsOrSkipsAndDoesNothingWhenNotReady) {
  // With no fill there is no ad to show. The request event is still sent, but neither callback
  // runs, so the caller gets no answer in this case.
  Sdk::MaxSdkTesting::SetOutcome("rewarded-1", Sdk::MaxScriptedOutcome{.fill = false});
  StartAds();
  int rewards = 0;
  int skips = 0;
  AdsManager::ShowRewardAds([&] { ++rewards; }, [&] { ++skips; });
  driver.Step(2);
  EXPECT_EQ(rewards + skips, 0);
  EXPECT_EQ(EventCount("OnRequestReward"), 1u);
  EXPECT_EQ(EventCount("OnShowReward"), 0u);

  Sdk::MaxSdkTesting::SetOutcome("rewarded-1", Sdk::MaxScriptedOutcome{});
  // The start-up load failed, so changing the scripted outcome is not enough; a new load is needed
  // to get an ad ready.
  Zelvane::Monetization::Advertising::LoadRewardedAd();
  AdsManager::ShowRewardAds([&] { ++rewards; }, [&] { ++skips; });
  // The argument tells whether the reward was earned. False runs the skip callback, true the
  // reward callback.
  Sdk::MaxSdkTesting::CloseFullScreenAd(false);
  driver.Step(1);
  EXPECT_EQ(skips, 1);
  EXPECT_EQ(rewards, 0);

  ASSERT_TRUE(Zelvane::Monetization::Advertising::IsRewardedAdReady());  // reloaded after hidden
  AdsManager::ShowRewardAds([&] { ++rewards; }, [&] { ++skips; });
  Sdk::MaxSdkTesting::CloseFullScreenAd(true);
  driver.Step(1);
  EXPECT_EQ(rewards, 1);
  // Still 1: the second ad must not run the callbacks kept from the first.
  EXPECT_EQ(skips, 1);
}

TEST_F(AdsManagerTest, DeveloperModeGrantsRewardAtOnceWithoutAnAd) {
  // StartAds is left out on purpose of the path tested: in developer mode neither kind of show
  // needs the client, and the empty SDK call log at the end confirms it.
  Data::SetIsTesting(true);
  int rewards = 0;
  AdsManager::ShowRewardAds([&] { ++rewards; });
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(EventCount("OnRequestReward"), 0u);
  int continued = 0;
  AdsManager::ShowInterstitial([&] { ++continued; });
  // Developer mode makes the pacing check fail, so the interstitial takes the skip path and the
  // game continues at once.
  EXPECT_EQ(continued, 1);
  EXPECT_TRUE(Sdk::MaxSdkTesting::CallLog().empty());
}

TEST_F(AdsManagerTest, InitializeWaitsForTheClientThenSubscribesRevenue) {
  AdsManager::Initialize();
  driver.Step(3);
  EXPECT_FALSE(AdsManager::IsInitialized());
  // Asks for at least one line, since the number of errors logged while waiting is not part of the
  // contract.
  EXPECT_GE(log.Count(Engine::LogType::Error, "You need to initialize the advertising to use"), 1u);
  InitialisedClient();
  driver.Step(2);
  EXPECT_TRUE(AdsManager::IsInitialized());
  Zelvane::Monetization::ApplovinAdClient* client = Zelvane::Monetization::Advertising::ApplovinAdClient();
  // Revenue is reported through a separate event per ad format, so a missing subscription would
  // lose that format's revenue unnoticed.
  EXPECT_TRUE(client->OnRewardedAdRevenuePaid.Contains(&AdsManager::OnRevenuePaid));
  EXPECT_TRUE(client->OnBannerAdRevenuePaid.Contains(&AdsManager::OnRevenuePaid));
  EXPECT_TRUE(client->OnInterstitialAdRevenuePaid.Contains(&AdsManager::OnRevenuePaid));
}

TEST_F(AdsManagerTest, BannerShowSendsItsEvent) {
  StartAds();
  // Showing a banner goes straight to the client, with no pacing check, so no level or counters
  // are prepared.
  AdsManager::ShowBanner();
  EXPECT_TRUE(Sdk::MaxSdkTesting::IsBannerVisible());
  EXPECT_EQ(EventCount("OnShowBanner"), 1u);
  AdsManager::HideBanner();
  EXPECT_FALSE(Sdk::MaxSdkTesting::IsBannerVisible());
}

}  // namespace
}  // namespace AdsTesting
