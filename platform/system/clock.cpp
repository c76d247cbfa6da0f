// The wall clock: the system clock, or a manual value for tests.
#include "platform/system/clock.h"

#include <atomic>
#include <chrono>

#include "platform/system/datetime.h"
#include "platform/system/exceptions.h"

namespace System {
namespace {

// Supplies the current UTC time as 100-nanosecond ticks, read either from the system clock or from
// a settable manual value. Both modes share two atomics: a flag that picks the source and the tick
// count it stands at. Setting and advancing both go through SetManualTicks, which checks the
// range, and ManualClockScope turns the flag on and off around a block.
std::atomic<bool> g_manual{false};
std::atomic<int64_t> g_manualTicks{0};
// Ticks from 0001-01-01 to 1970-01-01: 719162 days of 864'000'000'000 ticks.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

}  // namespace

int64_t Clock::UtcNowTicks() {
  if (g_manual.load(std::memory_order_acquire)) return g_manualTicks.load(std::memory_order_acquire);
  auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  auto ticks = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch);
  return kUnixEpochTicks + ticks.count();
}

DateTime Clock::UtcNow() { return DateTime(UtcNowTicks(), DateTimeKind::Utc); }

void Clock::SetManual(const DateTime& utcNow) { SetManualTicks(utcNow.Ticks()); }

void Clock::SetManualTicks(int64_t utcTicks) {
  if (utcTicks < DateTime::MinTicks || utcTicks > DateTime::MaxTicks)
    throw ArgumentOutOfRangeException("utcTicks", "The clock must stay within the DateTime range.");
  // The ticks are stored before the flag, so a reader that sees the flag set also sees this value
  // and not an older one.
  g_manualTicks.store(utcTicks, std::memory_order_release);
  g_manual.store(true, std::memory_order_release);
}

void Clock::Advance(TimeSpan by) {
  if (!g_manual.load(std::memory_order_acquire))
    throw InvalidOperationException("Only the manual clock can be advanced.");
  int64_t next = g_manualTicks.load(std::memory_order_acquire) + by.Ticks();
  SetManualTicks(next);
}

void Clock::UseSystemClock() { g_manual.store(false, std::memory_order_release); }

bool Clock::IsManual() { return g_manual.load(std::memory_order_acquire); }

ManualClockScope::ManualClockScope(const DateTime& utcNow) { Clock::SetManual(utcNow); }
ManualClockScope::~ManualClockScope() { Clock::UseSystemClock(); }

}  // namespace System
