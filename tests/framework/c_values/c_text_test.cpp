// Text, number and time formatting helpers of Zelvane::C, under the invariant culture and a "," culture.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "framework/helpers/c.h"
#include "platform/device/gui_utility.h"
#include "platform/system/timezone.h"

using Zelvane::C;

namespace {

System::CultureInfo CommaCulture() { return System::CultureInfo::CommaDecimal(); }

// ---- Compact numbers --------------------------------------------------------------------------------------

TEST(CToAlphabet, IntegerForm) {
  const std::string sixteen = "1234567890123456";
  // Three digits and 91 sevens make 94 digits, far more than a 64-bit integer holds, so these
  // values have to be parsed from text.
  const std::string ninetyFour = "123" + std::string(91, '7');
  struct Case {
    C::BigInteger value;
    const char* dot;
    const char* comma;
  };
  // The suffix moves on with every three digits: K, M, B, T, then AA for 16 to 18 digits and AB
  // from 19. With 91 digits the pair reaches AZ, and 94 carry over to BA. Decimals are cut, not
  // rounded, so 999999 stays 999.99K instead of becoming 1000K, and a whole result such as 1K has
  // no decimals.
  const Case cases[] = {
      {999, "999", "999"},
      {-999, "-999", "-999"},
      {0, "0", "0"},
      {1000, "1K", "1K"},
      {1234, "1.23K", "1,23K"},
      {-1234, "-1.23K", "-1,23K"},
      {12345, "12.34K", "12,34K"},
      {999999, "999.99K", "999,99K"},
      {1234567, "1.23M", "1,23M"},
      {1999999999, "1.99B", "1,99B"},
      {INT64_C(999999999999999), "999.99T", "999,99T"},
      {C::BigInteger::Parse(sixteen), "1.23AA", "1,23AA"},
      {C::BigInteger::Parse("-" + sixteen + "00"), "-123.45AA", "-123,45AA"},
      {C::BigInteger::Parse(sixteen + "000"), "1.23AB", "1,23AB"},
      {C::BigInteger::Parse(ninetyFour.substr(0, 91)), "1.23AZ", "1,23AZ"},
      {C::BigInteger::Parse(ninetyFour), "1.23BA", "1,23BA"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(C::ToAlphabet(c.value), c.dot) << c.value.ToString();
    // The scope ends with the loop body, so the check with "." in the next round runs under the
    // original culture again.
    System::CurrentCultureScope comma(CommaCulture());
    EXPECT_EQ(C::ToAlphabet(c.value), c.comma) << c.value.ToString();
  }
}

TEST(CToAlphabet, TextForm) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // A fraction is dropped once the number is shortened: 1234.9 gives 1.23K. Short texts such as
  // 12.5 and .5 come back as they are.
  const Case cases[] = {
      {"999", "999"},       {"-1234", "-1234"},  // four negative digits come back unchanged
      {"-12345", "-12.34K"}, {"1000", "1K"},      {"1234.9", "1.23K"},
      {"123456", "123.45K"}, {"1234567", "1.23M"}, {"12.5", "12.5"}, {".5", ".5"},
  };
  for (const Case& c : cases) EXPECT_EQ(C::ToAlphabet(std::string_view(c.text)), c.expected) << c.text;
  // An empty text is an error here and does not come back as empty.
  EXPECT_THROW(C::ToAlphabet(std::string_view()), System::IndexOutOfRangeException);
  EXPECT_THROW(C::ToAlphabet(std::string_view("abcd")), System::FormatException);
}

TEST(CToAlphabet, BigIntegerText) {
  // The magnitude of INT64_MIN does not fit in a signed 64-bit integer, so simply negating it
  // would overflow.
  EXPECT_EQ(C::BigInteger(INT64_MIN).ToString(), "-9223372036854775808");
  // Spaces around the number and leading zeros are accepted, and the sign is kept. Negative zero
  // in the next check equals plain zero.
  EXPECT_EQ(C::BigInteger::Parse("  -000120 ").ToString(), "-120");
  EXPECT_EQ(C::BigInteger::Parse("-0"), C::BigInteger(0));
  for (const char* bad : {"", "-", "12a", "1.5", "--1"}) {
    EXPECT_THROW(C::BigInteger::Parse(bad), System::FormatException) << bad;
  }
}

TEST(CFormat, UsesTheInvariantCultureWhateverTheCurrentOne) {
  System::CurrentCultureScope comma(CommaCulture());
  EXPECT_EQ(C::Format("{0} | {1:F2} | {2}", 1.5F, 2.0, 3), "1.5 | 2.00 | 3");
  EXPECT_EQ(C::Format("{0:C} and {1:C0}", 6324, -2.5), "\u00A46,324.00 and (\u00A43)");
}

// ---- Times ------------------------------------------------------------------------------------------------

TEST(CTimes, FloatToTimeStringLayouts) {
  struct Case {
    float t;
    bool hours;
    bool minutes;
    bool seconds;
    bool milliseconds;
    // std::nullopt stands for a combination of parts that has no layout, such as hours without
    // minutes, or milliseconds with minutes but no seconds.
    std::optional<std::string> expected;
  };
  // 3700 s is 1 h, 1 min and 40 s, or 61:40 without hours. With seconds alone the whole minutes
  // are dropped, so 75.25 prints 15. Both parts of a negative time carry the sign. Infinity is
  // printed as the integer INT_MIN: -2147483648 / 60 is -35791394 with -8 left over. The rounded
  // 1000 ms is not carried into the seconds.
  const Case cases[] = {
      {3700.0F, true, true, true, false, "01:01:40"},
      {3700.0F, false, true, true, false, "61:40"},
      {5400.0F, false, true, true, false, "90:00"},  // minutes are not wrapped without hours
      {3700.25F, true, true, true, true, "01:01:40.250"},
      {61.5F, false, true, true, true, "01:01.500"},
      {75.25F, false, false, true, false, "15"},
      {75.25F, false, false, true, true, "15.250"},
      {0.9996F, false, true, true, true, "00:00.1000"},  // 999.6 ms print rounded
      {-75.0F, false, true, true, false, "-01:-15"},
      {std::numeric_limits<float>::infinity(), false, true, true, false, "-35791394:-08"},
      {3700.0F, true, false, true, false, std::nullopt},
      {3700.0F, true, true, false, false, std::nullopt},
      {3700.0F, false, true, false, true, std::nullopt},
      {3700.0F, false, false, false, false, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(C::FloatToTimeString(c.t, c.hours, c.minutes, c.seconds, c.milliseconds), c.expected) << c.t;
  }
  // By default minutes and seconds are shown, without hours or milliseconds.
  EXPECT_EQ(C::FloatToTimeString(3700.0F), "61:40");
  // The separators are part of the layout, not of the culture.
  System::CurrentCultureScope comma(CommaCulture());
  EXPECT_EQ(C::FloatToTimeString(75.25F, false, false, true, true), "15.250");
}

TEST(CTimes, TimeStringToFloat) {
  // 3600 + 2 * 60 + 3 + 0.5 = 3723.5; the last part counts milliseconds.
  EXPECT_FLOAT_EQ(C::TimeStringToFloat("01:02:03:500"), 3723.5F);
  EXPECT_FLOAT_EQ(C::TimeStringToFloat("aa:02:03:500"), 123.5F);  // a part that is no number counts 0
  EXPECT_FLOAT_EQ(C::TimeStringToFloat("00:00:00:000"), 0.0F);
  {
    System::CurrentCultureScope comma(CommaCulture());
    EXPECT_FLOAT_EQ(C::TimeStringToFloat("01:02:03:500"), 3723.5F);
  }
  for (const char* wrongLength : {"01:02:03:50", "01:02:03:5000", ""}) {
    // EXPECT_THROW would not look at the message, so the exception is caught by hand. ADD_FAILURE
    // covers the case in which nothing is thrown.
    try {
      C::TimeStringToFloat(wrongLength);
      ADD_FAILURE() << "no error for " << wrongLength;
    } catch (const System::Exception& e) {
      EXPECT_EQ(e.Message(),
                "The time in the TimeStringToFloat method must be specified using a hh:mm:ss:SSS syntax");
    }
  }
  // Both texts have the required 12 characters and pass the length check, but they split into
  // fewer than four parts and fail with a different exception.
  EXPECT_THROW(C::TimeStringToFloat("010203500000"), System::IndexOutOfRangeException);
  EXPECT_THROW(C::TimeStringToFloat("01:02:035000"), System::IndexOutOfRangeException);
}

TEST(CTimes, SameTimeZoneSubtractComparesLocalTimes) {
  // A fixed zone of UTC+2 makes the results independent of the machine the test runs on.
  System::LocalTimeZoneScope zone(System::TimeZoneInfo::CreateFixed(System::TimeSpan::FromHours(2)));
  const System::DateTime utcNoon(2024, 1, 1, 12, 0, 0, System::DateTimeKind::Utc);
  const System::DateTime localOne(2024, 1, 1, 13, 0, 0, System::DateTimeKind::Local);
  const System::DateTime unspecifiedNoon(2024, 1, 1, 12, 0, 0);
  // Noon UTC is 14:00 in the local zone, one hour after 13:00.
  EXPECT_EQ(C::SameTimeZoneSubtract(utcNoon, localOne).TotalHours(), 1.0);
  EXPECT_EQ(C::SameTimeZoneSubtract(localOne, utcNoon).TotalHours(), -1.0);
  EXPECT_EQ(C::SameTimeZoneSubtract(unspecifiedNoon, localOne).TotalHours(), 1.0);  // read as UTC
  EXPECT_EQ((utcNoon - localOne).TotalHours(), -1.0);  // plain subtraction ignores the kinds
}

// ---- White space and clipboard ----------------------------------------------------------------------------

TEST(CWhiteSpace, IndicesCountUtf16Units) {
  EXPECT_EQ(C::IndexOfNonWhiteSpace("   "), -1);
  EXPECT_EQ(C::IndexOfNonWhiteSpace(""), -1);
  EXPECT_EQ(C::IndexOfNonWhiteSpace("  a b"), 2);
  // The start index is inclusive, and the result still counts from the beginning of the text, not
  // from the start index.
  EXPECT_EQ(C::IndexOfNonWhiteSpace("  a b", 3), 4);
  // Starting past the end finds nothing and gives -1, while a negative start throws below.
  EXPECT_EQ(C::IndexOfNonWhiteSpace("ab", 5), -1);
  // U+3000 and U+00A0 are white space and one unit each (though 3 and 2 bytes); the emoji is two units.
  EXPECT_EQ(C::IndexOfNonWhiteSpace("\u3000\u00a0\t\nx"), 4);
  // The emoji fills units 0 and 1, so index 2 is the space and x is found at 3.
  EXPECT_EQ(C::IndexOfNonWhiteSpace("\U0001F600 x", 2), 3);
  EXPECT_EQ(C::LastIndexOfNonWhiteSpace("ab "), 1);
  EXPECT_EQ(C::LastIndexOfNonWhiteSpace("   "), -1);
  EXPECT_EQ(C::LastIndexOfNonWhiteSpace(""), -1);
  // The result is the second unit of the emoji, not its first, because the search runs backwards
  // over units.
  EXPECT_EQ(C::LastIndexOfNonWhiteSpace("\U0001F600\u3000"), 1);
  EXPECT_EQ(C::LastIndexOfNonWhiteSpace("a  b", 2), 0);
  // A backward search accepts -1 as "nothing to search", but a start equal to the length throws,
  // as the last check shows.
  EXPECT_EQ(C::LastIndexOfNonWhiteSpace("a  b", -1), -1);
  EXPECT_THROW(C::IndexOfNonWhiteSpace("abc", -1), System::ArgumentOutOfRangeException);
  EXPECT_THROW(C::LastIndexOfNonWhiteSpace("abc", 3), System::ArgumentOutOfRangeException);
}

TEST(CClipboard, CopiesTheText) {
  C::CopyToClipboard("level 12 \u00e9");
  EXPECT_EQ(Engine::GUIUtility::systemCopyBuffer(), "level 12 \u00e9");
}

// ---- Tagged vector texts ----------------------------------------------------------------------------------

TEST(CParseToString, DefaultsPerKind) {
  struct Case {
    std::string actual;
    const char* expected;
  };
  // The defaults differ: an empty format gives 2 for a Vector2 but 2.0 for a Vector3, and
  // Vector3Int prints 1.0 where Vector2Int prints 1. With one decimal, 1.25 rounds up to 1.3. A
  // layout may reorder or leave out components. The last row needs the delimiter x because its
  // text contains )", which would end a plain raw string early.
  const Case cases[] = {
      {C::ParseToString(Engine::Vector2(1.5F, 2.0F)), R"({"$v2":"1.5:2.0"})"},
      {C::ParseToString(Engine::Vector2(1.5F, 2.0F), ""), R"({"$v2":"1.5:2"})"},
      {C::ParseToString(Engine::Vector2Int(1, 2)), R"({"$v2Int":"1:2"})"},
      {C::ParseToString(Engine::Vector2Int(1, 2), "D3"), R"({"$v2Int":"001:002"})"},
      {C::ParseToString(Engine::Vector3(1.25F, -2.0F, 0.0F)), R"({"$v3":"1.3:-2.0:0.0"})"},
      {C::ParseToString(Engine::Vector3(1.5F, 2.0F, 3.0F), ""), R"({"$v3":"1.5:2.0:3.0"})"},
      {C::ParseToString(Engine::Vector3Int(1, 2, 3)), R"({"$v3Int":"1.0:2.0:3.0"})"},
      {C::ParseToString(Engine::Vector3Int(1, 2, 3), "D2"), R"({"$v3Int":"01:02:03"})"},
      {C::ParseToString(Engine::Vector4(1, 2, 3, 4)), R"({"$v4":"1.0:2.0:3.0:4.0"})"},
      {C::ParseToString(Engine::Vector4(1, 2, 3, 4), "", "{3}/{0}"), R"({"$v4":"4.0/1.0"})"},
      {C::ParseToString(Engine::Vector2(0.5F, 1.0F), "F2", "({1};{0})"), R"x({"$v2":"(1.00;0.50)"})x"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(CParseToString, ProviderDecidesTheNumberText) {
  System::CurrentCultureScope comma(CommaCulture());
  // The shorter forms use the invariant culture even when the current one writes ",".
  EXPECT_EQ(C::ParseToString(Engine::Vector2(1.5F, 2.0F)), R"({"$v2":"1.5:2.0"})");
  // An explicit provider decides how the numbers are written, while the "|" of the layout and the
  // tag around it stay unchanged.
  EXPECT_EQ(C::ParseToString(Engine::Vector3(1.5F, 2.0F, 3.0F), CommaCulture(), "F1", "{0}|{1}|{2}"),
            R"({"$v3":"1,5|2,0|3,0"})");
}

}  // namespace
