// The ad settings without an asset, ad-unit identity and the banner position the SDK is given.
#include "ads_fixture.h"

#include <functional>
#include <unordered_set>

#include "platform/assets/asset_paths.h"
#include "support/test_data_dir.h"

namespace AdsTesting {
namespace {

using M::AdSettings;

class AdSettingsTest : public AdsFixture {};

// A build without the "AdSettings" resource still runs the ad layer, on the declared defaults.
TEST_F(AdSettingsTest, WithoutAnAssetTheAdLayerRunsOnTheDefaults) {
  const TestDataDir emptyAssets("no_ad_settings");
  std::filesystem::create_directories(emptyAssets.path() / "Resources");
  const std::filesystem::path previousRoot = Engine::AssetPaths::Root();
  Engine::AssetPaths::SetRoot(emptyAssets.path());
  Engine::Resources::ClearCache();

  EXPECT_TRUE(AdSettings::RuntimeAutoInitialize());
  const M::AdCommonSettings& common = AdSettings::AdCommonSettings();
  EXPECT_TRUE(common.autoInit);
  EXPECT_EQ(common.autoLoadingAd, M::EAutoLoadingAd::All);
  EXPECT_EQ(common.adCheckingInterval, 8.0f);
  EXPECT_EQ(common.adLoadingInterval, 15.0f);
  EXPECT_FALSE(common.enableGDPR);
  EXPECT_EQ(AdSettings::CurrentNetwork(), M::EAdNetwork::Admob);
  const M::MaxSettings& max = AdSettings::MaxSettings();
  EXPECT_TRUE(max.enableRequestAdAfterHidden);
  EXPECT_FALSE(max.enableAgeRestrictedUser);
  EXPECT_EQ(max.bannerAdUnit.position, M::EBannerPosition::Bottom);
  EXPECT_FALSE(max.bannerAdUnit.useAdaptiveBanner);
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "not found"));

  // The current network's client (AdMob) only reports its missing SDK; nothing reaches the mediation SDK.
  M::Advertising::Initialize();
  M::Advertising::ShowInterstitialAd();
  EXPECT_TRUE(log.Contains(M::AdmobAdClient::NO_SDK_MESSAGE));
  EXPECT_TRUE(Sdk::MaxSdkTesting::CallLog().empty());

  Engine::AssetPaths::SetRoot(previousRoot);
  Engine::Resources::ClearCache();
}

TEST_F(AdSettingsTest, UnitsAreTheSameUnitWhenTheirAndroidIdsAre) {
  struct Case {
    M::AdUnit a;
    M::AdUnit b;
    bool same;
  };
  const Case cases[] = {
      {M::AdUnit("ios-a", "droid-1"), M::AdUnit("ios-b", "droid-1"), true},
      {M::AdUnit("ios-a", "droid-1"), M::AdUnit("ios-a", "droid-2"), false},
      {M::AdUnit("ios-a", "droid-1"), M::AdUnit("ios-a", "Droid-1"), false},  // ordinal: case counts
      {M::AdUnit("ios-a", ""), M::AdUnit("ios-b", ""), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a.iOSId + "/" + c.a.androidId + " vs " + c.b.iOSId + "/" + c.b.androidId);
    EXPECT_EQ(c.a == c.b, c.same);
    EXPECT_EQ(c.a != c.b, !c.same);
    if (c.same) {
      EXPECT_EQ(std::hash<M::AdUnit>()(c.a), std::hash<M::AdUnit>()(c.b));
    }
    EXPECT_EQ(c.a.ToString(), c.a.androidId);
  }
  // Units of different formats with one id are one unit, also as keys of a set.
  const std::unordered_set<M::AdUnit> units{M::ApplovinInterstitialUnit("x", "id-1"), M::AdUnit("y", "id-1"),
                                            M::AdUnit("x", "id-2")};
  EXPECT_EQ(units.size(), 2u);
}

TEST_F(AdSettingsTest, BannerPositionMapsToTheSdkPositionAndAnythingElseToBottomCentre) {
  const std::pair<M::EBannerPosition, Sdk::MaxBannerPosition> cases[] = {
      {M::EBannerPosition::Top, Sdk::MaxBannerPosition::TopCenter},
      {M::EBannerPosition::Bottom, Sdk::MaxBannerPosition::BottomCenter},
      {M::EBannerPosition::TopLeft, Sdk::MaxBannerPosition::TopLeft},
      {M::EBannerPosition::TopRight, Sdk::MaxBannerPosition::TopRight},
      {M::EBannerPosition::BottomLeft, Sdk::MaxBannerPosition::BottomLeft},
      {M::EBannerPosition::BottomRight, Sdk::MaxBannerPosition::BottomRight},
      {static_cast<M::EBannerPosition>(6), Sdk::MaxBannerPosition::BottomCenter},
      {static_cast<M::EBannerPosition>(-1), Sdk::MaxBannerPosition::BottomCenter},
  };
  for (const auto& [position, expected] : cases) {
    M::ApplovinBannerUnit unit("", "b");
    unit.position = position;
    EXPECT_EQ(unit.ConvertPosition(), expected) << static_cast<int>(position);
  }
  // The banner the client creates stands where its unit says.
  AdSettings::MaxSettings().bannerAdUnit.position = M::EBannerPosition::BottomRight;
  InitialisedClient();
  EXPECT_EQ(Sdk::MaxSdkTesting::BannerPosition(), Sdk::MaxBannerPosition::BottomRight);
}

}  // namespace
}  // namespace AdsTesting
