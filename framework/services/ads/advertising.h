// Advertising: the one entry point through which the game uses ads. A component on the lifecycle object whose
// state, operations and events are static: it picks the current network's client, sets clients up on first use,
// relays their completion events (on the main thread), keeps the full-screen formats loaded by a loop, and shows
// an app-open ad when the application comes back from pause.
#pragma once

#include <string>

#include "framework/services/ads/ad_client.h"
#include "framework/services/ads/ad_types.h"
#include "platform/async/routine.h"
#include "platform/engine/component.h"
#include "platform/system/event.h"

namespace Zelvane::Monetization {

class AdmobAdClient;
class ApplovinAdClient;
class IronSourceAdClient;

class Advertising : public Engine::MonoBehaviour {
public:
  static constexpr const char* APP_OPEN_ADS_KEY = "flag_app_open_ads";
  static constexpr float DEFAULT_TIMESTAMP = -1000.0f;

  static inline System::Event<EInterstitialAdNetwork> InterstitialAdCompletedEvent;
  static inline System::Event<ERewardedAdNetwork> RewardedAdCompletedEvent;
  static inline System::Event<ERewardedAdNetwork> RewardedAdSkippedEvent;
  static inline System::Event<ERewardedInterstitialAdNetwork> RewardedInterstitialAdCompletedEvent;
  static inline System::Event<ERewardedInterstitialAdNetwork> RewardedInterstitialAdSkippedEvent;
  static inline System::Event<EAppOpenAdNetwork> AppOpenAdCompletedEvent;

  // The first live facade component, or null.
  static Advertising* Instance();

  // Marks the facade initialised, then applies the settings' automatic-loading mode.
  static void Initialize();
  static bool IsInitialized();
  static EAutoLoadingAd AutoLoadingAdMode();
  // Applies a loading mode: stops the running loop; All starts a new one with an immediate pass.
  static void SetAutoLoadingAdMode(EAutoLoadingAd value);
  // "none", "admob", "applovin", "ironsource" (trimmed, any case); any other text selects Admob.
  static void SetCurrentNetwork(const std::string& name);
  static void SetCurrentNetwork(EAdNetwork network);

  // The network's client, subscribed and initialised on first use; null (with an error line) while the facade
  // is not initialised.
  static Monetization::AdmobAdClient* AdmobAdClient();
  static Monetization::ApplovinAdClient* ApplovinAdClient();
  static Monetization::IronSourceAdClient* IronSourceAdClient();

  static void TurnOnAppOpenAds();
  static void TurnOffAppOpenAds();
  static bool IsAppOpenRemoved();

  // Format operations on the current network's client, and on a given client.
  static bool IsInterstitialAdReady();
  static bool IsInterstitialAdReady(IAdClient* client);
  static void LoadInsterstitialAd();
  static void LoadInterstitialAd(IAdClient* client);
  static void ShowInterstitialAd();
  static void ShowInterstitialAd(IAdClient* client);
  static bool IsRewardedAdReady();
  static bool IsRewardedAdReady(IAdClient* client);
  static void LoadRewardedAd();
  static void LoadRewardedAd(IAdClient* client);
  static void ShowRewardedAd();
  static void ShowRewardedAd(IAdClient* client);
  static bool IsRewardedInterstitialAdReady();
  static bool IsRewardedInterstitialAdReady(IAdClient* client);
  static void LoadRewardedInterstitialAd();
  static void LoadRewardedInterstitialAd(IAdClient* client);
  static void ShowRewardedInterstitialAd();
  static void ShowRewardedInterstitialAd(IAdClient* client);
  static bool IsAppOpenAdReady();
  static bool IsAppOpenAdReady(IAdClient* client);
  static void LoadAppOpenAd();
  static void LoadAppOpenAd(IAdClient* client);
  static void ShowAppOpenAd();
  static void ShowAppOpenAd(IAdClient* client);
  static void ShowBannerAd();
  static void ShowBannerAd(IAdClient* client);
  static void HideBannerAd();
  static void HideBannerAd(IAdClient* client);
  static void DestroyBannerAd();
  static void DestroyBannerAd(IAdClient* client);
  static void ShowConsentFrom();
  static void ShowConsentForm(IAdClient* client);
  static float GetAdaptiveBannerHeight();

  // Forgets the instance, clients, events, stamps and mode (test fixtures).
  static void ResetForTests();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

private:
  static IAdClient* GetClient(EAdNetwork network);
  static IAdClient* SetupClient(EAdNetwork network);
  static IAdClient* GetClientAlreadySetup(EAdNetwork network);
  static void SetupEvent(IAdClient* client);
  static Engine::Routine IeAutoLoadAll(float delay);
  static void StartLoop(Advertising* owner);
  static void AutoLoadInterstitialAd();
  static void AutoLoadRewardedAd();
  static void AutoLoadRewardedInterstitialAd();
  static void AutoLoadAppOpenAd();

  static void OnInterstitialAdCompleted(IAdClient* client);
  static void OnRewardedAdCompleted(IAdClient* client);
  static void OnRewardedAdSkipped(IAdClient* client);
  static void OnRewardedInterstitialAdCompleted(IAdClient* client);
  static void OnRewardedInterstitialAdSkipped(IAdClient* client);
  static void OnAppOpenAdCompleted(IAdClient* client);
};

}  // namespace Zelvane::Monetization
