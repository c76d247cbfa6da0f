// AdSettings: the ad layer's settings asset ("AdSettings" among the resources): start-up switches, the current
// network, automatic loading and, per network, the SDK key and ad-unit ids. Run-time writes stay in memory.
#pragma once

#include <string>
#include <vector>

#include "framework/foundation/runtime/scriptable_settings.h"
#include "framework/services/ads/ad_types.h"

namespace Zelvane::Monetization {

// The members are public so that the field table can take pointers to them. The getters and
// setters only read and store; they add no checks and trigger nothing.
struct AdCommonSettings {
  bool autoInit = true;
  EAutoLoadingAd autoLoadingAd = EAutoLoadingAd::All;
  // The range belongs to the editor. SetAdCheckingInterval stores whatever it is given, so a
  // run-time value of 1 stays 1.
  float adCheckingInterval = 8.0f;   // seconds between two passes of the loading loop (5..100 in the editor)
  // As with the checking interval, the setter does not clamp to the range.
  float adLoadingInterval = 15.0f;   // least real seconds between two load requests of one format (5..100)
  std::string privacyPolicyUrl;
  bool enableGDPR = false;
  bool enableMultipleDex = false;    // build option; nothing reads it at run time
  // Chosen independently of the enable flags: in default settings Admob is current while
  // AdmobSettings, MaxSettings and IronSourceSettings all have enable set to false.
  EAdNetwork currentNetwork = EAdNetwork::Admob;

  bool AutoInit() const { return autoInit; }
  void SetAutoInit(bool value) { autoInit = value; }
  float AdCheckingInterval() const { return adCheckingInterval; }
  void SetAdCheckingInterval(float value) { adCheckingInterval = value; }
  float AdLoadingInterval() const { return adLoadingInterval; }
  void SetAdLoadingInterval(float value) { adLoadingInterval = value; }
  EAutoLoadingAd AutoLoadingAd() const { return autoLoadingAd; }
  void SetAutoLoadingAd(EAutoLoadingAd value) { autoLoadingAd = value; }
  bool EnableGDPR() const { return enableGDPR; }
  void SetEnableGDPR(bool value) { enableGDPR = value; }
  EAdNetwork CurrentNetwork() const { return currentNetwork; }
  void SetCurrentNetwork(EAdNetwork value) { currentNetwork = value; }
  const std::string& PrivacyPolicyUrl() const { return privacyPolicyUrl; }
  bool EnableMultipleDex() const { return enableMultipleDex; }
};

// The getters hand out const references to the members, so a caller must copy what it wants to
// keep beyond the life of these settings or across a later write to them.
struct MaxSettings {
  bool enable = false;
  std::string sdkKey;
  // Carries its own useAdaptiveBanner flag, unlike the Admob and IronSource banner units, whose
  // flag sits in the surrounding settings.
  ApplovinBannerUnit bannerAdUnit;
  ApplovinInterstitialUnit interstitialAdUnit;
  ApplovinRewardedUnit rewardedAdUnit;
  ApplovinAppOpenUnit appOpenAdUnit;
  ApplovinRewardedInterstitialUnit rewardedInterstitialAdUnit;
  bool enableAgeRestrictedUser = false;
  // The one switch in this struct that starts on.
  bool enableRequestAdAfterHidden = true;
  bool enableMaxAdReview = false;

  bool Enable() const { return enable; }
  const std::string& SdkKey() const { return sdkKey; }
  const ApplovinBannerUnit& BannerAdUnit() const { return bannerAdUnit; }
  const ApplovinInterstitialUnit& InterstitialAdUnit() const { return interstitialAdUnit; }
  const ApplovinRewardedUnit& RewardedAdUnit() const { return rewardedAdUnit; }
  const ApplovinAppOpenUnit& AppOpenAdUnit() const { return appOpenAdUnit; }
  const ApplovinRewardedInterstitialUnit& RewardedInterstitialAdUnit() const { return rewardedInterstitialAdUnit; }
  bool EnableAgeRestrictedUser() const { return enableAgeRestrictedUser; }
  bool EnableRequestAdAfterHidden() const { return enableRequestAdAfterHidden; }
  bool EnableMaxAdReview() const { return enableMaxAdReview; }
};

// Holds one unit per ad format, each of an Admob-specific type. The banner unit adds a size and
// the app-open unit an orientation to the ids that all of them carry.
struct AdmobSettings {
  bool enable = false;
  std::vector<std::string> devicesTest;
  AdmobBannerUnit bannerAdUnit;
  AdmobIntestitialUnit interstitialAdUnit;
  AdmobRewardedUnit rewardedAdUnit;
  AdmobRewardedInterstitialUnit rewardedInterstitialAdUnit;
  AdmobAppOpenUnit appOpenAdUnit;
  bool enableTestMode = false;
  // Kept beside the banner unit's size rather than inside the unit, so code that needs both must
  // read the settings as well as the unit.
  bool useAdaptiveBanner = false;

  bool Enable() const { return enable; }
  const std::vector<std::string>& DevicesTest() const { return devicesTest; }
  bool EnableTestMode() const { return enableTestMode; }
  bool UseAdaptiveBanner() const { return useAdaptiveBanner; }
  const AdmobBannerUnit& BannerAdUnit() const { return bannerAdUnit; }
  const AdmobIntestitialUnit& InterstitialAdUnit() const { return interstitialAdUnit; }
  const AdmobRewardedUnit& RewardedAdUnit() const { return rewardedAdUnit; }
  const AdmobRewardedInterstitialUnit& RewardedInterstitialAdUnit() const { return rewardedInterstitialAdUnit; }
  const AdmobAppOpenUnit& AppOpenAdUnit() const { return appOpenAdUnit; }
};

// Has units only for the banner and app-open formats. The banner unit carries layout but no id,
// which leaves appKey and appOpenAdUnit as the only members with platform ids.
struct IronSourceSettings {
  bool enable = false;
  AppUnit appKey;
  bool useAdaptiveBanner = false;
  IronSourceBannerUnit bannerAdUnit;
  // Has no getter, so it is reached through the public member.
  IronSourceAppOpenUnit appOpenAdUnit;

  bool Enable() const { return enable; }
  const IronSourceBannerUnit& BannerAdUnit() const { return bannerAdUnit; }
  const AppUnit& AppKey() const { return appKey; }
  bool UseAdaptiveBanner() const { return useAdaptiveBanner; }
};

// These overloads live in the namespace of the settings structs, so argument-dependent lookup can
// find them from templates in Engine through the FieldTable argument. Moving them to another
// namespace would break that lookup.
void DescribeFields(Engine::FieldTable<AdCommonSettings>& fields);
void DescribeFields(Engine::FieldTable<MaxSettings>& fields);
void DescribeFields(Engine::FieldTable<AdmobSettings>& fields);
void DescribeFields(Engine::FieldTable<IronSourceSettings>& fields);

// The lower-case members are the stored data, and the static functions of similar name reach them
// through the single instance. Inside the class those functions hide the structs of the same name,
// which is why the types are written with the Monetization qualifier.
class AdSettings : public ScriptableSettings<AdSettings> {
public:
  bool runtimeAutoInitialize = true;
  Monetization::AdCommonSettings adCommonSettings;
  Monetization::AdmobSettings admobSettings;
  Monetization::MaxSettings maxSettings;
  Monetization::IronSourceSettings ironSourceSettings;

  // Each accessor goes through Instance (a missing asset becomes a blank one, with its warning, once).
  static bool RuntimeAutoInitialize();
  // Returns a mutable reference, so its setters act on the shared instance. Storing the result in
  // a plain auto variable makes a copy, and writes to that copy are lost to other readers.
  static Monetization::AdCommonSettings& AdCommonSettings();
  static Monetization::AdmobSettings& AdmobSettings();
  static Monetization::MaxSettings& MaxSettings();
  static Monetization::IronSourceSettings& IronSourceSettings();
  // Shortcut for the currentNetwork field inside adCommonSettings; there is no separate copy to
  // keep in step.
  static EAdNetwork CurrentNetwork();
};

// Registers the ad layer's settings asset type (idempotent); the framework start-up calls it before first use.
void RegisterAdSettings();

}  // namespace Zelvane::Monetization
