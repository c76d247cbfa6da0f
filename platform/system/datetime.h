// A date and time as 100-nanosecond ticks since 0001-01-01 plus a kind, with the class library's arithmetic,
// local/UTC conversion, 64-bit binary form, text forms and exact parsing.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/system/timespan.h"

namespace System {

class CultureInfo;

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
  static constexpr int64_t MinTicks = 0;
  static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

  constexpr DateTime() = default;
  // ArgumentOutOfRangeException("ticks") outside [MinTicks, MaxTicks].
  explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // ArgumentOutOfRangeException for an impossible date or time.
  DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second,
           DateTimeKind kind = DateTimeKind::Unspecified);
  DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
           DateTimeKind kind = DateTimeKind::Unspecified);

  // Current time through System::Clock: local (by the local zone) and UTC.
  static DateTime Now();
  static DateTime UtcNow();
  static DateTime Today();
  static constexpr DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return DateTime(MaxTicks); }
  // 1970-01-01 00:00:00 UTC.
  static DateTime UnixEpoch() { return DateTime(621'355'968'000'000'000, DateTimeKind::Utc); }

  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);
  static DateTime SpecifyKind(DateTime value, DateTimeKind kind);

  int64_t Ticks() const { return static_cast<int64_t>(data_ & kTicksMask); }
  DateTimeKind Kind() const;
  int Year() const;
  int Month() const;
  int Day() const;
  int DayOfYear() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  System::DayOfWeek DayOfWeek() const;
  DateTime Date() const;       // midnight of the same day, same kind
  TimeSpan TimeOfDay() const;

  // Arithmetic keeps the kind; ArgumentOutOfRangeException when the result leaves the range.
  DateTime Add(TimeSpan value) const;
  DateTime AddTicks(int64_t value) const;
  DateTime AddMilliseconds(double value) const;  // fractions are rounded to the nearest millisecond
  DateTime AddSeconds(double value) const;
  DateTime AddMinutes(double value) const;
  DateTime AddHours(double value) const;
  DateTime AddDays(double value) const;
  DateTime AddMonths(int months) const;  // the day is clipped to the month's length
  DateTime AddYears(int years) const;
  DateTime Subtract(TimeSpan value) const;
  TimeSpan Subtract(const DateTime& other) const;  // ticks difference; kinds are ignored

  DateTime operator+(TimeSpan value) const { return Add(value); }
  DateTime operator-(TimeSpan value) const { return Subtract(value); }
  TimeSpan operator-(const DateTime& other) const { return Subtract(other); }
  DateTime& operator+=(TimeSpan value) { return *this = Add(value); }
  DateTime& operator-=(TimeSpan value) { return *this = Subtract(value); }
  // Equality and order look at the ticks alone, never the kind.
  bool operator==(const DateTime& other) const { return Ticks() == other.Ticks(); }
  std::strong_ordering operator<=>(const DateTime& other) const { return Ticks() <=> other.Ticks(); }
  static int Compare(const DateTime& a, const DateTime& b);

  // Local values stay; UTC and Unspecified values are read as UTC and converted by the local zone.
  DateTime ToLocalTime() const;
  // UTC values stay; Local and Unspecified values are read as local and converted by the local zone.
  DateTime ToUniversalTime() const;
  // True for a local value that lies in a repeated hour and was made on the daylight side of it.
  bool IsAmbiguousDaylightSavingTime() const;

  // The class library's 64-bit form: kind in the top two bits; Local values store UTC ticks (wrapped if negative).
  int64_t ToBinary() const;
  // ArgumentException("dateData") for ticks out of range.
  static DateTime FromBinary(int64_t dateData);

  // The "G" form of the current culture.
  std::string ToString() const;
  // A standard form (d D f F g G M O o R r s t T u U Y) or a custom pattern, in the current culture.
  // FormatException for a bad pattern.
  std::string ToString(std::string_view format) const;
  std::string ToString(std::string_view format, const CultureInfo& culture) const;

  // Exact parse: the text must match the custom pattern completely (no extra white space) and give a real date.
  // FormatException otherwise.
  static DateTime ParseExact(std::string_view text, std::string_view format, const CultureInfo& culture);
  static bool TryParseExact(std::string_view text, std::string_view format, const CultureInfo& culture,
                            DateTime& result);
  // Parses the culture's "G" form (also without seconds), its short date, the invariant "G" form, or the ISO forms
  // ("s", "o", "u", with 'T' or ' '), with surrounding white space allowed. The result is Unspecified; a text with a
  // 'Z' or an offset is converted to local time and is Local. FormatException when nothing fits.
  static DateTime Parse(std::string_view text);
  static DateTime Parse(std::string_view text, const CultureInfo& culture);
  static bool TryParse(std::string_view text, DateTime& result);
  static bool TryParse(std::string_view text, const CultureInfo& culture, DateTime& result);

private:
  static constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
  static constexpr uint64_t kFlagsMask = 0xC000'0000'0000'0000ull;
  static constexpr uint64_t kKindUtc = 0x4000'0000'0000'0000ull;
  static constexpr uint64_t kKindLocal = 0x8000'0000'0000'0000ull;
  static constexpr uint64_t kKindLocalAmbiguousDst = 0xC000'0000'0000'0000ull;

  struct Raw {};
  constexpr DateTime(Raw, uint64_t data) : data_(data) {}
  static DateTime MakeLocal(int64_t ticks, bool ambiguousDst);
  uint64_t KindBits() const { return data_ & kFlagsMask; }

  uint64_t data_ = 0;
};

}  // namespace System
