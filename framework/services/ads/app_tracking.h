// AppTracking: each paid impression goes to the attribution service as ad revenue and to analytics as
// "ad_impression". Called on the ad SDK's callback threads.
#pragma once

#include "platform/sdk/ads/max_sdk.h"

namespace Zelvane::Monetization {

class AppTracking {
public:
  static void TrackingRevenue(const Sdk::MaxAdInfo& adInfo);
};

}  // namespace Zelvane::Monetization
