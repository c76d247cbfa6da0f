// The live client: start-up order, the reward rule, display failures, banner re-creation, reload after hidden.
#include "ads_fixture.h"

#include "platform/device/device_region.h"

namespace AdsTesting {
namespace {

using M::Advertising;

// Follows AppLovin ads from set-up to closing, mostly through the facade's static calls. A test
// scripts outcomes per unit id, shows an ad, closes it and then steps a frame, because the
// facade's completion events are raised there and not inside the SDK callback. The on-screen mark
// behaves differently: it changes as the callback is handled, so it is checked before the step.
// Settings and scripts that concern set-up or the first loads have to be in place before the
// client is initialised.
class ApplovinClientTest : public AdsFixture {
protected:
  // The thread list gets one entry per event of any kind, so its length also shows how many events
  // arrived.
  struct Outcomes {
    int completed = 0;
    int skipped = 0;
    int interstitials = 0;
    std::vector<bool> onMain;
  };

  // The handlers keep a reference to the caller's object, which must live as long as events can be
  // raised. Subscribing twice would count each event twice.
  void Subscribe(Outcomes& out) {
    Advertising::RewardedAdCompletedEvent.Add([&out](M::ERewardedAdNetwork network) {
      EXPECT_EQ(network, M::ERewardedAdNetwork::Applovin);
      ++out.completed;
      out.onMain.push_back(Engine::Debug::IsMainThread());
    });
    Advertising::RewardedAdSkippedEvent.Add([&out](M::ERewardedAdNetwork) {
      ++out.skipped;
      out.onMain.push_back(Engine::Debug::IsMainThread());
    });
    Advertising::InterstitialAdCompletedEvent.Add([&out](M::EInterstitialAdNetwork) {
      ++out.interstitials;
      out.onMain.push_back(Engine::Debug::IsMainThread());
    });
  }
};

TEST_F(ApplovinClientTest, InitialisationOrderAndFirstLoads) {
  // Changed before set-up, because the banner is created during it with this position and adaptive
  // flag.
  M::AdSettings::MaxSettings().bannerAdUnit.useAdaptiveBanner = true;
  M::AdSettings::MaxSettings().bannerAdUnit.position = M::EBannerPosition::TopLeft;
  InitialisedClient();
  // The whole call log is compared, so an additional call fails as well as a wrong order. App-open
  // is not among the first loads.
  const std::vector<std::string> expected = {
      "SetSdkKey", "InitializeSdk", "SetIsAgeRestrictedUser false", "CreateBanner banner-1 TopLeft",
      "SetBannerExtraParameter banner-1 adaptive_banner true", "LoadInterstitial inter-1",
      "LoadRewardedAd rewarded-1", "LoadRewardedInterstitialAd rinter-1"};
  EXPECT_EQ(Sdk::MaxSdkTesting::CallLog(), expected);
  EXPECT_EQ(Sdk::MaxSdkTesting::SdkKey(), "test-key");
  EXPECT_FALSE(log.Contains("Please initialize"));
  EXPECT_GT(Advertising::GetAdaptiveBannerHeight(), 0.0f);
}

// The timing says when the SDK grants the reward relative to the hidden callback. Where completed
// is false, a skip is expected instead.
struct RewardCase {
  Sdk::MaxRewardTiming timing;
  Sdk::MaxDelivery delivery;
  bool completed;
};

TEST_F(ApplovinClientTest, RewardRuleDecidesAtHiddenAndEventsArriveNextFrameOnMain) {
  // Each timing runs with both deliveries, since the thread must not change the result. A reward
  // that comes after hidden is too late and counts as a skip.
  const RewardCase cases[] = {
      {Sdk::MaxRewardTiming::BeforeHidden, Sdk::MaxDelivery::Inline, true},
      {Sdk::MaxRewardTiming::BeforeHidden, Sdk::MaxDelivery::WorkerThread, true},
      {Sdk::MaxRewardTiming::AfterHidden, Sdk::MaxDelivery::Inline, false},
      {Sdk::MaxRewardTiming::AfterHidden, Sdk::MaxDelivery::WorkerThread, false},
      {Sdk::MaxRewardTiming::Never, Sdk::MaxDelivery::Inline, false},
      {Sdk::MaxRewardTiming::Never, Sdk::MaxDelivery::WorkerThread, false},
  };
  // Set-up runs once, under the fixture's inline delivery, so its first loads are finished before
  // the loop changes the delivery.
  InitialisedClient();
  Outcomes out;
  Subscribe(out);
  Sdk::MaxSdkTesting::SetFillDelaySeconds(0.0);
  for (const RewardCase& c : cases) {
    // The counters are reset by assignment, because the handlers hold a reference to this very
    // object.
    out = Outcomes{};
    Sdk::MaxSdkTesting::SetDelivery(c.delivery);
    Sdk::MaxSdkTesting::SetOutcome("rewarded-1", Sdk::MaxScriptedOutcome{.reward = c.timing});
    Advertising::LoadRewardedAd();
    Sdk::MaxSdkTesting::WaitForDeliveries();
    driver.Step(1);
    ASSERT_TRUE(Advertising::IsRewardedAdReady());
    Advertising::ShowRewardedAd();
    EXPECT_TRUE(M::R::isShowingAd.load());
    // Closing with true lets the reward be granted, so the rows that end in a skip do so through
    // their scripted timing alone.
    Sdk::MaxSdkTesting::CloseFullScreenAd(true);
    // With worker delivery the hidden callback runs on another thread, so the mark may be read
    // only after this wait.
    Sdk::MaxSdkTesting::WaitForDeliveries();
    EXPECT_FALSE(M::R::isShowingAd.load());
    EXPECT_EQ(out.completed + out.skipped, 0);  // not before the next frame
    driver.Step(1);
    EXPECT_EQ(out.completed, c.completed ? 1 : 0);
    EXPECT_EQ(out.skipped, c.completed ? 0 : 1);
    // One true entry means that exactly one event arrived, and on the main thread.
    EXPECT_EQ(out.onMain, std::vector<bool>{true});
  }
}

TEST_F(ApplovinClientTest, NextRewardedAdStartsUnmarked) {
  InitialisedClient();
  Outcomes out;
  Subscribe(out);
  // No load is needed here: set-up has already filled the rewarded ad.
  Advertising::ShowRewardedAd();
  Sdk::MaxSdkTesting::CloseFullScreenAd(true);
  driver.Step(1);
  ASSERT_EQ(out.completed, 1);
  // Reloaded after hidden; this one is closed early, without its reward.
  ASSERT_TRUE(Advertising::IsRewardedAdReady());
  Advertising::ShowRewardedAd();
  Sdk::MaxSdkTesting::CloseFullScreenAd(false);
  driver.Step(1);
  // If the first ad's reward mark were carried over, the second close would give 2 completed and 0
  // skipped.
  EXPECT_EQ(out.completed, 1);
  EXPECT_EQ(out.skipped, 1);
}

// A failed display used to raise no completion and leave the on-screen mark set: the game waited for ever for
// its interstitial and app-open ads were refused afterwards.
TEST_F(ApplovinClientTest, FailedDisplayEndsAsCompletionAndClearsTheMark) {
  // Only the display is scripted to fail. The ads still load, so the shows get past the readiness
  // check and reach the SDK.
  Sdk::MaxSdkTesting::SetOutcome("inter-1", Sdk::MaxScriptedOutcome{.display = false});
  Sdk::MaxSdkTesting::SetOutcome("rewarded-1", Sdk::MaxScriptedOutcome{.display = false});
  InitialisedClient();
  Outcomes out;
  Subscribe(out);
  int failedEvents = 0;
  M::ApplovinAdClient::Instance()->OnInterstitialAdFaildToDisplay.Add([&] { ++failedEvents; });
  Advertising::ShowInterstitialAd();
  // Inline delivery reports the failure inside the show call, so the mark and the client's own
  // event are checked at once, while the facade's completion needs a frame.
  EXPECT_FALSE(M::R::isShowingAd.load());
  EXPECT_EQ(failedEvents, 1);
  driver.Step(1);
  EXPECT_EQ(out.interstitials, 1);

  Advertising::ShowRewardedAd();
  driver.Step(1);
  // A rewarded ad that could not be displayed ends as a skip, so no reward is given for it.
  EXPECT_EQ(out.skipped, 1);
  EXPECT_EQ(out.completed, 0);

  // An app-open ad does not show while the on-screen mark is set, so its show call proves that
  // both failures above cleared the mark.
  Advertising::LoadAppOpenAd();
  ASSERT_TRUE(Advertising::IsAppOpenAdReady());
  Advertising::ShowAppOpenAd();
  EXPECT_EQ(CallCount("ShowAppOpenAd open-1"), 1u);
}

TEST_F(ApplovinClientTest, BannerIsCreatedAgainAfterDestroy) {
  M::AdSettings::MaxSettings().bannerAdUnit.useAdaptiveBanner = true;
  InitialisedClient();
  Advertising::ShowBannerAd();
  EXPECT_TRUE(Sdk::MaxSdkTesting::IsBannerVisible());
  Advertising::DestroyBannerAd();
  EXPECT_FALSE(Sdk::MaxSdkTesting::IsBannerVisible());
  // Removes the banner creation made at set-up, so the list below holds just what the second show
  // causes. It has to create the banner and set its parameter again before showing it.
  Sdk::MaxSdkTesting::ClearCallLog();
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
  // Cleared between show and close, so the load made at set-up is not mistaken for a reload.
  Sdk::MaxSdkTesting::ClearCallLog();
  Sdk::MaxSdkTesting::CloseFullScreenAd();
  EXPECT_EQ(CallCount("LoadInterstitial inter-1"), 0u);
  // The shown ad is used up, so without a reload the format is no longer ready.
  EXPECT_FALSE(Advertising::IsInterstitialAdReady());
}

TEST_F(ApplovinClientTest, ConsentDialogOnlyInsideTheEea) {
  M::AdSettings::AdCommonSettings().enableGDPR = true;
  Sdk::MaxSdkTesting::SetConsentDialogApplies(true);
  Engine::DeviceRegion::SetOverride("US");
  InitialisedClient();
  EXPECT_FALSE(Sdk::MaxSdkTesting::ConsentDialogShown());
  // Initialising again would not repeat a finished set-up, so client, facade and SDK are reset
  // before the second region is tried.
  M::ApplovinAdClient::ResetForTests();
  Advertising::ResetForTests();
  Sdk::MaxSdkTesting::Reset();
  // Chosen again after the SDK reset, in the same order as in the fixture.
  Sdk::MaxSdkTesting::SetDelivery(Sdk::MaxDelivery::Inline);
  Sdk::MaxSdkTesting::SetConsentDialogApplies(true);
  Engine::DeviceRegion::SetOverride("GR");
  InitialisedClient();
  EXPECT_TRUE(Sdk::MaxSdkTesting::ConsentDialogShown());
  // Removes the override, so that later tests do not run with the Greek region.
  Engine::DeviceRegion::SetOverride(std::nullopt);
}

}  // namespace
}  // namespace AdsTesting
