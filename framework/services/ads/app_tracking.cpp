/*
 * Turns one ad record from the MAX SDK into two reports, first to the attribution service and then
 * to Firebase Analytics, with the same amount in US dollars in both.
 */
#include "framework/services/ads/app_tracking.h"

#include "platform/sdk/analytics/analytics.h"
#include "platform/sdk/attribution/attribution.h"

namespace Zelvane::Monetization {

// Makes no check for repeats, so it must be called once per paid impression.
void AppTracking::TrackingRevenue(const Sdk::MaxAdInfo& adInfo) {
  Sdk::AdRevenue record("applovin_max_sdk");
  record.SetRevenue(adInfo.Revenue, "USD");
  record.SetAdRevenueNetwork(adInfo.NetworkName);
  record.SetAdRevenuePlacement(adInfo.Placement);
  record.SetAdRevenueUnit(adInfo.AdUnitIdentifier);
  Sdk::Attribution::TrackAdRevenue(record);

  // "ad_source" repeats the network name given to attribution. The placement goes to attribution
  // only, and the format to analytics only.
  Sdk::FirebaseAnalytics::LogEvent("ad_impression", {
                                                        Sdk::Parameter("value", adInfo.Revenue),
                                                        Sdk::Parameter("ad_platform", "AppLovin"),
                                                        Sdk::Parameter("ad_format", adInfo.AdFormat),
                                                        Sdk::Parameter("currency", "USD"),
                                                        Sdk::Parameter("ad_unit_name", adInfo.AdUnitIdentifier),
                                                        Sdk::Parameter("ad_source", adInfo.NetworkName),
                                                    });
}

}  // namespace Zelvane::Monetization
