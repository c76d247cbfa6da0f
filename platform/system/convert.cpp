// Float-to-integer conversions and rounding with the runtime's and the class library's rules.
#include "platform/system/convert.h"

#include <cfenv>
#include <cmath>
#include <limits>

#include "platform/system/exceptions.h"

namespace System {

// Turns floating-point values into integers under two policies. The casts truncate toward zero and
// return the smallest integer for input that does not fit, while the Convert functions round
// halves to even and throw OverflowException. The float overloads widen to double, which is exact,
// and share the double code. NaN fails every range comparison, so the tests are written to send it
// to the failure branch.
int32_t DoubleToInt(double value) {
  // The runtime's conversion instruction yields the "integer indefinite" value for anything it cannot represent.
  if (!(value > -2147483649.0 && value < 2147483648.0)) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

int32_t FloatToInt(float value) { return DoubleToInt(static_cast<double>(value)); }

int64_t DoubleToLong(double value) {
  // Both bounds are exact powers of two. The lower one is itself a valid result, while the upper
  // one is one above INT64_MAX and must be excluded.
  if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0)) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(value);
}

namespace {
double NearestEven(double value) {
  // std::nearbyint follows the rounding mode; make the halves-to-even choice explicit.
  double floor = std::floor(value);
  double diff = value - floor;
  if (diff > 0.5) return floor + 1.0;
  if (diff < 0.5) return floor;
  // A tie goes to whichever neighbour is even: 2.5 gives 2, 3.5 gives 4, and -2.5 has floor -3 and
  // gives -2.
  return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}
}  // namespace

double RoundToEven(double value) {
  if (!std::isfinite(value)) return value;
  return NearestEven(value);
}

float RoundToEven(float value) { return static_cast<float>(RoundToEven(static_cast<double>(value))); }

double RoundToEven(double value, int digits) {
  if (digits < 0 || digits > 15)
    throw ArgumentOutOfRangeException("digits", "Rounding digits must be between 0 and 15, inclusive.");
  // Doubles this large have no fractional part, so scaling them could only lose precision.
  if (!std::isfinite(value) || std::fabs(value) >= 1e16) return value;
  double power = std::pow(10.0, digits);
  return NearestEven(value * power) / power;
}

double RoundAwayFromZero(double value) {
  if (!std::isfinite(value)) return value;
  return std::round(value);
}

namespace Convert {

int32_t ToInt32(double value) {
  // The limits follow the tie rule: -2147483648.5 rounds to the even -2147483648 and fits, but
  // 2147483647.5 would round up to 2147483648.
  if (value >= -2147483648.5 && value < 2147483647.5) {
    double rounded = NearestEven(value);
    if (rounded >= -2147483648.0 && rounded <= 2147483647.0) return static_cast<int32_t>(rounded);
  }
  throw OverflowException("Value was either too large or too small for an Int32.");
}

int32_t ToInt32(float value) { return ToInt32(static_cast<double>(value)); }

int64_t ToInt64(double value) {
  if (value >= -9223372036854775808.0 && value < 9223372036854775808.0) {
    double rounded = NearestEven(value);
    if (rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0) return static_cast<int64_t>(rounded);
  }
  throw OverflowException("Value was either too large or too small for an Int64.");
}

}  // namespace Convert
}  // namespace System
