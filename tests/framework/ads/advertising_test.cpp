// The facade: set-up on first use, the loading loop on game and real time, modes, networks, app open, mobile test.
#include "ads_fixture.h"

#include <functional>
#include <string>
#include <vector>

#include "framework/foundation/storage/storage.h"
#include "platform/engine/component.h"

namespace AdsTesting {
namespace {

using M::Advertising;

// Writes down the application notifications it hears, as any game component would hear them.
class AppEventsRecorder : public Engine::MonoBehaviour {
public:
  std::vector<std::string>* heard = nullptr;
  void OnApplicationFocus(bool hasFocus) override { heard->push_back(hasFocus ? "focus" : "focus lost"); }
  void OnApplicationPause(bool paused) override { heard->push_back(paused ? "paused" : "resumed"); }
};

class AdvertisingTest : public AdsFixture {
protected:
  static constexpr double kFrame = 0.25;  // keeps scaled and real frame time equal (no per-frame clamp)

  // Steps until the real time since start-up reaches the given second.
  void StepUntil(double seconds) {
    while (Engine::Time::realtimeSinceStartup() < seconds - 1e-6) driver.Step(1, kFrame);
  }
};

TEST_F(AdvertisingTest, UnloadedFormatIsRequestedEverySixteenSecondsAndNotWhileTimeStands) {
  Sdk::MaxSdkTesting::SetOutcome("inter-1", Sdk::MaxScriptedOutcome{.fill = false});
  Zelvane::Storage::SetBool(Advertising::APP_OPEN_ADS_KEY, false);
  AddFacade();
  driver.Step(1, kFrame);  // start step: initialise, create the client, first pass
  ASSERT_TRUE(Advertising::IsInitialized());
  EXPECT_EQ(Advertising::AutoLoadingAdMode(), M::EAutoLoadingAd::All);
  const double start = Engine::Time::realtimeSinceStartup();
  // The client's own first load and the loop's first request.
  EXPECT_EQ(CallCount("LoadInterstitial inter-1"), 2u);
  Sdk::MaxSdkTesting::ClearCallLog();

  StepUntil(start + 15.75);  // the pass at +8 is skipped (8 < 15)
  EXPECT_EQ(CallCount("LoadInterstitial inter-1"), 0u);
  StepUntil(start + 16.25);  // the pass at +16 requests
  EXPECT_EQ(CallCount("LoadInterstitial inter-1"), 1u);
  StepUntil(start + 32.25);
  EXPECT_EQ(CallCount("LoadInterstitial inter-1"), 2u);

  // Game time stands still: no pass, however much real time goes by.
  Engine::Time::SetTimeScale(0.0f);
  StepUntil(start + 100.0);
  EXPECT_EQ(CallCount("LoadInterstitial inter-1"), 2u);
  Engine::Time::SetTimeScale(1.0f);
  driver.Step(40, kFrame);  // 10 s of game time: the pass due 8 s after the last one requests again
  EXPECT_EQ(CallCount("LoadInterstitial inter-1"), 3u);
  // App-open ads are never requested while switched off.
  EXPECT_EQ(CallCount("LoadAppOpenAd open-1"), 0u);
  EXPECT_FALSE(Advertising::IsAppOpenAdReady());
}

TEST_F(AdvertisingTest, LoopStartsOnlyForAllAndSameModeDoesNotRestart) {
  M::AdSettings::AdCommonSettings().autoLoadingAd = M::EAutoLoadingAd::None;
  Sdk::MaxSdkTesting::SetOutcome("inter-1", Sdk::MaxScriptedOutcome{.fill = false});
  AddFacade();
  driver.Step(1, kFrame);
  ASSERT_TRUE(Advertising::IsInitialized());
  driver.Step(80, kFrame);
  // No client was asked for: no loop, nothing loaded.
  EXPECT_EQ(CallCount("LoadInterstitial inter-1"), 0u);

  Advertising::SetAutoLoadingAdMode(M::EAutoLoadingAd::All);  // immediate pass: sets up the client, requests
  const size_t afterStart = CallCount("LoadInterstitial inter-1");
  EXPECT_EQ(afterStart, 2u);
  Advertising::SetAutoLoadingAdMode(M::EAutoLoadingAd::All);
  EXPECT_EQ(CallCount("LoadInterstitial inter-1"), afterStart);

  // A change to the settings asset is applied at the next frame.
  M::AdSettings::AdCommonSettings().autoLoadingAd = M::EAutoLoadingAd::None;
  driver.Step(1, kFrame);
  EXPECT_EQ(Advertising::AutoLoadingAdMode(), M::EAutoLoadingAd::None);
  driver.Step(200, kFrame);
  EXPECT_EQ(CallCount("LoadInterstitial inter-1"), afterStart);
}

TEST_F(AdvertisingTest, ClientPropertiesNeedInitialisationAndSetUpOnce) {
  EXPECT_EQ(Advertising::ApplovinAdClient(), nullptr);
  EXPECT_EQ(log.Count(Engine::LogType::Error, "You need to initialize the advertising to use"), 1u);
  EXPECT_FALSE(Advertising::IsInterstitialAdReady());
  EXPECT_EQ(log.Count(Engine::LogType::Error, "You need to initialize the advertising to use"), 2u);

  M::AdSettings::AdCommonSettings().currentNetwork = M::EAdNetwork::Admob;
  M::ApplovinAdClient* client = InitialisedClient();
  ASSERT_NE(client, nullptr);  // set up even though another network is current
  EXPECT_TRUE(client->IsInitialized());
  EXPECT_EQ(Advertising::ApplovinAdClient(), client);
  EXPECT_EQ(CallCount("InitializeSdk"), 1u);
  EXPECT_EQ(client->OnInterstitialAdCompleted.Count(), 1u);
}

TEST_F(AdvertisingTest, SetCurrentNetworkReadsTrimmedTextInAnyCase) {
  const std::pair<const char*, M::EAdNetwork> cases[] = {
      {" AppLovin ", M::EAdNetwork::Applovin}, {"APPLOVIN", M::EAdNetwork::Applovin},
      {"IronSource", M::EAdNetwork::IronSource}, {"none", M::EAdNetwork::None},
      {"", M::EAdNetwork::Admob}, {"foo", M::EAdNetwork::Admob}, {"\tadmob\n", M::EAdNetwork::Admob}};
  for (const auto& [text, expected] : cases) {
    Advertising::SetCurrentNetwork(std::string(text));
    EXPECT_EQ(M::AdSettings::CurrentNetwork(), expected) << "'" << text << "'";
  }
  Advertising::SetCurrentNetwork(M::EAdNetwork::IronSource);
  EXPECT_EQ(M::AdSettings::CurrentNetwork(), M::EAdNetwork::IronSource);
}

TEST_F(AdvertisingTest, OffMobileOnlyRewardedShowsReachTheClient) {
  InitialisedClient();
  ASSERT_TRUE(M::ApplovinAdClient::Instance()->IsInterstitialAdReady());
  Engine::Application::SetIsMobilePlatform(false);
  Sdk::MaxSdkTesting::ClearCallLog();
  EXPECT_FALSE(Advertising::IsInterstitialAdReady());
  EXPECT_FALSE(Advertising::IsRewardedAdReady());
  Advertising::ShowInterstitialAd();
  Advertising::ShowBannerAd();
  Advertising::LoadAppOpenAd();
  Advertising::ShowConsentFrom();
  EXPECT_TRUE(Sdk::MaxSdkTesting::CallLog().empty());
  Advertising::ShowRewardedAd();
  EXPECT_EQ(CallCount("ShowRewardedAd rewarded-1"), 1u);
}

TEST_F(AdvertisingTest, AppOpenFollowsItsSwitchAndResumeShowsIt) {
  AddFacade();
  M::AdSettings::AdCommonSettings().autoLoadingAd = M::EAutoLoadingAd::None;
  driver.Step(1);
  Advertising::TurnOffAppOpenAds();
  EXPECT_TRUE(Advertising::IsAppOpenRemoved());
  Advertising::LoadAppOpenAd();
  EXPECT_EQ(CallCount("LoadAppOpenAd open-1"), 0u);
  Advertising::TurnOnAppOpenAds();
  Advertising::LoadAppOpenAd();
  ASSERT_TRUE(Advertising::IsAppOpenAdReady());
  Advertising::TurnOffAppOpenAds();
  EXPECT_FALSE(Advertising::IsAppOpenAdReady());  // loaded, but switched off
  Advertising::TurnOnAppOpenAds();

  M::R::isShowingAd.store(true);  // another full-screen ad is up: no app-open on top of it
  Engine::FrameLoop::SendPause(false);
  EXPECT_EQ(CallCount("ShowAppOpenAd open-1"), 0u);
  M::R::isShowingAd.store(false);
  Engine::FrameLoop::SendPause(false);
  EXPECT_EQ(CallCount("ShowAppOpenAd open-1"), 1u);
}

// A resume while the game is still loading (before the facade's start step) asks for an app-open ad like any
// other resume; the facade is not initialised yet, so the ask shows nothing and logs its error.
TEST_F(AdvertisingTest, ResumeBeforeInitialisationShowsNothingAndLogsTheError) {
  AddFacade();
  ASSERT_FALSE(Advertising::IsInitialized());
  Engine::FrameLoop::SendPause(true);
  Engine::FrameLoop::SendPause(false);
  EXPECT_EQ(CallCount("ShowAppOpenAd open-1"), 0u);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "You need to initialize the advertising to use"));
}

TEST_F(AdvertisingTest, SecondFacadeDestroysItself) {
  Advertising* first = AddFacade();
  Advertising* second = helperObject->AddComponent<Advertising>();
  EXPECT_EQ(Advertising::Instance(), first);
  EXPECT_FALSE(Engine::Object::IsAlive(second));
}

}  // namespace
}  // namespace AdsTesting
