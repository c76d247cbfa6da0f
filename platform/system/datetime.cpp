// DateTime construction, calendar fields, arithmetic, local/UTC conversion and the 64-bit binary form.
#include "platform/system/datetime.h"

#include <cmath>

#include "platform/system/clock.h"
#include "platform/system/exceptions.h"
#include "platform/system/timezone.h"

namespace System {
namespace {

// Implements a date and time as a tick count in the low 62 bits of one 64-bit word, with the kind
// in the top two. Calendar fields are computed from the ticks on each call, and arithmetic works
// on ticks and puts the kind bits back. Conversions between local and UTC ask the local time zone
// for an offset and carry a mark for the daylight side of a repeated hour. The binary form stores
// local values as UTC, so reading one back applies the reading machine's zone.
constexpr int64_t kTicksPerDay = TimeSpan::TicksPerDay;
// The ticks field holds 62 bits; Local binary values wrap negative UTC ticks into it.
constexpr int64_t kTicksCeiling = 0x4000'0000'0000'0000;
constexpr int64_t kMaxMillis = DateTime::MaxTicks / TimeSpan::TicksPerMillisecond;
// Entry m - 1 holds the days before month m, so days[m] - days[m - 1] is the month's length; the
// thirteenth entry makes this work for December.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

int64_t DateToTicks(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12)
    throw ArgumentOutOfRangeException("", "Year, Month, and Day parameters describe an un-representable DateTime.");
  const int* days = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  if (day < 1 || day > days[month] - days[month - 1])
    throw ArgumentOutOfRangeException("", "Year, Month, and Day parameters describe an un-representable DateTime.");
  int64_t y = year - 1;
  // Counts the days before the year, with its leap days, then those before the date. For
  // 1970-01-01, y is 1969: 718685 + 492 - 19 + 4 = 719162, and January 1 adds 0 + 1 - 1.
  int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
  return n * kTicksPerDay;
}

int64_t TimeToTicks(int hour, int minute, int second) {
  if (hour < 0 || hour >= 24 || minute < 0 || minute >= 60 || second < 0 || second >= 60)
    throw ArgumentOutOfRangeException("", "Hour, Minute, and Second parameters describe an un-representable DateTime.");
  return hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond;
}

// A number cast to the enum could hold another value, which KindToBits would shift into the kind
// bits.
void CheckKind(DateTimeKind kind) {
  if (kind != DateTimeKind::Unspecified && kind != DateTimeKind::Utc && kind != DateTimeKind::Local)
    throw ArgumentException("Invalid DateTimeKind value.", "kind");
}

// Year, month and day of a tick count (the class library's 400/100/4/1-year cycle decomposition).
void GetDate(int64_t ticks, int* year, int* month, int* day, int* dayOfYear) {
  int64_t n = ticks / kTicksPerDay;
  int64_t y400 = n / 146097;
  n -= y400 * 146097;
  int64_t y100 = n / 36524;
  // The last day of a 400-year cycle has n = 146096, which divides to 4 although the centuries run
  // 0 to 3; it belongs to the last one.
  if (y100 == 4) y100 = 3;
  n -= y100 * 36524;
  int64_t y4 = n / 1461;
  n -= y4 * 1461;
  int64_t y1 = n / 365;
  // Same correction for the 366th day of a leap year: 1460 / 365 is 4, but the day still lies in
  // the fourth year.
  if (y1 == 4) y1 = 3;
  n -= y1 * 365;
  int y = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
  if (year) *year = y;
  if (dayOfYear) *dayOfYear = static_cast<int>(n) + 1;
  // The fourth year of a block is leap, except in the last block of a century, unless that century
  // ends the 400-year cycle. So 1900 (y100 2, y4 24) is common and 2000 (y100 3, y4 24) is leap.
  const int* days = (y1 == 3 && (y4 != 24 || y100 == 3)) ? kDaysToMonth366 : kDaysToMonth365;
  // Dividing by 32 gives a first guess that is not too high, as no month has more than 31 days;
  // the loop then climbs. Day index 59 of a common year starts at month 2 and moves to 3, giving
  // March 1.
  int m = static_cast<int>(n >> 5) + 1;
  while (n >= days[m]) ++m;
  if (month) *month = m;
  if (day) *day = static_cast<int>(n - days[m - 1]) + 1;
}

uint64_t KindToBits(DateTimeKind kind) { return static_cast<uint64_t>(kind) << 62; }

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) {
  // This range check keeps the ticks out of the two kind bits that are merged in below.
  if (ticks < MinTicks || ticks > MaxTicks)
    throw ArgumentOutOfRangeException("ticks", "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
  CheckKind(kind);
  data_ = static_cast<uint64_t>(ticks) | KindToBits(kind);
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(DateToTicks(year, month, day), kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second), kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : DateTime(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second) +
                   (millisecond >= 0 && millisecond < 1000
                        ? millisecond * TimeSpan::TicksPerMillisecond
                        : throw ArgumentOutOfRangeException("millisecond", "Valid values are between 0 and 999, inclusive.")),
               kind) {}

// Goes through the Raw constructor, so the caller must pass ticks already in range. The daylight
// mark is a second bit pattern for the Local kind.
DateTime DateTime::MakeLocal(int64_t ticks, bool ambiguousDst) {
  return DateTime(Raw{}, static_cast<uint64_t>(ticks) | (ambiguousDst ? kKindLocalAmbiguousDst : kKindLocal));
}

DateTime DateTime::UtcNow() { return DateTime(Clock::UtcNowTicks(), DateTimeKind::Utc); }
DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }
DateTime DateTime::Today() { return Now().Date(); }

bool DateTime::IsLeapYear(int year) {
  if (year < 1 || year > 9999) throw ArgumentOutOfRangeException("year", "Year must be between 1 and 9999.");
  return (year % 4 == 0) && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) throw ArgumentOutOfRangeException("month", "Month must be between one and twelve.");
  const int* days = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  return days[month] - days[month - 1];
}

// Swaps the kind and leaves the ticks as they are; no zone offset is applied.
DateTime DateTime::SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.Ticks(), kind); }

DateTimeKind DateTime::Kind() const {
  switch (KindBits()) {
    case 0: return DateTimeKind::Unspecified;
    case kKindUtc: return DateTimeKind::Utc;
    // Covers both Local patterns, with and without the daylight mark.
    default: return DateTimeKind::Local;
  }
}

int DateTime::Year() const {
  int y;
  GetDate(Ticks(), &y, nullptr, nullptr, nullptr);
  return y;
}
int DateTime::Month() const {
  int m;
  GetDate(Ticks(), nullptr, &m, nullptr, nullptr);
  return m;
}
int DateTime::Day() const {
  int d;
  GetDate(Ticks(), nullptr, nullptr, &d, nullptr);
  return d;
}
int DateTime::DayOfYear() const {
  int d;
  GetDate(Ticks(), nullptr, nullptr, nullptr, &d);
  return d;
}
int DateTime::Hour() const { return static_cast<int>((Ticks() / TimeSpan::TicksPerHour) % 24); }
int DateTime::Minute() const { return static_cast<int>((Ticks() / TimeSpan::TicksPerMinute) % 60); }
int DateTime::Second() const { return static_cast<int>((Ticks() / TimeSpan::TicksPerSecond) % 60); }
int DateTime::Millisecond() const { return static_cast<int>((Ticks() / TimeSpan::TicksPerMillisecond) % 1000); }
System::DayOfWeek DateTime::DayOfWeek() const {
  // Day 0, 0001-01-01, was a Monday, hence the + 1 when Sunday is 0. Day 719162 (1970-01-01) gives
  // 719163 % 7 = 4, a Thursday.
  return static_cast<System::DayOfWeek>((Ticks() / kTicksPerDay + 1) % 7);
}
DateTime DateTime::Date() const {
  int64_t ticks = Ticks();
  // Copies the raw kind bits instead of Kind(), so the daylight mark survives.
  return DateTime(Raw{}, static_cast<uint64_t>(ticks - ticks % kTicksPerDay) | KindBits());
}
TimeSpan DateTime::TimeOfDay() const { return TimeSpan(Ticks() % kTicksPerDay); }

DateTime DateTime::AddTicks(int64_t value) const {
  int64_t ticks = Ticks();
  // Compares against the room left on either side, because computing ticks + value first could
  // overflow.
  if (value > MaxTicks - ticks || value < -ticks)
    throw ArgumentOutOfRangeException("value", "The added or subtracted value results in an un-representable DateTime.");
  return DateTime(Raw{}, static_cast<uint64_t>(ticks + value) | KindBits());
}

DateTime DateTime::Add(TimeSpan value) const { return AddTicks(value.Ticks()); }
DateTime DateTime::Subtract(TimeSpan value) const {
  // INT64_MIN has no positive counterpart, so negating it would overflow.
  if (value.Ticks() == INT64_MIN)
    throw ArgumentOutOfRangeException("value", "The added or subtracted value results in an un-representable DateTime.");
  return AddTicks(-value.Ticks());
}
// Subtracts raw ticks; kinds are ignored, so a Local and a Utc value differ by the zone offset as
// well.
TimeSpan DateTime::Subtract(const DateTime& other) const { return TimeSpan(Ticks() - other.Ticks()); }

namespace {
// Adds a fractional count of units, rounded to whole milliseconds with halves away from zero.
int64_t UnitsToTicks(double value, double millisPerUnit) {
  // Adds half a millisecond away from zero and lets the cast below truncate: 1.5 ms becomes 2,
  // -1.5 becomes -2, and 0.0004 seconds becomes 0.
  double millis = value * millisPerUnit + (value >= 0 ? 0.5 : -0.5);
  // NaN needs its own test because it fails both comparisons. The bounds also keep the cast and
  // the multiplication within 64 bits.
  if (std::isnan(millis) || millis <= -static_cast<double>(kMaxMillis) || millis >= static_cast<double>(kMaxMillis))
    throw ArgumentOutOfRangeException("value", "Value to add was out of range.");
  return static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond;
}
}  // namespace

DateTime DateTime::AddMilliseconds(double value) const { return AddTicks(UnitsToTicks(value, 1)); }
DateTime DateTime::AddSeconds(double value) const { return AddTicks(UnitsToTicks(value, 1'000)); }
DateTime DateTime::AddMinutes(double value) const { return AddTicks(UnitsToTicks(value, 60'000)); }
DateTime DateTime::AddHours(double value) const { return AddTicks(UnitsToTicks(value, 3'600'000)); }
DateTime DateTime::AddDays(double value) const { return AddTicks(UnitsToTicks(value, 86'400'000)); }

DateTime DateTime::AddMonths(int months) const {
  if (months < -120000 || months > 120000)
    throw ArgumentOutOfRangeException("months", "Months value must be between +/-120000.");
  int y, m, d;
  GetDate(Ticks(), &y, &m, &d, nullptr);
  // A month index counted from January of the current year, which may be negative.
  int i = m - 1 + months;
  if (i >= 0) {
    m = i % 12 + 1;
    y += i / 12;
  } else {
    // Division truncates toward zero, so negative indexes need shifted formulas. March 2024 less
    // 15 months has i = -13: month 12 + (-12 % 12) = 12 and year 2024 + (-24 / 12) = 2022.
    m = 12 + (i + 1) % 12;
    y += (i - 11) / 12;
  }
  if (y < 1 || y > 9999)
    throw ArgumentOutOfRangeException("months", "The added or subtracted value results in an un-representable DateTime.");
  int days = DaysInMonth(y, m);
  // A day missing from the target month becomes its last day, so January 31 plus one month is
  // February 28 or 29.
  if (d > days) d = days;
  return DateTime(Raw{}, static_cast<uint64_t>(DateToTicks(y, m, d) + Ticks() % kTicksPerDay) | KindBits());
}

DateTime DateTime::AddYears(int years) const {
  if (years < -10000 || years > 10000)
    throw ArgumentOutOfRangeException("years", "The added or subtracted value results in an un-representable DateTime.");
  // The limit of 10000 years matches the 120000 months AddMonths accepts. February 29 plus one
  // year becomes February 28.
  return AddMonths(years * 12);
}

// Orders by ticks alone, so values of different kinds are not brought to a common zone first.
int DateTime::Compare(const DateTime& a, const DateTime& b) {
  return a.Ticks() < b.Ticks() ? -1 : a.Ticks() > b.Ticks() ? 1 : 0;
}

// Unspecified values are read as UTC. A result beyond either end of the range is clamped to that
// end, not rejected.
DateTime DateTime::ToLocalTime() const {
  if (Kind() == DateTimeKind::Local) return *this;
  auto zone = TimeZoneInfo::Local();
  bool isDst = false;
  int64_t utc = Ticks();
  int64_t offset = zone->GetUtcOffsetFromUtc(utc, &isDst).Ticks();
  int64_t local = utc + offset;
  if (local > MaxTicks) return MakeLocal(MaxTicks, false);
  if (local < MinTicks) return MakeLocal(MinTicks, false);
  // A wall time in the repeated hour remembers that it came from the daylight side, so that its UTC instant
  // (and binary form) can be found again.
  bool ambiguousDst = false;
  if (isDst) {
    LocalTimeInfo info = zone->GetUtcOffsetForLocal(local, true);
    // With offsets of -4 hours (daylight) and -5 hours, 05:30 and 06:30 UTC both show 01:30. Only
    // the first used the daylight offset, so only it gets the mark.
    ambiguousDst = info.isAmbiguous && info.daylightOffset.Ticks() == offset;
  }
  return MakeLocal(local, ambiguousDst);
}

bool DateTime::IsAmbiguousDaylightSavingTime() const { return KindBits() == kKindLocalAmbiguousDst; }

namespace {
int64_t LocalOffsetTicks(int64_t localTicks, bool ambiguousDst) {
  return TimeZoneInfo::Local()->GetUtcOffsetForLocal(localTicks, ambiguousDst).offset.Ticks();
}
}  // namespace

// The mirror of ToLocalTime: Unspecified values are read as local, and out-of-range results are
// clamped. The daylight mark selects the offset within a repeated hour.
DateTime DateTime::ToUniversalTime() const {
  if (Kind() == DateTimeKind::Utc) return *this;
  int64_t utc = Ticks() - LocalOffsetTicks(Ticks(), IsAmbiguousDaylightSavingTime());
  if (utc > MaxTicks) return DateTime(MaxTicks, DateTimeKind::Utc);
  if (utc < MinTicks) return DateTime(MinTicks, DateTimeKind::Utc);
  return DateTime(utc, DateTimeKind::Utc);
}

int64_t DateTime::ToBinary() const {
  // Local values are written as their UTC instant, unclamped, so that FromBinary can work back to
  // the same wall time.
  if (Kind() == DateTimeKind::Local) {
    int64_t stored = Ticks() - LocalOffsetTicks(Ticks(), IsAmbiguousDaylightSavingTime());
    // Midnight on 0001-01-01 in a zone one hour east lies an hour below zero in UTC. Adding 2^62
    // keeps it within the ticks field, where a negative number would spill into the kind bits.
    if (stored < 0) stored += kTicksCeiling;
    // Only the plain Local pattern is written; FromBinary works out the daylight mark again from
    // the UTC instant.
    return static_cast<int64_t>(static_cast<uint64_t>(stored) | kKindLocal);
  }
  return static_cast<int64_t>(data_);
}

DateTime DateTime::FromBinary(int64_t dateData) {
  uint64_t bits = static_cast<uint64_t>(dateData);
  if ((bits & kKindLocal) != 0) {
    int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
    // Stored UTC ticks just below zero were wrapped to the top of the range.
    if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
    auto zone = TimeZoneInfo::Local();
    bool ambiguousDst = false;
    int64_t offset;
    // The UTC instant may fall just outside the range while its local time is inside, so the
    // offset is taken at the nearest representable instant.
    if (ticks < MinTicks) {
      offset = zone->GetUtcOffsetFromUtc(MinTicks).Ticks();
    } else if (ticks > MaxTicks) {
      offset = zone->GetUtcOffsetFromUtc(MaxTicks).Ticks();
    } else {
      bool isDst = false;
      offset = zone->GetUtcOffsetFromUtc(ticks, &isDst).Ticks();
      if (isDst) {
        // Same test as in ToLocalTime, so a value from the repeated hour gets its daylight mark
        // back.
        LocalTimeInfo info = zone->GetUtcOffsetForLocal(ticks + offset, true);
        ambiguousDst = info.isAmbiguous && info.daylightOffset.Ticks() == offset;
      }
    }
    ticks += offset;
    // A negative local time within a day of the start (from a zone east of UTC) moves up by a day.
    if (ticks < 0) ticks += kTicksPerDay;
    if (ticks < MinTicks || ticks > MaxTicks)
      throw ArgumentException("The binary data must result in a DateTime value between DateTime.MinValue and DateTime.MaxValue.", "dateData");
    return MakeLocal(ticks, ambiguousDst);
  }
  int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
  if (ticks < MinTicks || ticks > MaxTicks)
    throw ArgumentException("The binary data must result in a DateTime value between DateTime.MinValue and DateTime.MaxValue.", "dateData");
  // Utc and Unspecified values were stored unchanged, so the word is taken over whole, kind bits
  // included.
  return DateTime(Raw{}, bits);
}

}  // namespace System
