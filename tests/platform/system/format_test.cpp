// Composite formatting: items, alignment, item formats per argument type, escapes and errors.
#include "platform/system/format.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/system/datetime.h"
#include "platform/system/exceptions.h"
#include "platform/system/timespan.h"

namespace {

enum class Fruit { Apple, Pear, Plum };
// Plum has no case and returns an empty name; the tests expect such a value to print as its
// number, 2.
std::string_view EnumName(Fruit f) {
  switch (f) {
    case Fruit::Apple: return "Apple";
    case Fruit::Pear: return "Pear";
    default: return "";
  }
}
// There is no EnumName overload for this type, so it prints as 3. Its one-byte underlying type
// matches the two digits expected from X, "03".
enum class Unnamed : uint8_t { A = 3 };

struct Score {
  int points;
  std::string ToString() const { return "Score(" + std::to_string(points) + ")"; }
};

using System::CultureInfo;
using System::String::Format;

TEST(CompositeFormat, ItemsAlignmentAndSpecifiers) {
  const CultureInfo& inv = CultureInfo::InvariantCulture();
  System::DateTime date(2024, 3, 5, 14, 7, 9);
  EXPECT_EQ(Format(inv, "{0} {1} {0}", 1, "a"), "1 a 1");
  // A positive width pads on the left and a negative one on the right. The width is a minimum, so
  // "long" in a field of 2 is kept whole.
  EXPECT_EQ(Format(inv, "[{0,5}|{0,-5}|{1,2}]", 42, "long"), "[   42|42   |long]");
  // The letter takes two bytes in UTF-8 but one UTF-16 unit, so two spaces are added; counting
  // bytes would add one.
  EXPECT_EQ(Format(inv, "{0,3}", "é"), "  é");  // width counts UTF-16 units
  EXPECT_EQ(Format(inv, "{0:ddMMyyyy}/{0:HHmmss}", date), "05032024/140709");
  EXPECT_EQ(Format(inv, "{0:N0} {1:F2} {2:D2} {3:0.00} {4:#,##0} {5:P0} {6:X}", 1234567, 3.14159, 7, 2.5, 1234, 0.5,
                   255),
            "1,234,567 3.14 07 2.50 1,234 50 % FF");
  // The item format is applied before the padding: 2.25 becomes "2.3", and five spaces fill it up
  // to 8.
  EXPECT_EQ(Format(inv, "{0,8:F1}|", 2.25), "     2.3|");
  EXPECT_EQ(Format(inv, "Key was already exists. Key:{0}", int64_t{-5}), "Key was already exists. Key:-5");
}

TEST(CompositeFormat, ArgumentTypes) {
  const CultureInfo& inv = CultureInfo::InvariantCulture();
  std::string s = "str";
  std::string_view sv = "view";
  const char* none = nullptr;
  std::optional<int> empty;
  EXPECT_EQ(Format(inv, "{0} {1}", true, false), "True False");
  // A null C string and an empty optional both print as nothing, leaving their separators side by
  // side.
  EXPECT_EQ(Format(inv, "{0}|{1}|{2}|{3}|{4}", s, sv, none, 'c', empty), "str|view||c|");
  EXPECT_EQ(Format(inv, "{0} {1} {2:D} {3}", Fruit::Pear, Fruit::Plum, Fruit::Pear, Unnamed::A), "Pear 2 1 3");
  EXPECT_EQ(Format(inv, "{0:X}", Unnamed::A), "03");
  // The backslash makes the second colon literal text within the item format.
  EXPECT_EQ(Format(inv, "{0} {1:mm\\:ss}", System::TimeSpan::FromSeconds(90), System::TimeSpan::FromSeconds(90)),
            "00:01:30 01:30");
  EXPECT_EQ(Format(inv, "{0}", Score{7}), "Score(7)");
  // The float is formatted at its own precision; widened to double first, it would show the digits
  // of its binary error.
  EXPECT_EQ(Format(inv, "{0} {1}", 0.1f, 1e20), "0.1 1E+20");
  EXPECT_EQ(Format(inv, "{0}", std::optional<double>(2.5)), "2.5");
}

TEST(CompositeFormat, EscapesAndErrors) {
  const CultureInfo& inv = CultureInfo::InvariantCulture();
  EXPECT_EQ(Format(inv, "{{0}} {0}", 1), "{0} 1");
  EXPECT_EQ(Format(inv, "}}{{"), "}{");
  EXPECT_EQ(Format(inv, "no items"), "no items");
  // One argument is passed, so {1} is out of range, while "{0}}" closes its item and leaves a
  // stray brace.
  for (const char* bad : {"{0", "{0}}", "{1}", "{a}", "}", "{", "{0,}", "{0,x}", "{ 0}", "{-1}", "{0:N0"}) {
    EXPECT_THROW(Format(inv, bad, 1), System::FormatException) << bad;
  }
}

TEST(CompositeFormat, CultureOfTheCall) {
  EXPECT_EQ(Format(CultureInfo::CommaDecimal(), "{0} {1:N1}", 1.5, 1234.5), "1,5 1.234,5");
  EXPECT_EQ(Format("{0}", 1.5), "1.5");
  // From here to the end of the test, calls without a culture use the comma; a culture passed
  // explicitly still wins.
  System::CurrentCultureScope scope(CultureInfo::CommaDecimal());
  EXPECT_EQ(Format("{0}", 1.5), "1,5");
  EXPECT_EQ(Format(CultureInfo::InvariantCulture(), "{0}", 1.5), "1.5");
  EXPECT_EQ(System::ToText(2.5), "2,5");
}

}  // namespace
