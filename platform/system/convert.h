// Numeric conversions with the class library's and the runtime's rules.
#pragma once

#include <cstdint>

namespace System {

// A C# (int) cast as the engine runtime executes it: truncation toward zero, and INT_MIN for NaN, the infinities
// and every value outside the int range.
int32_t FloatToInt(float value);
int32_t DoubleToInt(double value);
int64_t DoubleToLong(double value);  // likewise, INT64_MIN for NaN, infinities and out of range

// Rounding to the nearest integer, halves to the even neighbour (Math.Round's default).
double RoundToEven(double value);
float RoundToEven(float value);
// Rounding to a number of decimals, halves to even (Math.Round(value, digits)); ArgumentOutOfRangeException("digits")
// outside [0, 15].
double RoundToEven(double value, int digits);
// Rounding halves away from zero (MidpointRounding.AwayFromZero).
double RoundAwayFromZero(double value);

namespace Convert {
// Rounds halves to even; OverflowException outside the int range (and for NaN).
int32_t ToInt32(double value);
int32_t ToInt32(float value);
int64_t ToInt64(double value);
}  // namespace Convert

}  // namespace System
