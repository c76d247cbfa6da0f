// The clients without a working SDK here: AdMob and IronSource only report their missing SDK, None does nothing.
#pragma once

#include <memory>

#include "framework/services/ads/ad_client.h"

namespace Zelvane::Monetization {

// Load, Show and Destroy, which the client calls, are inherited from AdLoader; only Hide is added
// here.
class AdmobBannerLoader : public AdLoader<AdUnit> {
public:
  void Hide() {}
};
// These four add no members. They exist as distinct types, so each format has its own accessor
// type while AdLoader supplies Load, Show and IsReady.
class AdmobInterstitialLoader : public AdLoader<AdUnit> {};
class AdmobRewardedLoader : public AdLoader<AdUnit> {};
class AdmobRewardedInterstitialLoader : public AdLoader<AdUnit> {};
class AdmobAppOpenLoader : public AdLoader<AdUnit> {};

// Forwards requests to one loader per format and passes loader outcomes back to the AdClient
// events through the public Completed and Skipped hooks.
class AdmobAdClient : public AdClient {
public:
  static constexpr const char* NO_SDK_MESSAGE = "SDK missing. Please import the AdMob (Google Mobile Ads) plugin.";
  static AdmobAdClient* Instance();

  EAdNetwork Network() const override { return EAdNetwork::Admob; }
  bool IsBannerAdSupported() const override { return true; }
  bool IsInsterstitialAdSupport() const override { return true; }
  bool IsRewardedAdSupport() const override { return true; }
  bool IsRewardedInterstitialAdSupport() const override { return true; }
  bool IsAppOpenAdSupport() const override { return true; }
  // Independent of the support flags above: the five formats count as supported although the SDK
  // is reported absent, so a true support flag alone doesn't mean that an ad can be served.
  bool IsSdkAvaiable() const override { return false; }
  std::string NoSdkMessage() const override { return NO_SDK_MESSAGE; }

  // The accessors return references to members, so what they return lives exactly as long as the
  // client.
  AdmobBannerLoader& Banner() { return banner_; }
  AdmobInterstitialLoader& Interstitial() { return interstitial_; }
  AdmobRewardedLoader& Rewarded() { return rewarded_; }
  AdmobRewardedInterstitialLoader& RewardedInterstitial() { return rewardedInterstitial_; }
  AdmobAppOpenLoader& AppOpen() { return appOpen_; }

  // The hooks ignore which loader reports and only raise the matching AdClient event. They are
  // virtual, so a subclass can make use of the loader argument. Subclasses must copy the spelling
  // exactly, including "Rewared" in two of the names.
  virtual void InternalInterstitialCompleted(AdLoader<AdUnit>&) { InvokeInterstitialAdCompleted(); }
  // Only the two rewarded formats tell skipped from completed; interstitial and app-open ads have
  // just a completed hook.
  virtual void InternalRewardSkipped(AdLoader<AdUnit>&) { InvokeRewardedAdSkipped(); }
  virtual void InternalRewaredCompleted(AdLoader<AdUnit>&) { InvokeRewardedAdCompleted(); }
  virtual void InternalRewardedInterstitialSkipped(AdLoader<AdUnit>&) { InvokeRewardedInterstitialAdSkipped(); }
  virtual void InternalRewaredInterstitialCompleted(AdLoader<AdUnit>&) { InvokeRewardedInterstitialAdCompleted(); }
  virtual void InternalAppOpenCompleted(AdLoader<AdUnit>&) { InvokeAppOpenAdCompleted(); }

  static void ResetForTests();

protected:
  // Nothing to build, since the loaders are members. Unlike the IronSource version, this doesn't
  // set isInitialized.
  void InternalInit() override {}
  void InternalShowBannerAd() override {
    // Showing a banner starts with a load every time, so callers need no separate load call. The
    // full-screen formats keep Load and Show as two requests, with a readiness check available
    // between them.
    banner_.Load();
    banner_.Show();
  }
  void InternalHideBannerAd() override {}
  void InternalDestroyBannerAd() override { banner_.Destroy(); }
  void InternalLoadInterstitialAd() override { interstitial_.Load(); }
  void InternalShowInterstitialAd() override { interstitial_.Show(); }
  bool InternalIsInterstitialAdReady() override { return interstitial_.IsReady(); }
  void InternalLoadRewardedAd() override { rewarded_.Load(); }
  void InternalShowRewardedAd() override { rewarded_.Show(); }
  bool InternalIsRewardedAdReady() override { return rewarded_.IsReady(); }
  void InternalLoadRewardedInterstitialAd() override { rewardedInterstitial_.Load(); }
  void InternalShowRewardedInterstitialAd() override { rewardedInterstitial_.Show(); }
  bool InternalIsRewardedInterstitialAdReady() override { return rewardedInterstitial_.IsReady(); }
  void InternalLoadAppOpenAd() override { appOpen_.Load(); }
  void InternalShowAppOpenAd() override { appOpen_.Show(); }
  bool InternalIsAppOpenAdReady() override { return appOpen_.IsReady(); }

private:
  // Held by value, so they exist from construction on and the overrides above need no null check,
  // even before InternalInit.
  AdmobBannerLoader banner_;
  AdmobInterstitialLoader interstitial_;
  AdmobRewardedLoader rewarded_;
  AdmobRewardedInterstitialLoader rewardedInterstitial_;
  AdmobAppOpenLoader appOpen_;
};

// Needed because the loader records below store a pointer to the client before its class is
// defined.
class IronSourceAdClient;

// Plain records holding the client; nothing to subscribe without the SDK.
struct IronSourceBannerLoader {
  // Stores the pointer without owning it; the client owns the record, not the reverse.
  explicit IronSourceBannerLoader(IronSourceAdClient* client) : _client(client) {}
  void Initialized() {}
  IronSourceAdClient* _client;
};
struct IronSourceInterstitialLoader {
  explicit IronSourceInterstitialLoader(IronSourceAdClient* client) : _client(client) {}
  void Initialized() {}
  IronSourceAdClient* _client;
};
struct IronSourceRewardedLoader {
  explicit IronSourceRewardedLoader(IronSourceAdClient* client) : _client(client) {}
  void Initialized() {}
  IronSourceAdClient* _client;
};
// Built on AdLoader, unlike the three plain records above, so it inherits the loading interface
// and adds only the client pointer.
class IronSourceAppOpenLoader : public AdLoader<AdUnit> {
public:
  explicit IronSourceAppOpenLoader(IronSourceAdClient* client) : _client(client) {}
  IronSourceAdClient* _client;
};

// Load and show requests do nothing and readiness is always false, so a caller that checks
// readiness before showing never goes on to show an ad.
class IronSourceAdClient : public AdClient {
public:
  static constexpr const char* NO_SDK_MESSAGE = "SDK missing. Please import IronSource plugin.";
  static IronSourceAdClient* Instance();

  EAdNetwork Network() const override { return EAdNetwork::IronSource; }
  bool IsBannerAdSupported() const override { return true; }
  bool IsInsterstitialAdSupport() const override { return true; }
  bool IsRewardedAdSupport() const override { return true; }
  // False here and for app-open ads, and accordingly this class has no Internal overrides for
  // those two formats; AdClient's own versions apply.
  bool IsRewardedInterstitialAdSupport() const override { return false; }
  bool IsAppOpenAdSupport() const override { return false; }
  bool IsSdkAvaiable() const override { return false; }
  std::string NoSdkMessage() const override { return NO_SDK_MESSAGE; }

  static void ResetForTests();

protected:
  // Makes the three loaders first and sets isInitialized last, so the flag is not raised before
  // they exist. A second call replaces the loaders and deletes the old ones, so pointers to them
  // must not be kept. The flag says only that this ran, not that an SDK is present.
  void InternalInit() override;
  void InternalShowBannerAd() override {}
  void InternalHideBannerAd() override {}
  void InternalDestroyBannerAd() override {}
  void InternalLoadInterstitialAd() override {}
  void InternalShowInterstitialAd() override {}
  bool InternalIsInterstitialAdReady() override { return false; }
  void InternalLoadRewardedAd() override {}
  void InternalShowRewardedAd() override {}
  bool InternalIsRewardedAdReady() override { return false; }

private:
  // Null until InternalInit has run.
  std::unique_ptr<IronSourceBannerLoader> _banner;
  std::unique_ptr<IronSourceInterstitialLoader> _interstitial;
  std::unique_ptr<IronSourceRewardedLoader> _rewarded;
  // InternalInit makes no app-open loader, so this is still null afterwards, in line with
  // IsAppOpenAdSupport returning false.
  std::unique_ptr<IronSourceAppOpenLoader> _appOpen;
};

// Lets calling code hold a real client when no network is chosen, so requests can be made without
// a special case for a missing one.
class NoneAdClient : public AdClient {
public:
  static NoneAdClient* Instance();

  EAdNetwork Network() const override { return EAdNetwork::None; }
  bool IsBannerAdSupported() const override { return false; }
  bool IsInsterstitialAdSupport() const override { return false; }
  bool IsRewardedAdSupport() const override { return false; }
  bool IsRewardedInterstitialAdSupport() const override { return false; }
  bool IsAppOpenAdSupport() const override { return false; }
  // True although there is no SDK behind it: this client needs none, so none should be reported as
  // missing.
  bool IsSdkAvaiable() const override { return true; }
  std::string NoSdkMessage() const override { return ""; }

protected:
  void InternalInit() override {}
  void InternalShowBannerAd() override {}
  void InternalHideBannerAd() override {}
  void InternalDestroyBannerAd() override {}
  void InternalLoadInterstitialAd() override {}
  void InternalShowInterstitialAd() override {}
  bool InternalIsInterstitialAdReady() override { return false; }
  void InternalLoadRewardedAd() override {}
  void InternalShowRewardedAd() override {}
  bool InternalIsRewardedAdReady() override { return false; }
};

}  // namespace Zelvane::Monetization
