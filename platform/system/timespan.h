// A signed duration in 100-nanosecond ticks, with the class library's conversions and text forms.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace System {

class CultureInfo;

class TimeSpan {
public:
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerMinute = 600'000'000;
  static constexpr int64_t TicksPerHour = 36'000'000'000;
  static constexpr int64_t TicksPerDay = 864'000'000'000;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
  TimeSpan(int hours, int minutes, int seconds);
  TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

  static constexpr TimeSpan Zero() { return TimeSpan(0); }
  static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }
  static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }

  // From* round the value to the nearest millisecond as the class library does; OverflowException when out of range,
  // ArgumentException for NaN.
  static TimeSpan FromDays(double value);
  static TimeSpan FromHours(double value);
  static TimeSpan FromMinutes(double value);
  static TimeSpan FromSeconds(double value);
  static TimeSpan FromMilliseconds(double value);
  static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }

  constexpr int64_t Ticks() const { return ticks_; }
  constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
  constexpr int Hours() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
  constexpr int Minutes() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
  constexpr int Seconds() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
  constexpr int Milliseconds() const { return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000); }

  constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
  constexpr double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
  constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
  constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
  double TotalMilliseconds() const;

  // Duration() is the absolute value; both raise OverflowException for MinValue.
  TimeSpan Duration() const;
  TimeSpan Negate() const;
  TimeSpan Add(TimeSpan other) const;       // OverflowException on overflow
  TimeSpan Subtract(TimeSpan other) const;  // OverflowException on overflow

  TimeSpan operator+(TimeSpan other) const { return Add(other); }
  TimeSpan operator-(TimeSpan other) const { return Subtract(other); }
  TimeSpan operator-() const { return Negate(); }
  TimeSpan& operator+=(TimeSpan other) { return *this = Add(other); }
  TimeSpan& operator-=(TimeSpan other) { return *this = Subtract(other); }
  constexpr auto operator<=>(const TimeSpan&) const = default;

  // "c" form: "[-][d.]hh:mm:ss[.fffffff]".
  std::string ToString() const;
  // "c", "g", "G" or a custom pattern (d, hh, mm, ss, f..F, '\\'-escaped and quoted literals); FormatException otherwise.
  std::string ToString(std::string_view format) const;
  std::string ToString(std::string_view format, const CultureInfo& culture) const;

private:
  int64_t ticks_ = 0;
};

}  // namespace System
