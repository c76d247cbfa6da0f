/*
 * Tells whether the device's region belongs to the European Economic Area and orders two version
 * strings. The region check is a plain lookup in a fixed table. The comparison first strips a beta
 * suffix from each version, lets it decide between otherwise identical texts, and then compares
 * the dotted pieces as numbers. No state is kept between calls.
 */
#include "framework/services/ads/ads_util.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "platform/device/device_region.h"
#include "platform/system/culture.h"
#include "platform/system/number.h"

namespace Zelvane::Monetization {
namespace {

// The 27 EU members followed by Iceland, Liechtenstein and Norway. The match is exact, so codes
// must be upper case, and the array size must change with the list.
constexpr std::array<const char*, 30> kEeaRegions = {"AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR",
                                                     "DE", "GR", "HU", "IE", "IT", "LV", "LT", "LU", "MT", "NL",
                                                     "PL", "PT", "RO", "SK", "SI", "ES", "SE", "IS", "LI", "NO"};

// A decimal integer with the class library's rules (blanks and a sign allowed); 0 when it is none.
int ReadInt(const std::string& text) {
  int32_t value = 0;
  return System::Int32::TryParse(text, System::CultureInfo::InvariantCulture(), value) ? value : 0;
}

// Keeps empty pieces, so "1..2" gives "1", "" and "2", and a text without the separator comes back
// as one piece. The separator must not be empty: the search would then match at the same place
// forever.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    if (at == std::string::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
}

// Splits "<version>-beta<n>" into the version and its beta number.
std::optional<int> TakeBeta(std::string& text) {
  // For "1.2.0-beta3" the caller's text becomes "1.2.0" and the result is 3. A bare "-beta" gives
  // 0, which still differs from the empty optional of a release.
  const size_t at = text.find("-beta");
  if (at == std::string::npos) return std::nullopt;
  const std::vector<std::string> parts = Split(text, "-beta");
  text = parts[0];
  return ReadInt(parts.size() > 1 ? parts[1] : "");
}

}  // namespace

bool AdsUtil::IsInEEA() {
  const std::string region = Engine::DeviceRegion::CurrentRegionTwoLetter();
  return std::any_of(kEeaRegions.begin(), kEeaRegions.end(), [&](const char* code) { return region == code; });
}

EVersionComparisonResult AdsUtil::CompareVersions(const std::string& versionA, const std::string& versionB) {
  if (versionA == versionB) return EVersionComparisonResult::Equal;
  std::string a = versionA;
  std::string b = versionB;
  const std::optional<int> betaA = TakeBeta(a);
  const std::optional<int> betaB = TakeBeta(b);
  // With the same base version a beta ranks below its release, and two betas rank by number:
  // "2.0-beta2" is below "2.0-beta10", and both are below "2.0".
  if (a == b) {
    if (betaA && !betaB) return EVersionComparisonResult::Lesser;
    if (!betaA && betaB) return EVersionComparisonResult::Greater;
    if (betaA && betaB && *betaA != *betaB)
      return *betaA < *betaB ? EVersionComparisonResult::Lesser : EVersionComparisonResult::Greater;
  }
  const std::vector<std::string> piecesA = Split(a, ".");
  const std::vector<std::string> piecesB = Split(b, ".");
  const size_t length = std::max(piecesA.size(), piecesB.size());
  for (size_t i = 0; i < length; ++i) {
    // Missing pieces count as 0, so "1.2" equals "1.2.0". Comparing numbers instead of text puts
    // "1.10" above "1.9". A piece that is not a number also reads as 0.
    const int x = i < piecesA.size() ? ReadInt(piecesA[i]) : 0;
    const int y = i < piecesB.size() ? ReadInt(piecesB[i]) : 0;
    if (x != y) return x < y ? EVersionComparisonResult::Lesser : EVersionComparisonResult::Greater;
  }
  return EVersionComparisonResult::Equal;
}

}  // namespace Zelvane::Monetization
