// The live client: start-up order, the reward rule, display failures, banner re-creation, reload after hidden.
#include "ads_fixture.h"

#include <atomic>

#include "platform/device/device_region.h"
#include "platform/device/screen.h"

namespace AdsTesting {
namespace {

using M::Advertising;

// Tests set settings, scripted outcomes and delivery first, then call InitialisedClient(), because
// the client makes its SDK calls and first loads inside that call. Shows go through the
// Advertising facade and CloseFullScreenAd() ends them. Client events and the on-screen mark
// R::isShowingAd change as the SDK callbacks run, while the facade's completed and skipped events
// wait for driver.Step(1). Checks placed before and after a step rely on that difference.
class ApplovinClientTest : public AdsFixture {
protected:
  struct Outcomes {
    int completed = 0;
    int skipped = 0;
    int interstitials = 0;
    // One entry per event heard, whatever its kind, so comparing it with {true} checks both the
    // thread and that exactly one event came.
    std::vector<bool> onMain;
  };

  // Counts the facade's events of one rewarded format (the rewarded ad unless told otherwise).
  void Subscribe(Outcomes& out, bool rewardedInterstitial = false) {
    // Handlers capture this lambda by value, since the local is gone once Subscribe returns; the
    // copies still write to the caller's out.
    auto done = [&out](int& counter) {
      ++counter;
      out.onMain.push_back(Engine::Debug::IsMainThread());
    };
    if (rewardedInterstitial) {
      Advertising::RewardedInterstitialAdCompletedEvent.Add([&out, done](M::ERewardedInterstitialAdNetwork network) {
        EXPECT_EQ(network, M::ERewardedInterstitialAdNetwork::Applovin);
        done(out.completed);
      });
      Advertising::RewardedInterstitialAdSkippedEvent.Add(
          [&out, done](M::ERewardedInterstitialAdNetwork) { done(out.skipped); });
    } else {
      Advertising::RewardedAdCompletedEvent.Add([&out, done](M::ERewardedAdNetwork network) {
        EXPECT_EQ(network, M::ERewardedAdNetwork::Applovin);
        done(out.completed);
      });
      Advertising::RewardedAdSkippedEvent.Add([&out, done](M::ERewardedAdNetwork) { done(out.skipped); });
    }
    // Added for either value of the flag, so a test that subscribes two Outcomes gets each
    // interstitial counted in both.
    Advertising::InterstitialAdCompletedEvent.Add([&out, done](M::EInterstitialAdNetwork) { done(out.interstitials); });
  }
};

TEST_F(ApplovinClientTest, InitialisationOrderAndFirstLoads) {
  M::AdSettings::MaxSettings().bannerAdUnit.useAdaptiveBanner = true;
  M::AdSettings::MaxSettings().bannerAdUnit.position = M::EBannerPosition::TopLeft;
  InitialisedClient();
  // The whole log is compared, so an extra call fails as well as a wrong order. The adaptive
  // parameter has to follow the creation of its banner, and no app-open load belongs to start-up.
  const std::vector<std::string> expected = {
      "SetSdkKey", "InitializeSdk", "SetIsAgeRestrictedUser false", "CreateBanner banner-1 TopLeft",
      "SetBannerExtraParameter banner-1 adaptive_banner true", "LoadInterstitial inter-1",
      "LoadRewardedAd rewarded-1", "LoadRewardedInterstitialAd rinter-1"};
  EXPECT_EQ(Sdk::MaxSdkTesting::CallLog(), expected);
  EXPECT_EQ(Sdk::MaxSdkTesting::SdkKey(), "test-key");
  EXPECT_FALSE(log.Contains("Please initialize"));
  EXPECT_GT(Advertising::GetAdaptiveBannerHeight(), 0.0f);
}

// One show to play through; completed false means that exactly one skipped event is expected, not
// silence.
struct RewardCase {
  bool rewardedInterstitial;
  Sdk::MaxRewardTiming timing;
  Sdk::MaxDelivery delivery;
  bool completed;
};

// Both rewarded formats decide completed or skipped at the hidden callback, from the reward seen by then, and the
// facade's event of the format follows at the next frame on the main thread.
TEST_F(ApplovinClientTest, RewardRuleDecidesAtHiddenAndEventsArriveNextFrameOnMain) {
  // A reward that comes after the hidden callback counts the same as none: AfterHidden and Never
  // both expect skipped, on either delivery.
  const RewardCase cases[] = {
      {false, Sdk::MaxRewardTiming::BeforeHidden, Sdk::MaxDelivery::Inline, true},
      {false, Sdk::MaxRewardTiming::BeforeHidden, Sdk::MaxDelivery::WorkerThread, true},
      {false, Sdk::MaxRewardTiming::AfterHidden, Sdk::MaxDelivery::Inline, false},
      {false, Sdk::MaxRewardTiming::AfterHidden, Sdk::MaxDelivery::WorkerThread, false},
      {false, Sdk::MaxRewardTiming::Never, Sdk::MaxDelivery::Inline, false},
      {false, Sdk::MaxRewardTiming::Never, Sdk::MaxDelivery::WorkerThread, false},
      {true, Sdk::MaxRewardTiming::BeforeHidden, Sdk::MaxDelivery::Inline, true},
      {true, Sdk::MaxRewardTiming::BeforeHidden, Sdk::MaxDelivery::WorkerThread, true},
      {true, Sdk::MaxRewardTiming::AfterHidden, Sdk::MaxDelivery::Inline, false},
      {true, Sdk::MaxRewardTiming::AfterHidden, Sdk::MaxDelivery::WorkerThread, false},
      {true, Sdk::MaxRewardTiming::Never, Sdk::MaxDelivery::Inline, false},
  };
  InitialisedClient();
  Outcomes rewarded;
  Outcomes rewardedInterstitial;
  Subscribe(rewarded);
  Subscribe(rewardedInterstitial, true);
  // No fill delay, so the worker cases do not spend time waiting for their loads.
  Sdk::MaxSdkTesting::SetFillDelaySeconds(0.0);
  for (const RewardCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.rewardedInterstitial ? "rewarded interstitial" : "rewarded") << " timing "
                                      << static_cast<int>(c.timing) << " delivery " << static_cast<int>(c.delivery));
    // Assigned in place, because the handlers subscribed before the loop refer to these two
    // objects.
    rewarded = Outcomes{};
    rewardedInterstitial = Outcomes{};
    Outcomes& out = c.rewardedInterstitial ? rewardedInterstitial : rewarded;
    const Outcomes& other = c.rewardedInterstitial ? rewarded : rewardedInterstitial;
    Sdk::MaxSdkTesting::SetDelivery(c.delivery);
    Sdk::MaxSdkTesting::SetOutcome(c.rewardedInterstitial ? "rinter-1" : "rewarded-1",
                                   Sdk::MaxScriptedOutcome{.reward = c.timing});
    if (c.rewardedInterstitial)
      Advertising::LoadRewardedInterstitialAd();
    else
      Advertising::LoadRewardedAd();
    // Joins up with the worker before the frame runs, so the readiness check below does not race
    // the load callback.
    Sdk::MaxSdkTesting::WaitForDeliveries();
    driver.Step(1);
    ASSERT_TRUE(c.rewardedInterstitial ? Advertising::IsRewardedInterstitialAdReady() : Advertising::IsRewardedAdReady());
    if (c.rewardedInterstitial)
      Advertising::ShowRewardedInterstitialAd();
    else
      Advertising::ShowRewardedAd();
    // Checked without waiting for deliveries: the mark has to be up once the show call returns,
    // even when callbacks come from a worker.
    EXPECT_TRUE(M::R::isShowingAd.load());
    Sdk::MaxSdkTesting::CloseFullScreenAd(true);
    Sdk::MaxSdkTesting::WaitForDeliveries();
    // The mark falls with the hidden callback, a frame ahead of the facade's event.
    EXPECT_FALSE(M::R::isShowingAd.load());
    EXPECT_EQ(out.completed + out.skipped, 0);  // not before the next frame
    driver.Step(1);
    EXPECT_EQ(out.completed, c.completed ? 1 : 0);
    EXPECT_EQ(out.skipped, c.completed ? 0 : 1);
    // With worker delivery this shows that the event was carried over to the main thread, which is
    // also why Outcomes can use plain ints.
    EXPECT_EQ(out.onMain, std::vector<bool>{true});
    EXPECT_EQ(other.completed + other.skipped, 0) << "the other rewarded format heard of it";
  }
}

TEST_F(ApplovinClientTest, NextRewardedAdStartsUnmarked) {
  InitialisedClient();
  Outcomes out;
  Subscribe(out);
  // No load call is needed: start-up already requested this ad and inline delivery filled it at
  // once.
  Advertising::ShowRewardedAd();
  Sdk::MaxSdkTesting::CloseFullScreenAd(true);
  driver.Step(1);
  ASSERT_EQ(out.completed, 1);
  // Reloaded after hidden; this one is closed early, without its reward.
  ASSERT_TRUE(Advertising::IsRewardedAdReady());
  Advertising::ShowRewardedAd();
  Sdk::MaxSdkTesting::CloseFullScreenAd(false);
  driver.Step(1);
  // Still 1 from the first ad. A reward flag carried over to the second show would give completed
  // 2 and skipped 0.
  EXPECT_EQ(out.completed, 1);
  EXPECT_EQ(out.skipped, 1);
}

// A failed display used to raise no completion and leave the on-screen mark set: the game waited for ever for
// its interstitial and app-open ads were refused afterwards.
TEST_F(ApplovinClientTest, FailedDisplayEndsAsCompletionAndClearsTheMark) {
  Sdk::MaxSdkTesting::SetOutcome("inter-1", Sdk::MaxScriptedOutcome{.display = false});
  Sdk::MaxSdkTesting::SetOutcome("rewarded-1", Sdk::MaxScriptedOutcome{.display = false});
  InitialisedClient();
  Outcomes out;
  Subscribe(out);
  int failedEvents = 0;
  // This is the client's own event, raised during the show call, so it is counted before any frame
  // is stepped.
  M::ApplovinAdClient::Instance()->OnInterstitialAdFaildToDisplay.Add([&] { ++failedEvents; });
  Advertising::ShowInterstitialAd();
  // Nothing was closed here; the failure itself has to take the mark down.
  EXPECT_FALSE(M::R::isShowingAd.load());
  EXPECT_EQ(failedEvents, 1);
  driver.Step(1);
  EXPECT_EQ(out.interstitials, 1);

  Advertising::ShowRewardedAd();
  driver.Step(1);
  EXPECT_EQ(out.skipped, 1);
  EXPECT_EQ(out.completed, 0);

  Advertising::LoadAppOpenAd();
  ASSERT_TRUE(Advertising::IsAppOpenAdReady());
  Advertising::ShowAppOpenAd();
  // A leftover mark would hold the app-open ad back and the count would be 0, so reaching the SDK
  // proves that both failures cleaned up.
  EXPECT_EQ(CallCount("ShowAppOpenAd open-1"), 1u);
}

// The SDK refuses a second full-screen ad while one is up. That refusal must not clear the mark the ad on screen
// set, or an app-open ad would be put on top of it; a show that failed on its own still clears the mark it set.
TEST_F(ApplovinClientTest, ShowRefusedWhileAnotherAdIsUpLeavesThatAdsMark) {
  InitialisedClient();
  Outcomes out;
  Subscribe(out);
  // Loaded up front so that the later count of 0 is due to the mark and not to a missing ad.
  Advertising::LoadAppOpenAd();
  Advertising::ShowInterstitialAd();
  ASSERT_EQ(Sdk::MaxSdkTesting::ShowingFullScreenAd(), "inter-1");

  int refused = 0;
  M::ApplovinAdClient::Instance()->OnRewardedAdFaildToDisplay.Add([&] { ++refused; });
  Advertising::ShowRewardedAd();
  EXPECT_EQ(refused, 1);
  EXPECT_TRUE(M::R::isShowingAd.load()) << "the interstitial is still on screen";
  driver.Step(1);
  EXPECT_EQ(out.skipped, 1) << "the refused rewarded ad ends as skipped";
  Advertising::ShowAppOpenAd();
  EXPECT_EQ(CallCount("ShowAppOpenAd open-1"), 0u);

  Sdk::MaxSdkTesting::CloseFullScreenAd();
  EXPECT_FALSE(M::R::isShowingAd.load());
  driver.Step(1);
  EXPECT_EQ(out.interstitials, 1);
  // The same loaded ad now goes through, as closing the interstitial released the mark.
  Advertising::ShowAppOpenAd();
  EXPECT_EQ(CallCount("ShowAppOpenAd open-1"), 1u);
}

// A banner shown while it is still loading is paid for when it appears, so its revenue is tracked.
TEST_F(ApplovinClientTest, BannerShownBeforeItLoadedRecordsItsRevenueWhenItLoads) {
  // Delivery and delay come before the client because it creates the banner at start-up. The 0.3 s
  // keeps the banner unfilled while ShowBannerAd() runs, so paid is still 0 just after it.
  Sdk::MaxSdkTesting::SetDelivery(Sdk::MaxDelivery::WorkerThread);
  Sdk::MaxSdkTesting::SetFillDelaySeconds(0.3);
  InitialisedClient();
  // Atomic because the event is raised as the delivery runs, with no frame step in between, and
  // that can be on the worker thread.
  std::atomic<int> paid{0};
  M::ApplovinAdClient::Instance()->OnBannerAdRevenuePaid.Add([&](const Sdk::MaxAdInfo&) { ++paid; });
  Advertising::ShowBannerAd();
  EXPECT_EQ(paid.load(), 0);
  Sdk::MaxSdkTesting::WaitForDeliveries();
  EXPECT_EQ(paid.load(), 1);
  EXPECT_EQ(Sdk::AttributionTesting::RecordedAdRevenue().size(), 1u);
}

// The unit ids and switches are read from the settings at each use, as the asset stands then.
TEST_F(ApplovinClientTest, SettingsAreReadAtEachUse) {
  // Started with "inter-1" on purpose: a client that kept the id from start-up would load that
  // unit instead of "inter-2" below.
  InitialisedClient();
  M::AdSettings::MaxSettings().interstitialAdUnit.androidId = "inter-2";
  M::AdSettings::MaxSettings().enableRequestAdAfterHidden = false;
  Sdk::MaxSdkTesting::ClearCallLog();
  Advertising::LoadInsterstitialAd();
  ASSERT_TRUE(Advertising::IsInterstitialAdReady());
  Advertising::ShowInterstitialAd();
  Sdk::MaxSdkTesting::CloseFullScreenAd();
  EXPECT_EQ(Sdk::MaxSdkTesting::CallLog(),
            (std::vector<std::string>{"LoadInterstitial inter-2", "ShowInterstitial inter-2"}))
      << "the new unit is used and, with the reload switched off, not reloaded after it closed";
}

TEST_F(ApplovinClientTest, AdaptiveBannerHeightFollowsTheScreenWidth) {
  EXPECT_EQ(Advertising::GetAdaptiveBannerHeight(), 0.0f) << "no height before the client is initialised";
  InitialisedClient();
  Engine::Screen::SetResolution(540, 960);
  const float narrow = Advertising::GetAdaptiveBannerHeight();
  // Compared with the SDK's answer for the same width, 540 and then 1080, so no height is fixed in
  // the test.
  EXPECT_EQ(narrow, Sdk::MaxSdk::GetAdaptiveBannerHeight(540.0f));
  Engine::Screen::SetResolution(1080, 1920);
  EXPECT_EQ(Advertising::GetAdaptiveBannerHeight(), Sdk::MaxSdk::GetAdaptiveBannerHeight(1080.0f));
  EXPECT_GT(Advertising::GetAdaptiveBannerHeight(), narrow);
  // The resolution is shared by the whole process, so it is put back for later tests. The checks
  // above are EXPECTs, which do not return early and skip this.
  Engine::Screen::ResetSettings();
}

TEST_F(ApplovinClientTest, BannerIsCreatedAgainAfterDestroy) {
  M::AdSettings::MaxSettings().bannerAdUnit.useAdaptiveBanner = true;
  InitialisedClient();
  Advertising::ShowBannerAd();
  EXPECT_TRUE(Sdk::MaxSdkTesting::IsBannerVisible());
  Advertising::DestroyBannerAd();
  EXPECT_FALSE(Sdk::MaxSdkTesting::IsBannerVisible());
  Sdk::MaxSdkTesting::ClearCallLog();
  // After a destroy, a show has to create the banner afresh and apply the adaptive parameter again
  // before showing it.
  Advertising::ShowBannerAd();
  const std::vector<std::string> expected = {"CreateBanner banner-1 BottomCenter",
                                             "SetBannerExtraParameter banner-1 adaptive_banner true",
                                             "ShowBanner banner-1"};
  EXPECT_EQ(Sdk::MaxSdkTesting::CallLog(), expected);
  Advertising::HideBannerAd();
  EXPECT_FALSE(Sdk::MaxSdkTesting::IsBannerVisible());
}

TEST_F(ApplovinClientTest, NoReloadAfterHiddenWhenSwitchedOff) {
  M::AdSettings::MaxSettings().enableRequestAdAfterHidden = false;
  InitialisedClient();
  Advertising::ShowInterstitialAd();
  // Cleared between show and close, so a load counted below could come from the close alone.
  Sdk::MaxSdkTesting::ClearCallLog();
  Sdk::MaxSdkTesting::CloseFullScreenAd();
  EXPECT_EQ(CallCount("LoadInterstitial inter-1"), 0u);
  EXPECT_FALSE(Advertising::IsInterstitialAdReady());
}

TEST_F(ApplovinClientTest, ConsentDialogOnlyInsideTheEea) {
  M::AdSettings::AdCommonSettings().enableGDPR = true;
  Sdk::MaxSdkTesting::SetConsentDialogApplies(true);
  Engine::DeviceRegion::SetOverride("US");
  InitialisedClient();
  EXPECT_FALSE(Sdk::MaxSdkTesting::ConsentDialogShown());
  // The client sets itself up once, so the second region needs a new start. Delivery and the
  // consent answer are set again after the SDK reset, while enableGDPR is expected to stay on from
  // above.
  M::ApplovinAdClient::ResetForTests();
  Advertising::ResetForTests();
  Sdk::MaxSdkTesting::Reset();
  Sdk::MaxSdkTesting::SetDelivery(Sdk::MaxDelivery::Inline);
  Sdk::MaxSdkTesting::SetConsentDialogApplies(true);
  Engine::DeviceRegion::SetOverride("GR");
  InitialisedClient();
  EXPECT_TRUE(Sdk::MaxSdkTesting::ConsentDialogShown());
  // Drops the override, which is static and would otherwise carry into later tests.
  Engine::DeviceRegion::SetOverride(std::nullopt);
}

}  // namespace
}  // namespace AdsTesting
