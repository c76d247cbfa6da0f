// ApplovinAdClient: the live ad client over the mediation SDK, for all five formats, with its format loaders
// that receive the SDK's callbacks (on the SDK's threads) and raise the client's per-format events.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "framework/services/ads/ad_client.h"
#include "framework/services/ads/ad_settings.h"
#include "platform/sdk/ads/max_sdk.h"

namespace Zelvane::Monetization {

// Declared ahead because the loaders below hold a pointer to the client, which needs only the
// name; the full class can then come last and own them.
class ApplovinAdClient;

using AdInfoEvent = System::Event<const Sdk::MaxAdInfo&>;
using RewardEvent = System::Event<const Sdk::MaxReward&>;
using PlainEvent = System::Event<>;

// Each loader subscribes to its format's SDK callbacks when made and unsubscribes when destroyed.
class ApplovinBannerLoader {
public:
  explicit ApplovinBannerLoader(ApplovinAdClient* client);
  ~ApplovinBannerLoader();
  void Initialized();
  // Not owned. The client owns its loaders through unique_ptr, so a loader must not be used after
  // the client is gone.
  ApplovinAdClient* _client;

private:
  void OnLoaded(const std::string&, const Sdk::MaxAdInfo&);
  void OnLoadFailed(const std::string&, const Sdk::MaxErrorInfo&);
  void OnClicked(const std::string&, const Sdk::MaxAdInfo&);
  void OnExpanded(const std::string&, const Sdk::MaxAdInfo&);
  void OnCollapsed(const std::string&, const Sdk::MaxAdInfo&);
  void OnRevenuePaid(const std::string&, const Sdk::MaxAdInfo& info);
};

// The four full-screen loaders share one shape; the format decides the events raised and the hidden reaction.
class ApplovinFullScreenLoader {
public:
  // Each subclass fixes its value in its constructor, and kind_ keeps it for the loader's whole
  // life, so one set of handlers can serve four formats.
  enum class Kind { Interstitial, Rewarded, RewardedInterstitial, AppOpen };
  ApplovinFullScreenLoader(ApplovinAdClient* client, Kind kind);
  // Virtual so that deleting a loader through a pointer to this base also runs the subclass
  // destructor.
  virtual ~ApplovinFullScreenLoader();
  void Initialized();
  ApplovinAdClient* _client;

private:
  Sdk::MaxFullScreenCallbacks& Callbacks() const;
  void OnLoaded(const std::string&, const Sdk::MaxAdInfo&);
  void OnLoadFailed(const std::string&, const Sdk::MaxErrorInfo&);
  void OnClicked(const std::string&, const Sdk::MaxAdInfo&);
  void OnRevenuePaid(const std::string&, const Sdk::MaxAdInfo& info);
  void OnDisplayed(const std::string&, const Sdk::MaxAdInfo&);
  void OnDisplayFailed(const std::string&, const Sdk::MaxErrorInfo&, const Sdk::MaxAdInfo&);
  void OnHidden(const std::string&, const Sdk::MaxAdInfo&);
  void OnReceivedReward(const std::string&, const Sdk::MaxReward& reward, const Sdk::MaxAdInfo&);
  friend class ApplovinAdClient;
  Kind kind_;
  // The on-screen mark was set by this format's last show (not by another ad already up).
  std::atomic<bool> markSetByShow_{false};
};

// The subclasses add nothing but their Kind. Having separate types keeps the client's loader
// members from being assigned to one another by mistake.
class ApplovinInterstitialLoader : public ApplovinFullScreenLoader {
public:
  explicit ApplovinInterstitialLoader(ApplovinAdClient* client) : ApplovinFullScreenLoader(client, Kind::Interstitial) {}
};
class ApplovinRewardedLoader : public ApplovinFullScreenLoader {
public:
  explicit ApplovinRewardedLoader(ApplovinAdClient* client) : ApplovinFullScreenLoader(client, Kind::Rewarded) {}
};
class ApplovinRewardedInterstitialLoader : public ApplovinFullScreenLoader {
public:
  explicit ApplovinRewardedInterstitialLoader(ApplovinAdClient* client)
      : ApplovinFullScreenLoader(client, Kind::RewardedInterstitial) {}
};
class ApplovinAppOpenLoader : public ApplovinFullScreenLoader {
public:
  explicit ApplovinAppOpenLoader(ApplovinAdClient* client) : ApplovinFullScreenLoader(client, Kind::AppOpen) {}
};

// Declares a public event together with the method that raises it. For example,
// ZELVANE_PLAIN_EVENT(OnBannerAdLoaded) yields the event OnBannerAdLoaded and the method
// InvokeOnBannerAdLoaded(). Both macros are undefined after the class, so they don't leak into
// files that include this header.
#define ZELVANE_PLAIN_EVENT(Name) \
  PlainEvent Name;                \
  void Invoke##Name() { Name.Invoke(); }
// Same pattern with the ad info handed on by reference; a handler that wants to keep the info
// after the call should take its own copy.
#define ZELVANE_INFO_EVENT(Name) \
  AdInfoEvent Name;              \
  void Invoke##Name(const Sdk::MaxAdInfo& info) { Name.Invoke(info); }

class ApplovinAdClient : public AdClient {
public:
  static constexpr const char* NO_SDK_MESSAGE = "SDK missing. Please import applovin max plugin.";
  static ApplovinAdClient* Instance();

  EAdNetwork Network() const override { return EAdNetwork::Applovin; }
  bool IsBannerAdSupported() const override { return true; }
  // The spelling has to match the virtual method in AdClient; because of `override`, renaming it
  // on one side alone fails to compile.
  bool IsInsterstitialAdSupport() const override { return true; }
  bool IsRewardedAdSupport() const override { return true; }
  bool IsRewardedInterstitialAdSupport() const override { return true; }
  bool IsAppOpenAdSupport() const override { return true; }
  bool IsSdkAvaiable() const override { return true; }
  std::string NoSdkMessage() const override { return NO_SDK_MESSAGE; }
  // Shows the SDK's consent dialog when the device's region lies in the EEA.
  void ShowConsentForm() override;
  // The generated InvokeOnAppOpenAdHidden does nothing but raise its event, so app-open completion
  // has a method of its own. It takes the shared base type, so a full-screen loader can pass
  // itself, and a subclass of the client can replace the reaction.
  virtual void InternalAppOpenAdCompleted(ApplovinFullScreenLoader& loader);

  // Banner
  ZELVANE_PLAIN_EVENT(OnBannerAdLoaded)
  ZELVANE_PLAIN_EVENT(OnBannerAdFaildToLoad)
  ZELVANE_PLAIN_EVENT(OnBannerAdClicked)
  ZELVANE_PLAIN_EVENT(OnBannerAdExpanded)
  ZELVANE_PLAIN_EVENT(OnBannerAdCollapsed)
  ZELVANE_INFO_EVENT(OnBannerAdRevenuePaid)
  // Interstitial
  ZELVANE_PLAIN_EVENT(OnInterstitialAdClicked)
  ZELVANE_PLAIN_EVENT(OnInterstitialAdLoaded)
  ZELVANE_PLAIN_EVENT(OnInterstitialAdFaildToLoad)
  ZELVANE_PLAIN_EVENT(OnInterstitialAdFaildToDisplay)
  ZELVANE_PLAIN_EVENT(OnInterstitialAdDisplay)
  PlainEvent OnInterstitialAdHidden;
  // Declared by hand instead of by macro, which leaves its body free to do more than raise the
  // event. Mind the name: there is no "On" after Invoke, unlike the generated methods.
  void InvokeInterstitialAdHidden();
  ZELVANE_INFO_EVENT(OnInterstitialAdRevenuePaid)
  // Rewarded
  ZELVANE_PLAIN_EVENT(OnRewardedAdClicked)
  ZELVANE_PLAIN_EVENT(OnRewardedAdLoaded)
  ZELVANE_PLAIN_EVENT(OnRewardedAdFaildToLoad)
  ZELVANE_PLAIN_EVENT(OnRewardedAdFaildToDisplay)
  ZELVANE_PLAIN_EVENT(OnRewardedAdDisplay)
  PlainEvent OnRewardedAdHidden;
  void InvokeRewardedAdHidden();
  ZELVANE_INFO_EVENT(OnRewardedAdRevenuePaid)
  RewardEvent OnRewardedAdReceivedReward;
  // Written out because the macros cover only events with no argument or with ad info, not ones
  // with a reward.
  void InvokeRewardedAdReceivedReward(const Sdk::MaxReward& reward);
  // Rewarded interstitial
  ZELVANE_PLAIN_EVENT(OnRewardedInterstitialAdClicked)
  ZELVANE_PLAIN_EVENT(OnRewardedInterstitialAdLoaded)
  ZELVANE_PLAIN_EVENT(OnRewardedInterstitialAdFaildToLoad)
  ZELVANE_PLAIN_EVENT(OnRewardedInterstitialAdFaildToDisplay)
  ZELVANE_PLAIN_EVENT(OnRewardedInterstitialAdDisplay)
  PlainEvent OnRewardedInterstitialAdHidden;
  void InvokeRewardedInterstitialAdHidden();
  ZELVANE_INFO_EVENT(OnRewardedInterstitialAdRevenuePaid)
  RewardEvent OnRewardedInterstitialAdReceivedReward;
  void InvokeRewardedInterstitialAdReceivedReward(const Sdk::MaxReward& reward);
  // App open
  ZELVANE_PLAIN_EVENT(OnAppOpenAdClicked)
  ZELVANE_PLAIN_EVENT(OnAppOpenAdLoaded)
  ZELVANE_PLAIN_EVENT(OnAppOpenAdFaildToLoaded)
  ZELVANE_PLAIN_EVENT(OnAppOpenAdFaildToDisplay)
  ZELVANE_PLAIN_EVENT(OnAppOpenAdDisplay)
  ZELVANE_PLAIN_EVENT(OnAppOpenAdHidden)
  ZELVANE_INFO_EVENT(OnAppOpenAdPaid)

  // The AppLovin settings, read from the settings asset at each use on the main thread. The SDK's callbacks run
  // on its own threads, where the asset (an engine object) must not be touched: there the client uses what the
  // main thread read last.
  MaxSettings Settings();
  // The SDK's adaptive banner height for the screen's width now.
  float GetAdaptiveBannerHeight() const override;

  // Drops loaders, marks, events and the initialised flag (test fixtures).
  static void ResetForTests();

protected:
  void InternalInit() override;
  void InternalShowBannerAd() override;
  void InternalHideBannerAd() override;
  void InternalDestroyBannerAd() override;
  void InternalLoadInterstitialAd() override;
  void InternalShowInterstitialAd() override;
  bool InternalIsInterstitialAdReady() override;
  void InternalLoadRewardedAd() override;
  void InternalShowRewardedAd() override;
  bool InternalIsRewardedAdReady() override;
  void InternalLoadRewardedInterstitialAd() override;
  void InternalShowRewardedInterstitialAd() override;
  bool InternalIsRewardedInterstitialAdReady() override;
  void InternalLoadAppOpenAd() override;
  void InternalShowAppOpenAd() override;
  bool InternalIsAppOpenAdReady() override;

private:
  // Friendship is not inherited: code in ApplovinFullScreenLoader itself can reach the private
  // members below, but code added to one of its four subclasses cannot.
  friend class ApplovinBannerLoader;
  friend class ApplovinFullScreenLoader;

  void OnSdkInitializedEvent(const Sdk::MaxSdkConfiguration& configuration);
  void CreateBanner();

  std::unique_ptr<ApplovinBannerLoader> _banner;
  std::unique_ptr<ApplovinInterstitialLoader> _interstitial;
  std::unique_ptr<ApplovinRewardedLoader> _rewarded;
  std::unique_ptr<ApplovinRewardedInterstitialLoader> _rewardedInterstitial;
  std::unique_ptr<ApplovinAppOpenLoader> _appOpen;
  std::atomic<bool> _isBannerDestroyed{false};
  std::atomic<bool> _isRewardedCompleted{false};
  std::atomic<bool> _isRewardedInterstitialCompleted{false};
  // Marks the screen as covered for a show of this loader's format, remembering whether this show set the mark.
  void MarkShowing(ApplovinFullScreenLoader* loader);
  std::mutex settingsLock_;
  MaxSettings settings_;  // the last read, under settingsLock_
};

#undef ZELVANE_PLAIN_EVENT
#undef ZELVANE_INFO_EVENT

}  // namespace Zelvane::Monetization
