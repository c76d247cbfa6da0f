// Enumerations and ad-unit records of the ad layer.
#pragma once

#include <functional>
#include <string>

#include "platform/assets/field_codec.h"
#include "platform/assets/field_table.h"
#include "platform/sdk/ads/max_sdk.h"

namespace Zelvane::Monetization {

// The order gives the numbers None 0, Admob 1, Applovin 2 and IronSource 3. The per-format network
// enumerations below use the same numbers for the networks they list, so inserting a network in
// the middle of one would break that match.
enum class EAdNetwork { None, Admob, Applovin, IronSource };
enum class EBannerAdNetwork { None, Admob, Applovin, IronSource };
enum class EInterstitialAdNetwork { None, Admob, Applovin, IronSource };
enum class ERewardedAdNetwork { None, Admob, Applovin, IronSource };
// Ends at Applovin, as does EAppOpenAdNetwork, so the number 3 that means IronSource in EAdNetwork
// has no enumerator in either.
enum class ERewardedInterstitialAdNetwork { None, Admob, Applovin };
enum class EAppOpenAdNetwork { None, Admob, Applovin };
enum class EAutoLoadingAd { None, All };
enum class EBannerPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };
enum class EBannerSize { Banner, LargeBanner, MediumRectangle, FullBanner, Leaderboard, SmartBanner };
// Has the same members in the same order as AdmobAdType, but they are separate scoped types and
// convert only by an explicit cast.
enum class AdType { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };
enum class AdmobAdType { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };
enum class EAdapterStatus { NotInstall, Installed, Upgrade };
// The values carry the sign of the comparison: A against B is -1 when A is the older version.
enum class EVersionComparisonResult { Lesser = -1, Equal = 0, Greater = 1 };
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

// The tables pair each enumerator with its text. They cover the five enumerations that occur as
// fields of the settings asset; a new enumerator in one of those needs an entry here too, because
// the table does not follow the enum by itself.
ZELVANE_ENUM(EAdNetwork, {"None", EAdNetwork::None}, {"Admob", EAdNetwork::Admob},
             {"Applovin", EAdNetwork::Applovin}, {"IronSource", EAdNetwork::IronSource})
ZELVANE_ENUM(EAutoLoadingAd, {"None", EAutoLoadingAd::None}, {"All", EAutoLoadingAd::All})
ZELVANE_ENUM(EBannerPosition, {"Top", EBannerPosition::Top}, {"Bottom", EBannerPosition::Bottom},
             {"TopLeft", EBannerPosition::TopLeft}, {"TopRight", EBannerPosition::TopRight},
             {"BottomLeft", EBannerPosition::BottomLeft}, {"BottomRight", EBannerPosition::BottomRight})
ZELVANE_ENUM(EBannerSize, {"Banner", EBannerSize::Banner}, {"LargeBanner", EBannerSize::LargeBanner},
             {"MediumRectangle", EBannerSize::MediumRectangle}, {"FullBanner", EBannerSize::FullBanner},
             {"Leaderboard", EBannerSize::Leaderboard}, {"SmartBanner", EBannerSize::SmartBanner})
ZELVANE_ENUM(ScreenOrientation, {"Portrait", ScreenOrientation::Portrait},
             {"PortraitUpsideDown", ScreenOrientation::PortraitUpsideDown},
             {"LandscapeLeft", ScreenOrientation::LandscapeLeft}, {"LandscapeRight", ScreenOrientation::LandscapeRight},
             {"AutoRotation", ScreenOrientation::AutoRotation})

// The value's name as log lines show it ("Applovin").
std::string NetworkName(EAdNetwork network);

// An ad unit: one id per platform; the system is built for Android, so Id is the Android id.
struct AdUnit {
  std::string androidId;
  std::string iOSId;

  AdUnit() = default;
  // The iOS id comes first in the parameters although androidId is the first member, so
  // AdUnit("a", "b") has Id "b". Both are strings, and the compiler cannot notice a swap.
  AdUnit(std::string iOSId_, std::string androidId_) : androidId(std::move(androidId_)), iOSId(std::move(iOSId_)) {}
  virtual ~AdUnit() = default;
  // Declaring the destructor and the copy operations suppresses the implicit moves, so moving an
  // AdUnit copies its strings.
  AdUnit(const AdUnit&) = default;
  AdUnit& operator=(const AdUnit&) = default;

  // Calls the virtual AndroidId rather than reading the member, so an override of AndroidId also
  // changes Id, ToString, equality and the hash.
  virtual const std::string& Id() const { return AndroidId(); }
  virtual const std::string& IosId() const { return iOSId; }
  virtual const std::string& AndroidId() const { return androidId; }
  std::string ToString() const { return Id(); }
  // Units are equal when their ids are (ordinal).
  friend bool operator==(const AdUnit& a, const AdUnit& b) { return a.Id() == b.Id(); }
};

// Equality is inherited from AdUnit and ignores position: two banner units with the same id are
// equal even if one is Top and the other Bottom.
struct BannerAdUnit : AdUnit {
  using AdUnit::AdUnit;
  EBannerPosition position = EBannerPosition::Bottom;
};
// Adds no data. The separate type per format keeps, for example, a rewarded unit from being passed
// where an interstitial unit is expected.
struct InterstitialAdUnit : AdUnit { using AdUnit::AdUnit; };
struct RewardedAdUnit : AdUnit { using AdUnit::AdUnit; };
struct RewardedInterstitialAdUnit : AdUnit { using AdUnit::AdUnit; };
struct AppOpenAdUnit : AdUnit { using AdUnit::AdUnit; };
// Uses the id pair for an application key rather than for an ad placement, as in
// IronSourceSettings::appKey.
struct AppUnit : AdUnit { using AdUnit::AdUnit; };

struct ApplovinBannerUnit : BannerAdUnit {
  using BannerAdUnit::BannerAdUnit;
  bool useAdaptiveBanner = false;
  // The SDK's banner position for `position` (bottom centre for any other value).
  Sdk::MaxBannerPosition ConvertPosition() const;
};
// The network-specific types, even the empty ones, give each stored unit its own DescribeFields
// overload, so one network's unit can gain fields without affecting another's.
struct ApplovinInterstitialUnit : InterstitialAdUnit { using InterstitialAdUnit::InterstitialAdUnit; };
struct ApplovinRewardedUnit : RewardedAdUnit { using RewardedAdUnit::RewardedAdUnit; };
struct ApplovinRewardedInterstitialUnit : RewardedInterstitialAdUnit {
  using RewardedInterstitialAdUnit::RewardedInterstitialAdUnit;
};
struct ApplovinAppOpenUnit : AppOpenAdUnit { using AppOpenAdUnit::AppOpenAdUnit; };

struct AdmobBannerUnit : BannerAdUnit {
  using BannerAdUnit::BannerAdUnit;
  EBannerSize size = EBannerSize::Banner;
};
struct AdmobIntestitialUnit : InterstitialAdUnit { using InterstitialAdUnit::InterstitialAdUnit; };
struct AdmobRewardedUnit : RewardedAdUnit { using RewardedAdUnit::RewardedAdUnit; };
struct AdmobRewardedInterstitialUnit : RewardedInterstitialAdUnit {
  using RewardedInterstitialAdUnit::RewardedInterstitialAdUnit;
};
struct AdmobAppOpenUnit : AppOpenAdUnit {
  using AppOpenAdUnit::AppOpenAdUnit;
  ScreenOrientation orientation = ScreenOrientation::Portrait;
};
struct IronSourceAppOpenUnit : AppOpenAdUnit {
  using AppOpenAdUnit::AppOpenAdUnit;
  ScreenOrientation orientation = ScreenOrientation::Portrait;
};
// Does not derive from AdUnit: it has no id, equality or hash, and DescribeUnitIds rejects it
// through its constraint.
struct IronSourceBannerUnit {
  EBannerSize size = EBannerSize::Banner;
  EBannerPosition position = EBannerPosition::Bottom;
};

// Field tables for the settings asset (members named as stored).
template <class U>
  requires std::is_base_of_v<AdUnit, U>
void DescribeUnitIds(Engine::FieldTable<U>& fields) {
  // The pointers are to members of AdUnit, which apply to any U because the constraint requires U
  // to derive from it. Derived units thus share one spelling of the two stored names.
  fields.Add("androidId", &AdUnit::androidId).Add("iOSId", &AdUnit::iOSId);
}
// FieldTable of a derived unit does not convert to FieldTable of its base, so each concrete unit
// needs its own overload even when it has only the ids to list.
inline void DescribeFields(Engine::FieldTable<AppUnit>& f) { DescribeUnitIds(f); }
inline void DescribeFields(Engine::FieldTable<ApplovinBannerUnit>& f) {
  DescribeUnitIds(f);
  f.Add("position", &BannerAdUnit::position).Add("useAdaptiveBanner", &ApplovinBannerUnit::useAdaptiveBanner);
}
inline void DescribeFields(Engine::FieldTable<ApplovinInterstitialUnit>& f) { DescribeUnitIds(f); }
inline void DescribeFields(Engine::FieldTable<ApplovinRewardedUnit>& f) { DescribeUnitIds(f); }
inline void DescribeFields(Engine::FieldTable<ApplovinRewardedInterstitialUnit>& f) { DescribeUnitIds(f); }
inline void DescribeFields(Engine::FieldTable<ApplovinAppOpenUnit>& f) { DescribeUnitIds(f); }
// position comes from the shared banner base and size from the Admob unit itself; both are stored
// at the same level as the ids.
inline void DescribeFields(Engine::FieldTable<AdmobBannerUnit>& f) {
  DescribeUnitIds(f);
  f.Add("position", &BannerAdUnit::position).Add("size", &AdmobBannerUnit::size);
}
inline void DescribeFields(Engine::FieldTable<AdmobIntestitialUnit>& f) { DescribeUnitIds(f); }
inline void DescribeFields(Engine::FieldTable<AdmobRewardedUnit>& f) { DescribeUnitIds(f); }
inline void DescribeFields(Engine::FieldTable<AdmobRewardedInterstitialUnit>& f) { DescribeUnitIds(f); }
inline void DescribeFields(Engine::FieldTable<AdmobAppOpenUnit>& f) {
  DescribeUnitIds(f);
  f.Add("orientation", &AdmobAppOpenUnit::orientation);
}
inline void DescribeFields(Engine::FieldTable<IronSourceAppOpenUnit>& f) {
  DescribeUnitIds(f);
  f.Add("orientation", &IronSourceAppOpenUnit::orientation);
}
// Lists only layout, without the DescribeUnitIds call the other units make.
inline void DescribeFields(Engine::FieldTable<IronSourceBannerUnit>& f) {
  f.Add("size", &IronSourceBannerUnit::size).Add("position", &IronSourceBannerUnit::position);
}

}  // namespace Zelvane::Monetization

// Hashes the same Id that operator== compares, so equal units get equal hashes; a change to one
// must be made to the other. The specialisation covers AdUnit alone, and an unordered container
// keyed by a derived unit needs this hasher named explicitly.
template <>
struct std::hash<Zelvane::Monetization::AdUnit> {
  size_t operator()(const Zelvane::Monetization::AdUnit& unit) const noexcept {
    return std::hash<std::string>()(unit.Id());
  }
};
