// The wall clock behind DateTime::Now/UtcNow. Tests switch it to a manual clock that only moves when told.
#pragma once

#include <cstdint>

#include "platform/system/timespan.h"

namespace System {

class DateTime;

class Clock {
public:
  // Current UTC time as ticks since 0001-01-01 (the manual value while the manual clock is on).
  static int64_t UtcNowTicks();
  static DateTime UtcNow();

  // Switches to the manual clock, standing at the given instant (any kind is read as UTC ticks).
  static void SetManual(const DateTime& utcNow);
  static void SetManualTicks(int64_t utcTicks);
  static void Advance(TimeSpan by);  // manual clock only; InvalidOperationException otherwise
  static void UseSystemClock();
  static bool IsManual();
};

// Turns on the manual clock for a scope and restores the system clock after; for tests.
class ManualClockScope {
public:
  explicit ManualClockScope(const DateTime& utcNow);
  ~ManualClockScope();
  ManualClockScope(const ManualClockScope&) = delete;
  ManualClockScope& operator=(const ManualClockScope&) = delete;
};

}  // namespace System
