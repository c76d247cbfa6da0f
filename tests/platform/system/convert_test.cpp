// Float-to-int casts as the runtime performs them, and rounding with halves to even.
#include "platform/system/convert.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

#include "platform/system/exceptions.h"

namespace {

// Checks number conversions against tables of edge values. FloatToInt, DoubleToInt and
// DoubleToLong cut toward zero and return the smallest integer for input that does not fit, while
// Convert::ToInt32 rounds halves to even and throws instead.
TEST(FloatToInt, TruncatesAndGivesIntMinForUnrepresentable) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float value;
    int32_t expected;
  } cases[] = {
      {0.0f, 0},
      {-0.0f, 0},
      {1.9f, 1},
      {-1.9f, -1},
      {0.5f, 0},
      {2147483520.0f, 2147483520},  // the largest float below 2^31
      {2147483648.0f, INT_MIN},     // 2^31 is out of range
      {-2147483648.0f, INT_MIN},    // exactly INT_MIN is representable
      {-2147483904.0f, INT_MIN},
      {FLT_MAX, INT_MIN},
      {inf, INT_MIN},
      {-inf, INT_MIN},
      {std::numeric_limits<float>::quiet_NaN(), INT_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(System::FloatToInt(c.value), c.expected) << c.value;
  // Range is judged after the fraction is cut, so this still fits, as does the negative case
  // below.
  EXPECT_EQ(System::DoubleToInt(2147483647.9), INT_MAX);
  EXPECT_EQ(System::DoubleToInt(-2147483648.9), INT_MIN);
  EXPECT_EQ(System::DoubleToInt(2147483648.0), INT_MIN);
  EXPECT_EQ(System::DoubleToLong(1e19), LLONG_MIN);
  EXPECT_EQ(System::DoubleToLong(-3.7), -3);
}

TEST(Rounding, HalvesToEven) {
  struct Case {
    double value;
    double even;
    double away;
  } cases[] = {
      {0.5, 0, 1}, {1.5, 2, 2}, {2.5, 2, 3}, {-0.5, -0.0, -1}, {-1.5, -2, -2}, {-2.5, -2, -3}, {2.4, 2, 2}, {2.6, 3, 3},
  };
  for (const Case& c : cases) {
    // Since -0.0 == 0.0, the -0.5 row does not check the sign of the zero.
    EXPECT_EQ(System::RoundToEven(c.value), c.even) << c.value;
    EXPECT_EQ(System::RoundAwayFromZero(c.value), c.away) << c.value;
  }
  EXPECT_EQ(System::RoundToEven(2.5f), 2.0f);
  // Rounding to one digit: 1.25 is 12.5 tenths, a half, which goes to the even 12 and gives 1.2.
  EXPECT_DOUBLE_EQ(System::RoundToEven(1.25, 1), 1.2);
  EXPECT_THROW(System::RoundToEven(1.0, 16), System::ArgumentOutOfRangeException);
}

TEST(Rounding, ConvertToInt32) {
  EXPECT_EQ(System::Convert::ToInt32(2.5), 2);
  EXPECT_EQ(System::Convert::ToInt32(3.5), 4);
  EXPECT_EQ(System::Convert::ToInt32(-2.5), -2);
  EXPECT_EQ(System::Convert::ToInt32(2147483647.4), INT_MAX);
  EXPECT_EQ(System::Convert::ToInt32(-2147483648.5), INT_MIN);  // rounds to even: INT_MIN
  // The half goes to the even 2147483648, one more than INT_MAX. With .4 above it rounds down and
  // fits.
  EXPECT_THROW(System::Convert::ToInt32(2147483647.5), System::OverflowException);
  EXPECT_THROW(System::Convert::ToInt32(std::nan("")), System::OverflowException);
  EXPECT_THROW(System::Convert::ToInt32(1e10), System::OverflowException);
}

}  // namespace
