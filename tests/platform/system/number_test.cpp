// Number text in both directions: standard and custom formats, shortest round-trip floats, parsing rules.
#include "platform/system/number.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "platform/system/culture.h"
#include "platform/system/exceptions.h"

namespace {

using System::CultureInfo;
using System::ToString;

// Nearly all calls below pass this culture explicitly, so their expected texts do not depend on
// the current culture, which two of the tests replace through CurrentCultureScope.
const CultureInfo& Inv() { return CultureInfo::InvariantCulture(); }

// An empty format writes plain digits. In custom patterns digits fill the placeholders from the
// right, so 1234 with "00-00" gives "12-34". G3 keeps three significant digits and turns
// scientific here because 12345 has five integer digits. It writes a two-digit exponent, while E2
// writes three.
TEST(NumberFormat, Integers) {
  struct Case {
    // Every row goes through the 64-bit overload, whatever the literal's type. INT64_MIN is
    // included because its magnitude does not fit in int64_t, so plain negation before writing
    // digits would overflow.
    int64_t value;
    const char* format;
    const char* text;
  } cases[] = {
      {0, "", "0"},
      {-5, "", "-5"},
      {INT64_MIN, "", "-9223372036854775808"},
      {1234567, "N0", "1,234,567"},
      {1234567, "N2", "1,234,567.00"},
      {-1234, "N0", "-1,234"},
      {5, "D2", "05"},
      {-5, "D3", "-005"},
      {123, "D", "123"},
      {1234, "F1", "1234.0"},
      {12345, "G3", "1.23E+04"},
      {12345, "E2", "1.23E+004"},
      {5, "00", "05"},
      {1234, "#,##0", "1,234"},
      {0, "#,##0", "0"},
      {1234567, "#,##0,", "1,235"},  // a comma before the end scales by a thousand
      {-3, "0;(0)", "(3)"},
      {0, "0;(0);zero", "zero"},
      {42, "'#'0", "#42"},
      {1234, "00-00", "12-34"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToString(c.value, c.format, Inv()), c.text) << c.value << " " << c.format;
}

// A negative value is written as the two's complement bits of its own type, so the argument's
// static type decides the length: -1 gives eight digits as int and sixteen as int64_t. The case of
// the format letter sets the case of the digits.
TEST(NumberFormat, HexUsesTheTypeWidthForNegatives) {
  EXPECT_EQ(ToString(255, "X", Inv()), "FF");
  EXPECT_EQ(ToString(255, "x4", Inv()), "00ff");
  EXPECT_EQ(ToString(-1, "X", Inv()), "FFFFFFFF");
  EXPECT_EQ(ToString(int64_t{-1}, "X", Inv()), "FFFFFFFFFFFFFFFF");
  // The cast selects the 8-bit width. The 2 is only a minimum digit count, so a plain int -1 would
  // still print eight digits.
  EXPECT_EQ(ToString(static_cast<int8_t>(-1), "X2", Inv()), "FF");
  EXPECT_EQ(ToString(uint64_t{UINT64_MAX}, "", Inv()), "18446744073709551615");
}

// The text is the shortest that reads back to the same double: 0.1 needs one digit, while 0.1 +
// 0.2 is a different double and needs seventeen. Among these rows plain notation reaches up to
// 1e14 and down to 0.0001; 1e15 and 0.00001 switch to an exponent. Negative zero keeps its sign.
TEST(NumberFormat, ShortestRoundTripDoubles) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {1.0, "1"},
      {0.5, "0.5"},
      {0.1, "0.1"},
      {-2.25, "-2.25"},
      {1.0 / 3.0, "0.3333333333333333"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1e14, "100000000000000"},
      {1e15, "1E+15"},
      {1e20, "1E+20"},
      {123456789.123, "123456789.123"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {1.5e-7, "1.5E-07"},
      {DBL_MAX, "1.7976931348623157E+308"},
      {-0.0, "-0"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToString(c.value, Inv()), c.text);
    // "R" must give exactly the text of the call without a format, including for NaN and the
    // infinities.
    EXPECT_EQ(ToString(c.value, "R", Inv()), c.text);
  }
}

// Digits must be chosen at float precision: 0.1f widened to double first would print a long tail.
// Size alone does not pick the notation, since 16777216 needs all eight digits and stays plain,
// while the smaller 1e7 has one significant digit and becomes "1E+07".
TEST(NumberFormat, ShortestRoundTripFloats) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {0.1f, "0.1"}, {1.5f, "1.5"}, {1234567.0f, "1234567"}, {16777216.0f, "16777216"}, {1e7f, "1E+07"},
      {FLT_MAX, "3.4028235E+38"}, {FLT_MIN, "1.1754944E-38"}, {0.3f, "0.3"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToString(c.value, Inv()), c.text);
}

// Standard formats round the exact binary value, and custom patterns round a 15-digit decimal, so
// 1.005 differs between "F2" and "0.00". Scaling comes before rounding: "P1" turns 0.125 into
// 12.5, and "0.###E0" turns 12345 into 1.2345 and then 1.235.
TEST(NumberFormat, FloatingPointStandardAndCustomRounding) {
  struct Case {
    double value;
    const char* format;
    const char* text;
  } cases[] = {
      {1234.5678, "F2", "1234.57"},
      {2.5, "F0", "3"},      // halves go away from zero in text
      {-2.5, "F0", "-3"},
      {0.125, "F2", "0.13"},
      {1.005, "F2", "1.00"},  // the binary value is just below 1.005
      {1.005, "0.00", "1.01"},  // custom patterns first round to 15 digits
      {1234.5, "N1", "1,234.5"},
      {0.5, "P0", "50 %"},
      {0.125, "P1", "12.5 %"},
      {12345.678, "E3", "1.235E+004"},
      {12345.678, "e2", "1.23e+004"},
      {12345.6, "G3", "1.23E+04"},
      {0.000123456, "G2", "0.00012"},
      {2.5, "0.00", "2.50"},
      {1234.5, "#,##0", "1,235"},
      {1234.5, "#,##0.00", "1,234.50"},
      {0.5, "#.##", ".5"},
      {0.5, "0.#", "0.5"},
      {3.0, "0.#", "3"},
      {12.5, "00", "13"},
      {1e6, "0.00E+00", "1.00E+06"},
      {12345, "0.###E0", "1.235E4"},
      {0.001, "0.0;-0.0;zero", "zero"},  // rounds to zero: the zero section
      {-1.25, "0.0", "-1.3"},
  };
  for (const Case& c : cases) EXPECT_EQ(ToString(c.value, c.format, Inv()), c.text) << c.value << " " << c.format;
  // 12.5 is exact in float too, so this is a true half and must round up as the double row does.
  EXPECT_EQ(ToString(12.5f, "00", Inv()), "13");
  // D and X accept integers only, so a floating-point argument throws even when the format is
  // valid for an int.
  EXPECT_THROW(ToString(1.5, "D2", Inv()), System::FormatException);
  EXPECT_THROW(ToString(1.5, "X", Inv()), System::FormatException);
  // A single unknown letter is rejected as a standard format and is not copied out as custom
  // literal text.
  EXPECT_THROW(ToString(15, "Q", Inv()), System::FormatException);
}

// The culture supplies the symbol, the separators and the negative layout: parentheses for the
// invariant and comma cultures, a leading minus for the US one. The sign is decided after
// rounding, so -0.001 at two decimals prints as a positive zero.
TEST(NumberFormat, Currency) {
  const CultureInfo us = CultureInfo::EnglishUnitedStates();
  const CultureInfo comma = CultureInfo::CommaDecimal();
  struct Case {
    double value;
    const char* format;
    // Held by reference, so the cultures must outlive the table; that is why us and comma are
    // named locals declared before it.
    const CultureInfo& culture;
    const char* text;
  } cases[] = {
      {6324, "C", Inv(), "\u00A46,324.00"},
      {6324, "c", Inv(), "\u00A46,324.00"},
      {-6324, "C", Inv(), "(\u00A46,324.00)"},
      {1234.567, "C1", Inv(), "\u00A41,234.6"},
      {0.5, "C0", Inv(), "\u00A41"},  // halves away from zero, as the fixed formats
      {-0.001, "C", Inv(), "\u00A40.00"},  // rounds to zero: no negative layout
      {1234567.891, "C3", Inv(), "\u00A41,234,567.891"},
      {6324, "C", us, "$6,324.00"},
      {-1.5, "C", us, "-$1.50"},
      {-6324.5, "C", comma, "(\u00A46.324,50)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ToString(c.value, c.format, c.culture), c.text) << c.value << " " << c.format;
  }
  EXPECT_EQ(ToString(6324, "C", Inv()), "\u00A46,324.00");
  EXPECT_EQ(ToString(-6324.5f, "C", Inv()), "(\u00A46,324.50)");
}

TEST(NumberFormat, CultureSeparators) {
  CultureInfo comma = CultureInfo::CommaDecimal();
  EXPECT_EQ(ToString(1234.5, comma), "1234,5");
  EXPECT_EQ(ToString(1234.5, "N1", comma), "1.234,5");
  EXPECT_EQ(ToString(1234.5, "#,##0.00", comma), "1.234,50");
  EXPECT_EQ(ToString(0.5, "P0", CultureInfo::EnglishUnitedStates()), "50%");
  EXPECT_EQ(ToString(-1.5, Inv()), "-1.5");
  // Without a culture the current one applies, and the invariant one never changes.
  EXPECT_EQ(ToString(1.5), "1.5");
  // From here on, calls without a culture use the comma one, while an explicit culture still wins.
  System::CurrentCultureScope scope(comma);
  EXPECT_EQ(ToString(1.5), "1,5");
  EXPECT_EQ(ToString(1.5, Inv()), "1.5");
  // Switching the current culture must leave the shared invariant object unchanged.
  EXPECT_EQ(CultureInfo::InvariantCulture().numberDecimalSeparator, ".");
}

TEST(NumberParse, Int32) {
  struct Case {
    const char* text;
    // Empty means the text must be rejected; the overflow flag then tells which exception Parse
    // throws.
    std::optional<int32_t> value;
    bool overflow;
  } cases[] = {
      {"42", 42, false},
      {"  -42 ", -42, false},
      {"+7", 7, false},
      {"\t0\n", 0, false},
      {"2147483647", INT32_MAX, false},
      {"-2147483648", INT32_MIN, false},
      {"0002147483647", INT32_MAX, false},
      {"2147483648", std::nullopt, true},
      {"-2147483649", std::nullopt, true},
      {"99999999999999999999999", std::nullopt, true},
      {"", std::nullopt, false},
      {"   ", std::nullopt, false},
      {"abc", std::nullopt, false},
      {"1,000", std::nullopt, false},  // thousands only when asked
      {"1.5", std::nullopt, false},
      {"0x10", std::nullopt, false},
      {"--1", std::nullopt, false},
      {"1 2", std::nullopt, false},
      {"-", std::nullopt, false},
      {"5-", std::nullopt, false},
  };
  for (const Case& c : cases) {
    // A value no row expects, so the checks below prove that TryParse writes the result itself,
    // and writes 0 on failure.
    int32_t result = -99;
    EXPECT_EQ(System::Int32::TryParse(c.text, Inv(), result), c.value.has_value()) << '"' << c.text << '"';
    if (c.value) {
      EXPECT_EQ(result, *c.value);
      EXPECT_EQ(System::Int32::Parse(c.text, Inv()), *c.value);
    } else {
      EXPECT_EQ(result, 0);
      if (c.overflow) {
        // Well-formed digits outside the range are an overflow, not a format error: "2147483648"
        // is one above INT32_MAX. The 23-digit row would not fit in 64 bits either.
        EXPECT_THROW(System::Int32::Parse(c.text, Inv()), System::OverflowException) << c.text;
      } else {
        EXPECT_THROW(System::Int32::Parse(c.text, Inv()), System::FormatException) << c.text;
      }
    }
  }
  EXPECT_EQ(System::Int32::Parse("1,000", System::NumberStyles::Number, Inv()), 1000);
  // Hex text carries no prefix here; "0x10" is refused under the default style above.
  EXPECT_EQ(System::Int32::Parse("ff", System::NumberStyles::HexNumber, Inv()), 255);
}

TEST(NumberParse, Int64Limits) {
  EXPECT_EQ(System::Int64::Parse("9223372036854775807", Inv()), INT64_MAX);
  EXPECT_EQ(System::Int64::Parse("-9223372036854775808", Inv()), INT64_MIN);
  EXPECT_THROW(System::Int64::Parse("9223372036854775808", Inv()), System::OverflowException);
  // A minus sign is valid syntax even for an unsigned type, so "-1" is out of range and not
  // malformed.
  EXPECT_THROW(System::UInt32::Parse("-1", Inv()), System::OverflowException);
}

// Unlike the integer parser, an excessive magnitude is not an error: 1e400 becomes infinity and
// 1e-400 becomes zero. Group separators are accepted by default, but an exponent mark without
// digits or a lone point is not.
TEST(NumberParse, FloatingPoint) {
  struct Case {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"1.5", 1.5},
      {" -1.5e3 ", -1500.0},
      {"1,234.5", 1234.5},
      {".5", 0.5},
      {"5.", 5.0},
      {"0.1", 0.1},
      {"1E+20", 1e20},
      {"1e400", std::numeric_limits<double>::infinity()},
      {"-1e400", -std::numeric_limits<double>::infinity()},
      {"1e-400", 0.0},
      {"Infinity", std::numeric_limits<double>::infinity()},
      {"-infinity", -std::numeric_limits<double>::infinity()},
      {"abc", std::nullopt},
      {"", std::nullopt},
      {"1.5.5", std::nullopt},
      {"1e", std::nullopt},
      {".", std::nullopt},
  };
  for (const Case& c : cases) {
    double result = -99;
    EXPECT_EQ(System::Double::TryParse(c.text, Inv(), result), c.value.has_value()) << c.text;
    if (c.value) {
      EXPECT_EQ(result, *c.value) << c.text;
    }
  }
  // NaN is kept out of the table because it compares unequal to itself, so EXPECT_EQ would fail on
  // a correct result.
  double nan = 0;
  EXPECT_TRUE(System::Double::TryParse("NaN", Inv(), nan));
  EXPECT_TRUE(std::isnan(nan));
  // The shortest float text must read back to exactly the same float, here at the top of the
  // range.
  EXPECT_EQ(System::Single::Parse("3.4028235E+38", Inv()), FLT_MAX);
  EXPECT_EQ(System::Single::Parse("0.1", Inv()), 0.1f);
  EXPECT_THROW(System::Double::Parse("x", Inv()), System::FormatException);
  // Every shortest text reads back to the same value.
  for (double v : {0.1, 1.0 / 3.0, 1e-300, 123456.789e10, DBL_MAX, DBL_MIN})
    EXPECT_EQ(System::Double::Parse(ToString(v, Inv()), Inv()), v);
}

TEST(NumberParse, CurrentCultureSeparators) {
  System::CurrentCultureScope scope(CultureInfo::CommaDecimal());
  EXPECT_EQ(System::Double::Parse("1,5"), 1.5);
  EXPECT_EQ(System::Double::Parse("1.234,5"), 1234.5);
  // The separator is skipped without checking that three digits follow it, so "1.5" reads as the
  // digits 15.
  EXPECT_EQ(System::Double::Parse("1.5"), 15.0);  // '.' is this culture's group separator
  EXPECT_EQ(System::Double::Parse("1.5", Inv()), 1.5);
  EXPECT_EQ(System::Int32::Parse("-12"), -12);
}

}  // namespace
