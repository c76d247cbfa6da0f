// AdsUtil: whether the device's region lies in the European Economic Area, and version-text comparison.
#pragma once

#include <string>

#include "framework/services/ads/ad_types.h"

namespace Zelvane::Monetization {

class AdsUtil {
public:
  // True when the device's two-letter region is exactly one of the 30 EEA codes (upper case).
  static bool IsInEEA();
  // Dot-separated numeric comparison with "-beta<n>" suffixes ranking below the plain version.
  static EVersionComparisonResult CompareVersions(const std::string& versionA, const std::string& versionB);
};

}  // namespace Zelvane::Monetization
