// The field tables of the ad settings asset and the unit helpers.
#include "framework/services/ads/ad_settings.h"

#include "platform/assets/scriptable_object.h"

namespace Zelvane::Monetization {

// The switch has no default, and a number outside the enumerators falls through to its decimal
// text: a cast from 7 gives "7".
std::string NetworkName(EAdNetwork network) {
  switch (network) {
    case EAdNetwork::None: return "None";
    case EAdNetwork::Admob: return "Admob";
    case EAdNetwork::Applovin: return "Applovin";
    case EAdNetwork::IronSource: return "IronSource";
  }
  return std::to_string(static_cast<int>(network));
}

// Top and Bottom map to the centred positions, and the four corners map to their namesakes.
Sdk::MaxBannerPosition ApplovinBannerUnit::ConvertPosition() const {
  switch (position) {
    case EBannerPosition::Top: return Sdk::MaxBannerPosition::TopCenter;
    case EBannerPosition::Bottom: return Sdk::MaxBannerPosition::BottomCenter;
    case EBannerPosition::TopLeft: return Sdk::MaxBannerPosition::TopLeft;
    case EBannerPosition::TopRight: return Sdk::MaxBannerPosition::TopRight;
    case EBannerPosition::BottomLeft: return Sdk::MaxBannerPosition::BottomLeft;
    case EBannerPosition::BottomRight: return Sdk::MaxBannerPosition::BottomRight;
  }
  // Reached only when position holds a number that matches no enumerator, for example 9 after a
  // cast.
  return Sdk::MaxBannerPosition::BottomCenter;
}

// Each entry ties a stored name to a member pointer. The compiler checks the pointer but not the
// string, so a misspelt or changed name still builds. Renaming a C++ member is harmless as long as
// its string stays the same; a new setting needs both the member and an entry here.
void DescribeFields(Engine::FieldTable<AdCommonSettings>& f) {
  f.Add("autoInit", &AdCommonSettings::autoInit)
      .Add("autoLoadingAd", &AdCommonSettings::autoLoadingAd)
      .Add("adCheckingInterval", &AdCommonSettings::adCheckingInterval)
      .Add("adLoadingInterval", &AdCommonSettings::adLoadingInterval)
      .Add("privacyPolicyUrl", &AdCommonSettings::privacyPolicyUrl)
      .Add("enableGDPR", &AdCommonSettings::enableGDPR)
      .Add("enableMultipleDex", &AdCommonSettings::enableMultipleDex)
      .Add("currentNetwork", &AdCommonSettings::currentNetwork);
}

// sdkKey is a plain string shared by both platforms, whereas the ad units are records whose ids
// and extra fields are listed by their own DescribeFields overloads in ad_types.h.
void DescribeFields(Engine::FieldTable<MaxSettings>& f) {
  f.Add("enable", &MaxSettings::enable)
      .Add("sdkKey", &MaxSettings::sdkKey)
      .Add("bannerAdUnit", &MaxSettings::bannerAdUnit)
      .Add("interstitialAdUnit", &MaxSettings::interstitialAdUnit)
      .Add("rewardedAdUnit", &MaxSettings::rewardedAdUnit)
      .Add("appOpenAdUnit", &MaxSettings::appOpenAdUnit)
      .Add("rewardedInterstitialAdUnit", &MaxSettings::rewardedInterstitialAdUnit)
      .Add("enableAgeRestrictedUser", &MaxSettings::enableAgeRestrictedUser)
      .Add("enableRequestAdAfterHidden", &MaxSettings::enableRequestAdAfterHidden)
      .Add("enableMaxAdReview", &MaxSettings::enableMaxAdReview);
}

// The adaptive-banner switch is a field of the settings here, while MaxSettings keeps its own
// inside the banner unit. The two are therefore stored at different depths.
void DescribeFields(Engine::FieldTable<AdmobSettings>& f) {
  f.Add("enable", &AdmobSettings::enable)
      .Add("devicesTest", &AdmobSettings::devicesTest)
      .Add("bannerAdUnit", &AdmobSettings::bannerAdUnit)
      .Add("interstitialAdUnit", &AdmobSettings::interstitialAdUnit)
      .Add("rewardedAdUnit", &AdmobSettings::rewardedAdUnit)
      .Add("rewardedInterstitialAdUnit", &AdmobSettings::rewardedInterstitialAdUnit)
      .Add("appOpenAdUnit", &AdmobSettings::appOpenAdUnit)
      .Add("enableTestMode", &AdmobSettings::enableTestMode)
      .Add("useAdaptiveBanner", &AdmobSettings::useAdaptiveBanner);
}

// appKey is an AppUnit and so holds one key per platform. The banner unit contributes only size
// and position, since its type has no ids.
void DescribeFields(Engine::FieldTable<IronSourceSettings>& f) {
  f.Add("enable", &IronSourceSettings::enable)
      .Add("appKey", &IronSourceSettings::appKey)
      .Add("useAdaptiveBanner", &IronSourceSettings::useAdaptiveBanner)
      .Add("bannerAdUnit", &IronSourceSettings::bannerAdUnit)
      .Add("appOpenAdUnit", &IronSourceSettings::appOpenAdUnit);
}

// The macro supplies the fields parameter used in the body. Only the top level is listed here;
// each nested record brings its own table through the DescribeFields overloads.
ZELVANE_SETTINGS_ASSET(AdSettings) {
  fields.Add("runtimeAutoInitialize", &AdSettings::runtimeAutoInitialize)
      .Add("adCommonSettings", &AdSettings::adCommonSettings)
      .Add("admobSettings", &AdSettings::admobSettings)
      .Add("maxSettings", &AdSettings::maxSettings)
      .Add("ironSourceSettings", &AdSettings::ironSourceSettings);
}

// This switch and CurrentNetwork are returned by value, while the four accessors between them
// return references into the shared instance. A caller that writes through such a reference
// changes what every later reader sees.
bool AdSettings::RuntimeAutoInitialize() { return Instance()->runtimeAutoInitialize; }
Monetization::AdCommonSettings& AdSettings::AdCommonSettings() { return Instance()->adCommonSettings; }
Monetization::AdmobSettings& AdSettings::AdmobSettings() { return Instance()->admobSettings; }
Monetization::MaxSettings& AdSettings::MaxSettings() { return Instance()->maxSettings; }
Monetization::IronSourceSettings& AdSettings::IronSourceSettings() { return Instance()->ironSourceSettings; }
// Read afresh on each call, so a SetCurrentNetwork on the shared settings shows at the next query.
EAdNetwork AdSettings::CurrentNetwork() { return Instance()->adCommonSettings.currentNetwork; }

void RegisterAdSettings() { ZELVANE_USE_SETTINGS_ASSET(AdSettings); }

}  // namespace Zelvane::Monetization
