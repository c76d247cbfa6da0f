// A clean ad layer per test: headless engine, in-memory preferences, the lifecycle object, a reset SDK stand-in
// with inline or worker delivery, and AppLovin settings with one unit per format.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/foundation/runtime/runtime_helper.h"
#include "framework/services/ads/ad_settings.h"
#include "framework/services/ads/advertising.h"
#include "framework/services/ads/applovin_ad_client.h"
#include "framework/services/ads/empty_clients.h"
#include "platform/assets/resources.h"
#include "platform/device/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/headless_driver.h"
#include "platform/engine/time.h"
#include "platform/log/log_capture.h"
#include "platform/prefs/player_prefs.h"
#include "platform/sdk/ads/max_sdk.h"
#include "platform/sdk/analytics/analytics.h"
#include "platform/sdk/attribution/attribution.h"

namespace AdsTesting {

namespace M = Zelvane::Monetization;

inline void ResetAdLayer() {
  Sdk::MaxSdkTesting::Reset();
  Zelvane::RuntimeHelper::ResetStaticState();
  M::ApplovinAdClient::ResetForTests();
  M::AdmobAdClient::ResetForTests();
  M::IronSourceAdClient::ResetForTests();
  M::Advertising::ResetForTests();
  M::R::isShowingAd.store(false);
}

class AdsFixture : public testing::Test {
protected:
  AdsFixture() {
    Engine::Debug::SetQuiet(true);
    Engine::PlayerPrefs::OpenInMemory();
    Engine::Application::SetIsMobilePlatform(true);
    Engine::Resources::ClearCache();
    ResetAdLayer();
    Sdk::MaxSdkTesting::SetDelivery(Sdk::MaxDelivery::Inline);
    Sdk::AttributionTesting::Reset();
    Sdk::AttributionTesting::SetWriteToFile(false);
    Sdk::AnalyticsTesting::Reset();
    Sdk::AnalyticsTesting::SetWriteToFile(false);
    UseApplovinSettings();
    helperObject = Engine::GameObject::Create("RuntimeHelper");
    helperObject->AddComponent<Zelvane::RuntimeHelper>();
  }

  ~AdsFixture() override {
    ResetAdLayer();
    Engine::Resources::ClearCache();
    Engine::Application::ResetSettings();
  }

  // Settings as the desktop game has them, with a unit id per format.
  static void UseApplovinSettings() {
    M::AdCommonSettings& common = M::AdSettings::AdCommonSettings();
    common = M::AdCommonSettings{};
    common.currentNetwork = M::EAdNetwork::Applovin;
    M::MaxSettings& max = M::AdSettings::MaxSettings();
    max = M::MaxSettings{};
    max.sdkKey = "test-key";
    max.bannerAdUnit.androidId = "banner-1";
    max.interstitialAdUnit.androidId = "inter-1";
    max.rewardedAdUnit.androidId = "rewarded-1";
    max.rewardedInterstitialAdUnit.androidId = "rinter-1";
    max.appOpenAdUnit.androidId = "open-1";
  }

  // Adds the facade to the lifecycle object; its start step (initialisation and first loop pass) runs next frame.
  M::Advertising* AddFacade() { return helperObject->AddComponent<M::Advertising>(); }

  // Initialises the facade and the AppLovin client without a component (no loop).
  M::ApplovinAdClient* InitialisedClient() {
    M::AdSettings::AdCommonSettings().autoLoadingAd = M::EAutoLoadingAd::None;
    M::Advertising::Initialize();
    return M::Advertising::ApplovinAdClient();
  }

  static size_t CallCount(const std::string& entry) {
    const std::vector<std::string> log = Sdk::MaxSdkTesting::CallLog();
    return static_cast<size_t>(std::count(log.begin(), log.end(), entry));
  }

  Engine::HeadlessDriver driver;
  Engine::LogCapture log;
  Engine::GameObject* helperObject = nullptr;
};

}  // namespace AdsTesting
