// The local time zone as a replaceable service: UTC offsets for UTC instants and for local wall times.
// The default follows the process's zone (TZ / the tz database); tests install a fixed or rule-based zone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/system/timespan.h"

namespace System {

// What a zone says about one local wall time.
struct LocalTimeInfo {
  TimeSpan offset;         // the offset chosen for the wall time (see TimeZoneInfo::GetUtcOffsetForLocal)
  bool isAmbiguous = false;  // the wall time occurs twice (the repeated hour when clocks go back)
  bool isInvalid = false;    // the wall time never occurs (the skipped hour when clocks go forward)
  TimeSpan daylightOffset;   // for an ambiguous time: the daylight (earlier) offset
  TimeSpan standardOffset;   // for an ambiguous time: the standard (later) offset
};

class TimeZoneInfo {
public:
  virtual ~TimeZoneInfo() = default;

  virtual std::string Id() const = 0;
  // The offset (local minus UTC) in effect at a UTC instant given in ticks since 0001-01-01, and whether it is
  // daylight saving time.
  virtual TimeSpan GetUtcOffsetFromUtc(int64_t utcTicks, bool* isDaylightSavingTime = nullptr) const = 0;

  // The offset for a local wall time. A repeated wall time takes the standard offset unless `preferDaylight`;
  // a skipped wall time takes the offset in effect before the change (so it maps forward by the gap).
  LocalTimeInfo GetUtcOffsetForLocal(int64_t localTicks, bool preferDaylight = false) const;

  // The zone used for local times; the process's zone unless one was installed.
  static std::shared_ptr<const TimeZoneInfo> Local();
  // Installs a zone for local times (nullptr restores the process's zone).
  static void SetLocal(std::shared_ptr<const TimeZoneInfo> zone);
  static std::shared_ptr<const TimeZoneInfo> Utc();
  // A zone with one fixed offset and no daylight saving.
  static std::shared_ptr<const TimeZoneInfo> CreateFixed(TimeSpan offset, std::string id = {});
  // The process's zone through the C library (reads the TZ variable when created and on each tzset).
  static std::shared_ptr<const TimeZoneInfo> System();
};

// Installs a local zone for the scope and restores the previous one after; for tests.
class LocalTimeZoneScope {
public:
  explicit LocalTimeZoneScope(std::shared_ptr<const TimeZoneInfo> zone);
  ~LocalTimeZoneScope();
  LocalTimeZoneScope(const LocalTimeZoneScope&) = delete;
  LocalTimeZoneScope& operator=(const LocalTimeZoneScope&) = delete;

private:
  std::shared_ptr<const TimeZoneInfo> saved_;
};

}  // namespace System
