// Revenue tracking per paid impression, the EEA test, version comparison and the consent panel.
#include "ads_fixture.h"

#include "framework/services/ads/ads_util.h"
#include "framework/services/ads/gdpr_helper.h"
#include "platform/device/device_region.h"
#include "platform/device/screen.h"

namespace AdsTesting {
namespace {

using M::Advertising;

// Plays one interstitial against a scripted ad network and checks what revenue tracking hands to
// attribution and analytics. The free-standing tests drive the region check and the version
// comparison from tables. The last test taps a real consent panel through the headless driver and
// reads the stored answer back. The region override, time scale and opened links are reached
// through static calls, so a test has to set or clear what it relies on.
class TrackingTest : public AdsFixture {};

TEST_F(TrackingTest, OnePaidImpressionGivesOneRecordAndOneEventAfterTheClientEvent) {
  Sdk::MaxSdkTesting::SetOutcome("inter-1", Sdk::MaxScriptedOutcome{.revenue = 0.0125, .networkName = "SomeNetwork"});
  InitialisedClient();
  std::vector<size_t> recordsSeenByClientEvent;
  M::ApplovinAdClient::Instance()->OnInterstitialAdRevenuePaid.Add([&](const Sdk::MaxAdInfo&) {
    recordsSeenByClientEvent.push_back(Sdk::AttributionTesting::RecordedAdRevenue().size());
  });
  Advertising::ShowInterstitialAd();

  // One entry proves the client event fired once, and its value 0 proves that no revenue record
  // existed yet when it ran.
  ASSERT_EQ(recordsSeenByClientEvent, std::vector<size_t>{0});
  const std::vector<Sdk::AdRevenue> records = Sdk::AttributionTesting::RecordedAdRevenue();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].Source(), "applovin_max_sdk");
  EXPECT_EQ(records[0].Revenue(), 0.0125);
  EXPECT_EQ(records[0].Currency(), "USD");
  EXPECT_EQ(records[0].AdRevenueNetwork(), "SomeNetwork");
  EXPECT_EQ(records[0].AdRevenueUnit(), "inter-1");
  EXPECT_EQ(records[0].AdRevenuePlacement(), std::nullopt);

  std::vector<Sdk::RecordedEvent> events;
  for (const Sdk::RecordedEvent& event : Sdk::AnalyticsTesting::RecordedEvents())
    if (event.name == "ad_impression") events.push_back(event);
  // Must be fatal, because the lines below index the first event.
  ASSERT_EQ(events.size(), 1u);
  std::vector<std::string> names;
  for (const Sdk::Parameter& p : events[0].parameters) names.push_back(p.Name());
  // Compares the whole list, so an added, missing or reordered parameter fails here before the
  // lookups below dereference their results.
  EXPECT_EQ(names, (std::vector<std::string>{"value", "ad_platform", "ad_format", "currency", "ad_unit_name",
                                             "ad_source"}));
  EXPECT_EQ(events[0].Find("value")->AsDouble(), 0.0125);
  EXPECT_EQ(events[0].Find("ad_platform")->AsString(), "AppLovin");
  EXPECT_EQ(events[0].Find("currency")->AsString(), "USD");
  EXPECT_EQ(events[0].Find("ad_source")->AsString(), "SomeNetwork");
}

TEST(AdsUtilTest, EeaRegionsAreExactUpperCaseCodes) {
  // Lower-case "gr" has to fail although "GR" passes: codes are matched as given, without case
  // folding.
  const std::pair<const char*, bool> cases[] = {{"GR", true}, {"NO", true}, {"AT", true}, {"GB", false},
                                                {"CH", false}, {"US", false}, {"gr", false}, {"IV", false}};
  for (const auto& [region, expected] : cases) {
    Engine::DeviceRegion::SetOverride(std::string(region));
    EXPECT_EQ(M::AdsUtil::IsInEEA(), expected) << region;
  }
  // The override is static state, so it is removed to keep later tests from running with region
  // "IV".
  Engine::DeviceRegion::SetOverride(std::nullopt);
}

TEST(AdsUtilTest, CompareVersionsTable) {
  using R = M::EVersionComparisonResult;
  // Parts compare as numbers, so 1.10 beats 1.9 and beta3 sorts before beta12. Missing or
  // non-numeric parts count as 0, which makes 1.2.0 equal 1.2 and 1.a equal 1.0. A pre-release
  // ranks below its plain version.
  const std::tuple<const char*, const char*, R> cases[] = {
      {"1.2.0", "1.2", R::Equal},           {"1.10", "1.9", R::Greater},
      {"2.0-beta3", "2.0", R::Lesser},      {"2.0-beta3", "2.0-beta12", R::Lesser},
      {"1.a", "1.0", R::Equal},             {"2.0", "2.0-beta1", R::Greater},
      {"1.0-beta", "1.0-beta0", R::Equal},  {"3", "3", R::Equal},
  };
  for (const auto& [a, b, expected] : cases)
    EXPECT_EQ(M::AdsUtil::CompareVersions(a, b), expected) << a << " vs " << b;
}

TEST_F(TrackingTest, ConsentPanelButtonsStoreTheAnswerAndResumeTime) {
  EXPECT_FALSE(M::GDPRHelper::CheckStatusGDPR());
  EXPECT_EQ(M::GDPRHelper::GetValueGDPR(), -1);
  Engine::GameObject* panel = Engine::GameObject::Create("ConsentPanel");
  panel->AddComponent<M::GDPRHelper>();
  // Time is stopped first, so the later check for 1.0 shows that the answer itself restarted it.
  Engine::Time::SetTimeScale(0.0f);
  const Engine::Rect accept = M::GDPRHelper::AcceptButtonRect(Engine::Screen::width(), Engine::Screen::height());
  driver.Tap(accept.x + 10, accept.y + 10);
  driver.Step(2);
  EXPECT_EQ(M::GDPRHelper::GetValueGDPR(), 0);
  EXPECT_TRUE(M::GDPRHelper::CheckStatusGDPR());
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(Engine::Time::timeScale(), 1.0f);

  // Forgets the answer so the same panel can be used for the closing path.
  M::GDPRHelper::ClearStatusGDPR();
  EXPECT_FALSE(M::GDPRHelper::CheckStatusGDPR());
  panel->SetActive(true);
  const Engine::Rect privacy = M::GDPRHelper::PrivacyButtonRect(Engine::Screen::width(), Engine::Screen::height());
  Engine::Application::ClearOpenedURLs();
  M::AdSettings::AdCommonSettings().privacyPolicyUrl = "https://example.com/privacy";
  driver.Tap(privacy.x + 10, privacy.y + 10);
  driver.Step(2);
  EXPECT_EQ(Engine::Application::openedURLs(), std::vector<std::string>{"https://example.com/privacy"});
  // Closing counts as an answer too: it stores 1, where accepting stored 0 and no answer reads as
  // -1.
  panel->GetComponent<M::GDPRHelper>()->OnButtonClosePressed();
  EXPECT_EQ(M::GDPRHelper::GetValueGDPR(), 1);
}

}  // namespace
}  // namespace AdsTesting
