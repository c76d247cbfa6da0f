// The ad-client contract and its base: the network-independent guards (SDK present, client initialised, ad
// loaded) with their log texts, and the hand-over of completion events to the main thread.
#pragma once

#include <atomic>
#include <string>

#include "framework/services/ads/ad_types.h"
#include "platform/system/event.h"

namespace Zelvane::Monetization {

class IAdClient;
using AdClientEvent = System::Event<IAdClient*>;

// The contract every ad client fulfils; the six completion events carry the client itself.
class IAdClient {
public:
  virtual ~IAdClient() = default;

  virtual EAdNetwork Network() const = 0;
  virtual bool IsBannerAdSupported() const = 0;
  virtual bool IsInsterstitialAdSupport() const = 0;
  virtual bool IsRewardedAdSupport() const = 0;
  virtual bool IsRewardedInterstitialAdSupport() const = 0;
  virtual bool IsAppOpenAdSupport() const = 0;
  virtual bool IsSdkAvaiable() const = 0;
  virtual bool IsInitialized() const = 0;
  virtual void Initialize() = 0;
  virtual void RegisterAppStateChange() = 0;
  virtual void ShowBannerAd() = 0;
  virtual void HideBannerAd() = 0;
  virtual void DestroyBannerAd() = 0;
  virtual void LoadInterstitialAd() = 0;
  virtual bool IsInterstitialAdReady() = 0;
  virtual void ShowInterstitialAd() = 0;
  virtual void LoadRewardedAd() = 0;
  virtual bool IsRewardedAdReady() = 0;
  virtual void ShowRewardedAd() = 0;
  virtual void LoadRewardedInterstitialAd() = 0;
  virtual bool IsRewardedInterstitialAdReady() = 0;
  virtual void ShowRewardedInterstitialAd() = 0;
  virtual void LoadAppOpenAd() = 0;
  virtual bool IsAppOpenAdReady() = 0;
  virtual void ShowAppOpenAd() = 0;
  virtual void ShowConsentForm() = 0;
  virtual float GetAdaptiveBannerHeight() const = 0;

  AdClientEvent OnInterstitialAdCompleted;
  AdClientEvent OnRewardedAdSkipped;
  AdClientEvent OnRewardedAdCompleted;
  AdClientEvent OnRewardedInterstitialAdSkipped;
  AdClientEvent OnRewardedInterstitialAdCompleted;
  AdClientEvent OnAppOpenAdCompleted;
};

// Whether a full-screen ad of the live client is on screen (written on SDK threads, read on the main thread).
struct R {
  static inline std::atomic<bool> isShowingAd{false};
};

class AdClient : public IAdClient {
public:
  virtual std::string NoSdkMessage() const = 0;
  // Clients without a banner of adaptive height report none.
  float GetAdaptiveBannerHeight() const override { return 0.0f; }
  bool IsInitialized() const override { return isInitialized.load(); }
  // Logs the missing SDK, initialises once, or logs that it is initialised already.
  void Initialize() override;
  void RegisterAppStateChange() override {}
  // A None client answers false silently; otherwise logs "Please initialize the {0} client first." when asked.
  virtual bool CheckInitialize(bool logMessage);
  void ShowBannerAd() override;
  void ShowConsentForm() override {}

  void HideBannerAd() final;
  void DestroyBannerAd() final;
  void LoadInterstitialAd() final;
  bool IsInterstitialAdReady() final;
  void ShowInterstitialAd() final;
  void LoadRewardedAd() final;
  bool IsRewardedAdReady() final;
  void ShowRewardedAd() final;
  void LoadRewardedInterstitialAd() final;
  bool IsRewardedInterstitialAdReady() final;
  void ShowRewardedInterstitialAd() final;
  void LoadAppOpenAd() final;
  bool IsAppOpenAdReady() final;
  void ShowAppOpenAd() final;

  // Queue the raising of a completion event for the main thread; the event is read when the queued action runs.
  // Callable from any thread.
  virtual void InvokeInterstitialAdCompleted();
  virtual void InvokeRewardedAdSkipped();
  virtual void InvokeRewardedAdCompleted();
  virtual void InvokeRewardedInterstitialAdSkipped();
  virtual void InvokeRewardedInterstitialAdCompleted();
  virtual void InvokeAppOpenAdCompleted();

protected:
  virtual void InternalInit() = 0;
  virtual void InternalShowBannerAd() = 0;
  virtual void InternalHideBannerAd() = 0;
  virtual void InternalDestroyBannerAd() = 0;
  virtual void InternalLoadInterstitialAd() = 0;
  virtual void InternalShowInterstitialAd() = 0;
  virtual bool InternalIsInterstitialAdReady() = 0;
  virtual void InternalLoadRewardedAd() = 0;
  virtual void InternalShowRewardedAd() = 0;
  virtual bool InternalIsRewardedAdReady() = 0;
  virtual void InternalLoadRewardedInterstitialAd() {}
  virtual void InternalShowRewardedInterstitialAd() {}
  virtual bool InternalIsRewardedInterstitialAdReady() { return false; }
  virtual void InternalLoadAppOpenAd() {}
  virtual void InternalShowAppOpenAd() {}
  virtual bool InternalIsAppOpenAdReady() { return false; }

  // Clears the completion handlers and the initialised flag (test fixtures, through the clients' resets).
  void ResetClientState();

  std::atomic<bool> isInitialized{false};

private:
  std::string NameOfNetwork() const { return NetworkName(Network()); }
  void QueueRaise(AdClientEvent IAdClient::*event);
};

// The loader base of the empty clients: never ready, nothing to show, load or destroy.
template <class T>
class AdLoader {
public:
  virtual ~AdLoader() = default;
  T unit;
  virtual bool IsReady() { return false; }
  virtual void Show() {}
  virtual void Load() {}
  virtual void Destroy() {}
};

}  // namespace Zelvane::Monetization
