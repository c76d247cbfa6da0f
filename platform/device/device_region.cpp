// Region from the locale's territory part.
#include "platform/device/device_region.h"

#include <cstdlib>
#include <mutex>

namespace Engine {
namespace {

// Derives a region from locale text unless an override is set. The override is read under the
// mutex and returned exactly as given, without the letter check or upper-casing that
// RegionFromLocale applies to locales.
std::mutex g_mutex;
std::optional<std::string> g_override;

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string DeviceRegion::RegionFromLocale(const std::string& locale) {
  // language[_territory][.codeset][@modifier]
  const std::size_t end = locale.find_first_of(".@");
  // Without a codeset or modifier, end is npos and substr keeps the whole text.
  const std::string head = locale.substr(0, end);
  const std::size_t separator = head.find_first_of("_-");
  if (separator == std::string::npos) return kInvariantRegion;
  const std::string territory = head.substr(separator + 1);
  // "zh_Hant_TW" splits at the first separator, leaving "Hant_TW", which is not two letters, so
  // the invariant region results.
  if (territory.size() != 2 || !IsAsciiLetter(territory[0]) || !IsAsciiLetter(territory[1])) return kInvariantRegion;
  return std::string{Upper(territory[0]), Upper(territory[1])};
}

std::string DeviceRegion::CurrentRegionTwoLetter() {
  {
    std::lock_guard lock(g_mutex);
    if (g_override) return *g_override;
  }
  for (const char* name : {"LC_ALL", "LANG"}) {
    const char* value = std::getenv(name);
    // The first non-empty variable decides: LC_ALL="C" gives "IV" even when LANG names a
    // territory.
    if (value != nullptr && *value != '\0') return RegionFromLocale(value);
  }
  return kInvariantRegion;
}

void DeviceRegion::SetOverride(std::optional<std::string> region) {
  std::lock_guard lock(g_mutex);
  g_override = std::move(region);
}

}  // namespace Engine
