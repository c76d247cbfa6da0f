/*
 * Checks colour values in two forms, floats and bytes, and the conversions between them. Rounding,
 * clamping and equality are pinned down first, because many later checks compare colours with ==
 * and so inherit its tolerance. The HSV and HTML tests then go through tables of cases. Float
 * channels may exceed 1, while bytes clamp, and several cases exist to keep that difference.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/color.h"
#include "platform/math/color_utility.h"

namespace Engine {
namespace {

TEST(Color32FromColor, ClampsAndRoundsHalfToEven) {
  struct Case {
    float in;
    std::uint8_t out;
  };
  const Case cases[] = {
      {0.0F, 0},       {1.0F, 255},          {-0.5F, 0},          {7.0F, 255},
      {0.5F, 128},     // 127.5 rounds to even 128
      {0.3F, 76},      // 0.3F * 255 is 76.5 in float: even 76
      {0.2F, 51},      {0.998F, 254},        {0.25F, 64},  // 63.75
      {2.5F / 255.0F, 2},  // 2.5 rounds to even 2
      {3.5F / 255.0F, 4},  // 3.5 rounds to even 4
  };
  // The same input goes into all four channels, so checking red and alpha shows that alpha is
  // converted by the same rule.
  for (const auto& c : cases) {
    const Color32 b = Color(c.in, c.in, c.in, c.in);
    EXPECT_EQ(b.r, c.out) << c.in;
    EXPECT_EQ(b.a, c.out) << c.in;
  }
  const Color32 nan = Color(std::nanf(""), 1, 0, 1);
  EXPECT_EQ(nan.g, 255);  // other channels unaffected
}

TEST(ColorFromColor32, DividesBy255AndRoundTrips) {
  const Color c = Color32(255, 0, 51, 128);
  EXPECT_FLOAT_EQ(c.r, 1.0F);
  EXPECT_FLOAT_EQ(c.g, 0.0F);
  EXPECT_FLOAT_EQ(c.b, 0.2F);
  EXPECT_FLOAT_EQ(c.a, 128.0F / 255.0F);
  // Dividing by 255 is not exact in float. Rounding on the way back must still recover each of the
  // 256 byte values, which truncation might miss by one.
  for (int v = 0; v < 256; ++v) {
    const auto byte = static_cast<std::uint8_t>(v);
    const Color32 back = Color(Color32(byte, byte, byte, byte));
    EXPECT_EQ(back.r, byte);
  }
}

// The float comparison sums squared differences against a small limit. The two cases put that
// limit between 2.5e-11 and 4e-10; bytes differ as soon as one channel is off by one.
TEST(ColorEquality, IsApproximateFloatButExactBytes) {
  EXPECT_TRUE(Color(0.5F, 0.5F, 0.5F, 1) == Color(0.500005F, 0.5F, 0.5F, 1));  // squared diff 2.5e-11
  EXPECT_FALSE(Color(0.5F, 0.5F, 0.5F, 1) == Color(0.50002F, 0.5F, 0.5F, 1));  // squared diff 4e-10
  EXPECT_TRUE(Color(1, 0, 0) == Color::red());
  EXPECT_TRUE(Color32(1, 2, 3, 4) == Color32(1, 2, 3, 4));
  EXPECT_TRUE(Color32(1, 2, 3, 4) != Color32(1, 2, 3, 5));
}

TEST(ColorConstants, HaveTheEngineValues) {
  EXPECT_TRUE(Color::black() == Color(0, 0, 0, 1));
  EXPECT_TRUE(Color::clear() == Color(0, 0, 0, 0));
  EXPECT_TRUE(Color::gray() == Color::grey());
  EXPECT_TRUE(Color::magenta() == Color(1, 0, 1, 1));
  EXPECT_TRUE(Color::cyan() == Color(0, 1, 1, 1));
  EXPECT_EQ(Color::white().a, 1.0F);
}

TEST(ColorLerp, ClampsTAndExtrapolatesUnclamped) {
  EXPECT_TRUE(Color::Lerp(Color::black(), Color::white(), 0.5F) == Color(0.5F, 0.5F, 0.5F, 1));
  EXPECT_TRUE(Color::Lerp(Color::black(), Color::white(), 3.0F) == Color::white());
  EXPECT_TRUE(Color::LerpUnclamped(Color::clear(), Color(1, 1, 1, 1), 2.0F) == Color(2, 2, 2, 2));
  // Halfway is 127.5, and this interpolation cuts it to 127. The conversion from Color would round
  // the same number to 128, so the two are not interchangeable.
  EXPECT_TRUE(Color32::Lerp({0, 0, 0, 0}, {255, 255, 255, 255}, 0.5F) == Color32(127, 127, 127, 127));
}

TEST(ColorHsv, ConvertsBothWaysAndKeepsHdr) {
  struct Case {
    Color rgb;
    float h, s, v;
  };
  // Value is the largest channel and saturation is the spread divided by it: (0.5, 0.25, 0.25)
  // gives 0.25 / 0.5 = 0.5. Greys have no spread, so hue and saturation are 0, and black must not
  // divide by its zero maximum.
  const Case cases[] = {
      {Color::red(), 0.0F, 1.0F, 1.0F},
      {Color::green(), 1.0F / 3.0F, 1.0F, 1.0F},
      {Color::blue(), 2.0F / 3.0F, 1.0F, 1.0F},
      {Color(1, 0, 1), 5.0F / 6.0F, 1.0F, 1.0F},
      {Color(0.5F, 0.25F, 0.25F), 0.0F, 0.5F, 0.5F},
      {Color(0.25F, 0.25F, 0.25F), 0.0F, 0.0F, 0.25F},
      {Color::black(), 0.0F, 0.0F, 0.0F},
  };
  for (const auto& c : cases) {
    // Starting at -1 shows that all three outputs are written, even where the right answer is 0.
    float h = -1, s = -1, v = -1;
    Color::RGBToHSV(c.rgb, h, s, v);
    EXPECT_NEAR(h, c.h, 1e-6F);
    EXPECT_NEAR(s, c.s, 1e-6F);
    EXPECT_NEAR(v, c.v, 1e-6F);
    EXPECT_TRUE(Color::HSVToRGB(c.h, c.s, c.v) == Color(c.rgb.r, c.rgb.g, c.rgb.b, 1)) << c.h;
  }
  // Values above 1 are kept unless hdr is off.
  float h = 0, s = 0, v = 0;
  // The largest channel is 2 and the spread 1, so saturation is 0.5. Converting back gives (2, 1,
  // 1), and with hdr off the red channel is cut to 1, which leaves white.
  Color::RGBToHSV(Color(2, 1, 1), h, s, v);
  EXPECT_FLOAT_EQ(v, 2.0F);
  EXPECT_TRUE(Color::HSVToRGB(h, s, v) == Color(2, 1, 1, 1));
  EXPECT_TRUE(Color::HSVToRGB(h, s, v, false) == Color(1, 1, 1, 1));
  EXPECT_TRUE(Color::HSVToRGB(1.0F, 1.0F, 1.0F) == Color::red());  // hue 1 wraps to red
}

TEST(ColorHtmlParse, AcceptsTheFourHexFormsAndClearsOnFailure) {
  struct Case {
    const char* text;
    bool ok;
    Color32 expected;
  };
  // Three, four, six or eight digits are accepted, and the # is required. In the short forms each
  // digit is doubled, so 8 becomes 88 hex, or 136; #FF80 is therefore a short form with alpha 0
  // and not a cut-off long one.
  const Case cases[] = {
      {"#FF8000", true, {255, 128, 0, 255}},  {"#ff800080", true, {255, 128, 0, 128}},
      {"#f80", true, {255, 136, 0, 255}},     {"#F808", true, {255, 136, 0, 136}},
      {"#aBcDeF", true, {171, 205, 239, 255}}, {"FF8000", false, {}},
      {"#FF80", true, {255, 255, 136, 0}},     {"#FF800", false, {}},
      {"#GG0000", false, {}},                  {"#", false, {}},
      {"", false, {}},                         {"#ff0000ff00", false, {}},
  };
  for (const auto& c : cases) {
    // White is a value no failing case expects, so a parse that fails without writing to the
    // colour would be noticed.
    Color color = Color::white();
    EXPECT_EQ(ColorUtility::TryParseHtmlString(c.text, color), c.ok) << c.text;
    EXPECT_TRUE(Color32(color) == c.expected) << c.text;
  }
}

}  // namespace
}  // namespace Engine
