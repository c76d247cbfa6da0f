// TimeSpan arithmetic, conversions from fractional units, and its text forms.
#include "platform/system/timespan.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/system/culture.h"
#include "platform/system/exceptions.h"

namespace System {
namespace {

// Builds spans from fractional units or whole components, does overflow-checked arithmetic on
// their ticks, and writes them as text. The From* factories go through FromUnits and the component
// constructors through CheckedTicks, and both refuse results that do not fit 64-bit ticks. For
// text, Split turns the ticks into a sign and magnitude parts; ToString assembles the standard
// forms from these and passes longer patterns to FormatCustom, which splits the ticks again.
constexpr const char* kTooLong = "TimeSpan overflowed because the duration is too long.";

// Goes through whole milliseconds, so finer detail is lost: 1.5 ms becomes 1.5 + 0.5 = 2 ms, or
// 20,000 ticks, and 1.4 ms becomes 1.9, which the cast cuts to 1. Negative input mirrors this.
TimeSpan FromUnits(double value, int64_t millisecondsPerUnit) {
  // NaN compares false with both limits below, so without this test it would reach the integer
  // cast, which is undefined for it.
  if (std::isnan(value)) throw ArgumentException("TimeSpan does not accept floating point Not-a-Number values.");
  // Rounded to whole milliseconds, halves away from zero.
  double millis = value * static_cast<double>(millisecondsPerUnit) + (value >= 0 ? 0.5 : -0.5);
  // The limit is 922,337,203,685,477 ms, which a double holds exactly. Values within it cannot
  // overflow when multiplied back to ticks; infinities fail the comparison too.
  constexpr double kMaxMillis = static_cast<double>(INT64_MAX / TimeSpan::TicksPerMillisecond);
  if (millis > kMaxMillis || millis < -kMaxMillis) throw OverflowException(kTooLong);
  return TimeSpan(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

// Takes the sum in floating point so that an oversized one arrives as a large number instead of a
// wrapped integer. 10,675,199 days fit, 10,675,200 do not. The exception type differs from the one
// FromUnits throws.
int64_t CheckedTicks(long double total) {
  if (total > static_cast<long double>(INT64_MAX) || total < static_cast<long double>(INT64_MIN))
    throw ArgumentOutOfRangeException("", kTooLong);
  return static_cast<int64_t>(total);
}

// The width is a minimum: 5 at width 2 gives "05", while 123 at width 2 stays "123".
void AppendPadded(std::string& out, int64_t value, int width) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%0*lld", width, static_cast<long long>(value));
  out += buffer;
}

// Magnitude parts of a span; MinValue is handled through unsigned arithmetic.
struct Parts {
  bool negative;
  uint64_t days, hours, minutes, seconds, fraction;  // fraction in ticks (7 digits)
};

// For 937,840,050,000 ticks the successive remainders give 1 day, 2 hours, 3 minutes, 4 seconds
// and a fraction of 50,000.
Parts Split(int64_t ticks) {
  Parts p{};
  p.negative = ticks < 0;
  // Subtracting from zero as unsigned gives 2^63 for INT64_MIN, a magnitude that int64_t cannot
  // hold.
  uint64_t m = p.negative ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
  p.days = m / TimeSpan::TicksPerDay;
  m %= TimeSpan::TicksPerDay;
  p.hours = m / TimeSpan::TicksPerHour;
  m %= TimeSpan::TicksPerHour;
  p.minutes = m / TimeSpan::TicksPerMinute;
  m %= TimeSpan::TicksPerMinute;
  p.seconds = m / TimeSpan::TicksPerSecond;
  p.fraction = m % TimeSpan::TicksPerSecond;
  return p;
}

// Pads to seven digits before cutting, so leading zeros survive: 50,000 becomes "0050000", and a
// count of 3 keeps "005". Digits are cut, not rounded. The count must not exceed 7.
std::string FractionDigits(uint64_t fraction, int count, bool trimZeros) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%07llu", static_cast<unsigned long long>(fraction));
  std::string digits(buffer, static_cast<size_t>(count));
  // Trimming may leave an empty string; a separator the caller has already written stays.
  if (trimZeros) {
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
  }
  return digits;
}

// Writes magnitudes without a sign, so a span and its negation give the same text.
std::string FormatCustom(int64_t ticks, std::string_view format) {
  Parts p = Split(ticks);
  std::string out;
  size_t i = 0;
  auto repeat = [&](char c) {
    size_t n = 1;
    while (i + n < format.size() && format[i + n] == c) ++n;
    return n;
  };
  while (i < format.size()) {
    char c = format[i];
    // Each case sets n to the number of pattern characters it used, which moves i past them at the
    // bottom of the loop.
    size_t n;
    switch (c) {
      case 'd':
        n = repeat(c);
        // Up to eight letters set the minimum width of the day count; larger counts are written in
        // full.
        if (n > 8) throw FormatException("Input string was not in a correct format.");
        AppendPadded(out, static_cast<int64_t>(p.days), static_cast<int>(n));
        break;
      case 'h':
      case 'm':
      case 's':
        n = repeat(c);
        if (n > 2) throw FormatException("Input string was not in a correct format.");
        AppendPadded(out, static_cast<int64_t>(c == 'h' ? p.hours : c == 'm' ? p.minutes : p.seconds),
                     static_cast<int>(n));
        break;
      case 'f':
      case 'F':
        n = repeat(c);
        // Ticks carry seven fractional digits, and FractionDigits relies on this cap.
        if (n > 7) throw FormatException("Input string was not in a correct format.");
        out += FractionDigits(p.fraction, static_cast<int>(n), c == 'F');
        break;
      case '\\':
        if (i + 1 >= format.size()) throw FormatException("Input string was not in a correct format.");
        out += format[i + 1];
        n = 2;
        break;
      case '\'':
      case '"': {
        // The literal ends at the next quote of the same kind, so the other kind may appear inside
        // it. For 'at' at index 0, end is 3, two characters are copied and n is 4.
        size_t end = format.find(c, i + 1);
        if (end == std::string_view::npos) throw FormatException("Input string was not in a correct format.");
        out.append(format.substr(i + 1, end - i - 1));
        n = end - i + 1;
        break;
      }
      case '%':
        n = 1;  // "%d" means the single specifier d
        break;
      default:
        // Unlike date patterns, every other character must be quoted or escaped.
        throw FormatException("Input string was not in a correct format.");
    }
    i += n;
  }
  return out;
}

}  // namespace

// Components need not be in clock range and may differ in sign: (1, 90, -30) gives 2:29:30.
TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : ticks_(CheckedTicks(static_cast<long double>(hours) * TicksPerHour +
                          static_cast<long double>(minutes) * TicksPerMinute +
                          static_cast<long double>(seconds) * TicksPerSecond)) {}

// Each component is widened before multiplying, because a large int of days times TicksPerDay
// would already overflow int64_t.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks_(CheckedTicks(static_cast<long double>(days) * TicksPerDay +
                          static_cast<long double>(hours) * TicksPerHour +
                          static_cast<long double>(minutes) * TicksPerMinute +
                          static_cast<long double>(seconds) * TicksPerSecond +
                          static_cast<long double>(milliseconds) * TicksPerMillisecond)) {}

TimeSpan TimeSpan::FromDays(double value) { return FromUnits(value, 86'400'000); }
TimeSpan TimeSpan::FromHours(double value) { return FromUnits(value, 3'600'000); }
TimeSpan TimeSpan::FromMinutes(double value) { return FromUnits(value, 60'000); }
TimeSpan TimeSpan::FromSeconds(double value) { return FromUnits(value, 1'000); }
TimeSpan TimeSpan::FromMilliseconds(double value) { return FromUnits(value, 1); }

// Clamped to whole milliseconds at the extremes: MaxValue is 922,337,203,685,477.5807 ms and is
// reported without its fraction.
double TimeSpan::TotalMilliseconds() const {
  double millis = static_cast<double>(ticks_) / TicksPerMillisecond;
  constexpr double kMax = static_cast<double>(INT64_MAX / TicksPerMillisecond);
  if (millis > kMax) return kMax;
  if (millis < -kMax) return -kMax;
  return millis;
}

TimeSpan TimeSpan::Duration() const {
  // The range reaches -2^63 but ends at 2^63 - 1, so negating this one value would be signed
  // overflow.
  if (ticks_ == INT64_MIN) throw OverflowException("The duration cannot be returned for TimeSpan.MinValue because the absolute value of TimeSpan.MinValue exceeds the value of TimeSpan.MaxValue.");
  return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_);
}

TimeSpan TimeSpan::Negate() const {
  if (ticks_ == INT64_MIN) throw OverflowException("Negating the minimum value of a twos complement number is invalid.");
  return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::Add(TimeSpan other) const {
  int64_t result;
  // The builtin reports overflow as a result, where a plain signed addition would be undefined.
  if (__builtin_add_overflow(ticks_, other.ticks_, &result)) throw OverflowException(kTooLong);
  return TimeSpan(result);
}

// Subtracts directly instead of adding the negation, so MinValue works as the operand: -1 tick
// minus MinValue is exactly MaxValue.
TimeSpan TimeSpan::Subtract(TimeSpan other) const {
  int64_t result;
  if (__builtin_sub_overflow(ticks_, other.ticks_, &result)) throw OverflowException(kTooLong);
  return TimeSpan(result);
}

std::string TimeSpan::ToString() const { return ToString("c", CultureInfo::InvariantCulture()); }

std::string TimeSpan::ToString(std::string_view format) const {
  return ToString(format, CultureInfo::CurrentCulture());
}

// The culture affects just "g" and "G"; the constant form and custom patterns ignore it.
std::string TimeSpan::ToString(std::string_view format, const CultureInfo& culture) const {
  Parts p = Split(ticks_);
  std::string out;
  // Days and fraction appear when nonzero, and the fraction then has all seven digits:
  // "1.02:03:04.0050000".
  if (format.empty() || format == "c" || format == "t" || format == "T") {
    if (p.negative) out += '-';
    if (p.days) out += std::to_string(p.days) + ".";
    AppendPadded(out, static_cast<int64_t>(p.hours), 2);
    out += ':';
    AppendPadded(out, static_cast<int64_t>(p.minutes), 2);
    out += ':';
    AppendPadded(out, static_cast<int64_t>(p.seconds), 2);
    if (p.fraction) out += "." + FractionDigits(p.fraction, 7, false);
    return out;
  }
  // The short form leaves hours unpadded and trims the fraction: "1:2:03:04.005" with a point as
  // separator.
  if (format == "g") {
    if (p.negative) out += culture.negativeSign;
    if (p.days) out += std::to_string(p.days) + ":";
    out += std::to_string(p.hours) + ":";
    AppendPadded(out, static_cast<int64_t>(p.minutes), 2);
    out += ':';
    AppendPadded(out, static_cast<int64_t>(p.seconds), 2);
    if (p.fraction) out += culture.numberDecimalSeparator + FractionDigits(p.fraction, 7, true);
    return out;
  }
  // The long form writes days and all seven fraction digits even when zero, so a zero span gives
  // "0:00:00:00.0000000" with a point as separator.
  if (format == "G") {
    if (p.negative) out += culture.negativeSign;
    out += std::to_string(p.days) + ":";
    AppendPadded(out, static_cast<int64_t>(p.hours), 2);
    out += ':';
    AppendPadded(out, static_cast<int64_t>(p.minutes), 2);
    out += ':';
    AppendPadded(out, static_cast<int64_t>(p.seconds), 2);
    out += culture.numberDecimalSeparator + FractionDigits(p.fraction, 7, false);
    return out;
  }
  // A single character is always read as a standard form, so a lone specifier has to be written as
  // "%d" to reach FormatCustom.
  if (format.size() == 1) throw FormatException("Input string was not in a correct format.");
  return FormatCustom(ticks_, format);
}

}  // namespace System
