// The device's current region as an upper-case two-letter name, taken from the locale (not a location).
#pragma once

#include <optional>
#include <string>

namespace Engine {

class DeviceRegion {
public:
  // The override when set, else the region of the process locale ($LC_ALL, else $LANG).
  static std::string CurrentRegionTwoLetter();
  // "en_US.UTF-8" -> "US", "pt_br@x" -> "BR"; "IV" (the invariant region) when the locale names no
  // two-letter territory ("C", "POSIX", "en", "es_419", empty).
  static std::string RegionFromLocale(const std::string& locale);
  static void SetOverride(std::optional<std::string> region);

  static constexpr const char* kInvariantRegion = "IV";
};

}  // namespace Engine
