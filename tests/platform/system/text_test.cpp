// UTF-16 views of UTF-8 text and the small string helpers.
#include "platform/system/text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/system/exceptions.h"

namespace {

TEST(Utf16, LengthCountsCodeUnits) {
  struct Case {
    const char* what;
    // Some literals are split in two because a hex escape takes in every hex digit that follows:
    // "\xAC5" would be one escape, not a byte and a digit.
    std::string text;
    // Code points up to U+FFFF count as one unit and higher ones as two. Each byte of a malformed
    // sequence counts as one, so the encoded surrogate of three bytes gives 3.
    size_t units;
  } cases[] = {
      {"empty", "", 0},
      {"ascii", "hello", 5},
      {"two-byte", "\xC3\xA9t\xC3\xA9", 3},             // été
      {"three-byte", "\xE2\x82\xAC" "5", 2},            // €5
      {"four-byte is a surrogate pair", "\xF0\x9F\x98\x80", 2},
      {"lone continuation byte", "a\x80" "b", 3},
      {"truncated sequence: one unit per byte", "\xE2\x82", 2},
      {"overlong form", "\xC0\xAF", 2},
      {"encoded surrogate", "\xED\xA0\x80", 3},
      {"above U+10FFFF", "\xF4\x90\x80\x80", 4},
      {"invalid lead byte", "\xFF", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(System::Utf16Length(c.text), c.units) << c.what;
}

// Invalid input is replaced rather than reported: a bad byte or a lone surrogate becomes U+FFFD,
// which is EF BF BD in UTF-8.
TEST(Utf16, ConversionsReplaceInvalidInput) {
  EXPECT_EQ(System::Utf8ToUtf16("a\xC3\xA9\xF0\x9F\x98\x80"), (std::u16string{u'a', u'\u00E9', 0xD83D, 0xDE00}));
  EXPECT_EQ(System::Utf8ToUtf16("a\xFF"), (std::u16string{u'a', 0xFFFD}));
  EXPECT_EQ(System::Utf16ToUtf8(std::u16string{u'x', 0xD83D}), "x\xEF\xBF\xBD");  // lone high surrogate
  EXPECT_EQ(System::Utf16ToUtf8(u"\u20AC"), "\xE2\x82\xAC");
  EXPECT_EQ(System::SanitizeUtf8("ok\x80"), "ok\xEF\xBF\xBD");
}

TEST(Utf16, SubstringByUnits) {
  // The units are a at 0, the pair at 1 and 2, b at 3 and c at 4, so the length is 5.
  std::string text = "a\xF0\x9F\x98\x80" "bc";  // a, U+1F600 (2 units), b, c
  EXPECT_EQ(System::Utf16Substring(text, 1, 2), "\xF0\x9F\x98\x80");
  EXPECT_EQ(System::Utf16Substring(text, 3), "bc");
  // A start equal to the length is allowed and gives an empty result; one further, 6, throws.
  EXPECT_EQ(System::Utf16Substring(text, 5), "");
  // Two units end in the middle of the pair, and the half left over is replaced so that the result
  // stays valid UTF-8.
  EXPECT_EQ(System::Utf16Substring(text, 0, 2), "a\xEF\xBF\xBD");  // cut through the pair
  EXPECT_THROW(System::Utf16Substring(text, 6), System::ArgumentOutOfRangeException);
  try {
    // The start is in range but 4 + 2 passes the length of 5, so the exception must blame the
    // length and not the start. The next line is reached only if nothing was thrown.
    System::Utf16Substring(text, 4, 2);
    ADD_FAILURE();
  } catch (const System::ArgumentOutOfRangeException& e) {
    EXPECT_EQ(e.ParamName(), "length");
  }
}

TEST(TextHelpers, TrimSplitJoinAndTests) {
  EXPECT_EQ(System::Trim(" \t x y \n"), "x y");
  EXPECT_EQ(System::Trim("\xC2\xA0x\xE3\x80\x80"), "x");  // no-break and ideographic spaces
  EXPECT_EQ(System::TrimStart("  x "), "x ");
  EXPECT_EQ(System::TrimEnd("  x "), "  x");
  // The second argument replaces white space as the set of characters to trim.
  EXPECT_EQ(System::Trim("--x-", "-"), "x");
  EXPECT_EQ(System::Split("a:b::c", ':'), (std::vector<std::string>{"a", "b", "", "c"}));
  EXPECT_EQ(System::Split("a:b::c", ':', true), (std::vector<std::string>{"a", "b", "c"}));
  // Empty input still gives one empty piece, not an empty list.
  EXPECT_EQ(System::Split("", ':'), (std::vector<std::string>{""}));
  // The separator is matched as a whole string, so the space goes with the comma.
  EXPECT_EQ(System::Split("a, b", ", "), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(System::String::Join(", ", {"a", "b", "c"}), "a, b, c");
  // Only ASCII letters change case; the two bytes of the accented letter pass through.
  EXPECT_EQ(System::ToUpperInvariant("abc-\xC3\xA9"), "ABC-\xC3\xA9");
  EXPECT_EQ(System::ToLowerInvariant("ADMOB"), "admob");
  EXPECT_TRUE(System::StartsWith("prefix", "pre"));
  EXPECT_TRUE(System::EndsWith("prefix", "fix"));
  EXPECT_TRUE(System::Contains("prefix", "efi"));
  EXPECT_TRUE(System::EqualsIgnoreCase("AbC", "aBc"));
  EXPECT_EQ(System::Replace("a-b-c", "-", "+"), "a+b+c");
  EXPECT_THROW(System::Replace("a", "", "b"), System::ArgumentException);
  // An empty optional plays the part of a null string in these tests.
  EXPECT_TRUE(System::String::IsNullOrEmpty(std::optional<std::string>{}));
  EXPECT_TRUE(System::String::IsNullOrEmpty(std::string()));
  EXPECT_FALSE(System::String::IsNullOrEmpty(" "));
  EXPECT_TRUE(System::String::IsNullOrWhiteSpace(" \t\n"));
  EXPECT_TRUE(System::String::IsNullOrWhiteSpace(std::optional<std::string>{}));
  EXPECT_FALSE(System::String::IsNullOrWhiteSpace(" x "));
}

}  // namespace
