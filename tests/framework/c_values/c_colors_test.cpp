// Colour helpers and the palette of Zelvane::C.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "framework/helpers/c.h"

using Zelvane::C;
using Engine::Color;

namespace {

// With a tolerance of 0 each channel has to match exactly.
void ExpectColor(Color actual, Color expected, float tolerance = 1e-6F) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
  EXPECT_NEAR(actual.a, expected.a, tolerance);
}

// The palette checks use a tolerance of 0, so its constants must be the same floats as these
// single-precision quotients.
Color Bytes(int r, int g, int b) { return {r / 255.0F, g / 255.0F, b / 255.0F, 1.0F}; }

TEST(CPalette, NumbersTheWebColoursInOrder) {
  struct Case {
    int index;
    Color color;
    Color bytes;
  };
  // Each row ties three things together: the index, the named constant and its byte values.
  // Indices 0 and 139 are the two ends of the numbering.
  const Case cases[] = {
      {0, C::Colors::AliceBlue, Bytes(240, 248, 255)},
      {7, C::Colors::Black, Bytes(0, 0, 0)},
      {25, C::Colors::DarkGreen, Bytes(0, 100, 0)},
      {66, C::Colors::LightGoldenodYellow, Bytes(250, 250, 210)},
      {98, C::Colors::Olivedrab, Bytes(107, 142, 35)},
      {113, C::Colors::Red, Bytes(255, 0, 0)},
      {136, C::Colors::White, Bytes(255, 255, 255)},
      {139, C::Colors::YellowGreen, Bytes(154, 205, 50)},
  };
  for (const Case& c : cases) {
    ExpectColor(C::GetColorAt(c.index), c.color, 0.0F);
    ExpectColor(c.color, c.bytes, 0.0F);
  }
  // 140 is the first index past the end. Bad indices fall back to white and do not throw, and the
  // lowest int is included because negating it would overflow.
  for (int index : {140, -1, 1000, std::numeric_limits<int>::min()}) {
    ExpectColor(C::GetColorAt(index), C::Colors::White, 0.0F);
  }
  for (int index = 0; index < 140; ++index) EXPECT_EQ(C::GetColorAt(index).a, 1.0F) << index;
  ExpectColor(C::Colors::MoravinYellow, Bytes(255, 196, 0), 0.0F);
  ExpectColor(C::Colors::BestRed, Bytes(255, 24, 0), 0.0F);
}

TEST(CPalette, RandomColours) {
  // Seeding twice with the same number repeats the sequence, so the helper must draw exactly this
  // one range to arrive at the same index.
  Engine::Random::InitState(9);
  const int index = Engine::Random::Range(0, 140);
  Engine::Random::InitState(9);
  ExpectColor(C::RandomColor(), C::GetColorAt(index), 0.0F);

  Engine::Random::InitState(9);
  // The channels are drawn in separate statements because C++ does not fix the order in which
  // arguments are evaluated. RandomColor has to draw in this order, red to alpha, to match; the
  // first colour passed to it has no influence on the result.
  const float r = Engine::Random::Range(0.1F, 0.2F);
  const float g = Engine::Random::Range(0.3F, 0.4F);
  const float b = Engine::Random::Range(0.5F, 0.6F);
  const float a = Engine::Random::Range(0.7F, 0.8F);
  Engine::Random::InitState(9);
  ExpectColor(C::RandomColor(Color(9, 9, 9, 9), Color(0.1F, 0.3F, 0.5F, 0.7F), Color(0.2F, 0.4F, 0.6F, 0.8F)),
              Color(r, g, b, a), 0.0F);
}

TEST(CColors, HtmlTexts) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  struct Case {
    Color color;
    const char* rgb;
    const char* rgba;
  };
  // Values outside 0 to 1 are clamped, so 1.2 gives FF and -0.1 gives 00. Infinity is not treated
  // that way: it becomes 00, as NaN does. In the last row 0.2 * 255 = 51, which is 33 in
  // hexadecimal.
  const Case cases[] = {
      {Color(1.0F, 0.5F, 0.0F, 1.0F), "#FF8000", "#FF8000FF"},  // 127.5 rounds to the even 128
      {Color(1.2F, -0.1F, 0.0F, 0.0F), "#FF0000", "#FF000000"},
      {Color(inf, -inf, std::nanf(""), 0.5F), "#000000", "#00000080"},
      {Color(10.0F / 255.0F, 171.0F / 255.0F, 1.0F, 0.2F), "#0AABFF", "#0AABFF33"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(C::ToHtmlStringRGB(c.color), c.rgb);
    EXPECT_EQ(C::ToHtmlStringRGBA(c.color), c.rgba);
  }
}

TEST(CColors, ParseHtmlTextWithOrWithoutHash) {
  Color color;
  EXPECT_TRUE(C::TryParseHtmlString("FF0000", color));
  ExpectColor(color, Color(1, 0, 0, 1));
  EXPECT_TRUE(C::TryParseHtmlString("#00ff0080", color));
  ExpectColor(color, Color(0, 1, 0, 128.0F / 255.0F));
  // In the short form each digit stands for a doubled one, so fff means FFFFFF, and the missing
  // alpha becomes 1.
  EXPECT_TRUE(C::TryParseHtmlString("fff", color));
  ExpectColor(color, Color(1, 1, 1, 1));
  // Colour names are refused, one hash at most is accepted, and five digits fit neither the short
  // nor the long form.
  for (const char* bad : {"red", "", "#", "##FF0000", "FF00F"}) {
    color = Color(1, 1, 1, 1);
    EXPECT_FALSE(C::TryParseHtmlString(bad, color)) << bad;
  }
}

TEST(CColors, ColorizeModes) {
  const Color base(0.2F, 0.4F, 0.6F, 0.5F);
  const Color target(0.8F, 0.6F, 0.2F, 1.0F);
  // Halfway between the two colours, alpha included: red is 0.2 + (0.8 - 0.2) * 0.5 = 0.5 and
  // alpha is 0.75.
  ExpectColor(C::Colorize(base, target, C::ColoringMode::Replace, 0.5F), Color(0.5F, 0.5F, 0.4F, 0.75F));
  ExpectColor(C::Colorize(base, target, C::ColoringMode::Replace), target);
  ExpectColor(C::Colorize(base, target, C::ColoringMode::ReplaceKeepAlpha), Color(0.8F, 0.6F, 0.2F, 0.5F));
  // Multiplies channel by channel, alpha as well: 0.2 * 0.8 = 0.16 for red and 0.5 * 1 = 0.5 for
  // alpha.
  ExpectColor(C::Colorize(base, target, C::ColoringMode::Multiply), Color(0.16F, 0.24F, 0.12F, 0.5F));
  ExpectColor(C::Colorize(base, target, C::ColoringMode::Add), Color(1.0F, 1.0F, 0.8F, 1.5F));  // not clamped
  // A mode outside the known ones gives opaque white, not the base colour.
  ExpectColor(C::Colorize(base, target, static_cast<C::ColoringMode>(99)), Color(1, 1, 1, 1));
  // The amount is clamped to [0, 1].
  ExpectColor(C::Colorize(base, target, C::ColoringMode::Replace, 3.0F), target);
  ExpectColor(C::Colorize(base, target, C::ColoringMode::Replace, -1.0F), base);
}

TEST(CColors, TintKeepsTheTargetHueAtTheProductOfValues) {
  // Grey of value 0.5 tinted red gives red at value 0.5; a bright base keeps values above 1.
  ExpectColor(C::Colorize(Color(0.5F, 0.5F, 0.5F, 0.5F), Color(1, 0, 0, 0.5F), C::ColoringMode::Tint),
              Color(0.5F, 0.0F, 0.0F, 0.25F), 1e-5F);
  // The values multiply to 2 * 1 = 2, and the target's proportions 0 : 0.5 : 1 are kept, which
  // gives 0, 1 and 2.
  ExpectColor(C::Colorize(Color(2.0F, 2.0F, 2.0F, 1.0F), Color(0, 0.5F, 1, 1), C::ColoringMode::Tint),
              Color(0.0F, 1.0F, 2.0F, 1.0F), 1e-5F);
}

TEST(CColors, PackedArgb) {
  // Alpha takes the highest byte, followed by red, green and blue.
  EXPECT_EQ(C::ToARGB32(Color(1, 0, 0, 1)), 0xFFFF0000u);
  EXPECT_EQ(C::ToARGB32(Color(0.5F, 1, 0.25F, 0)), 0x007FFF3Fu);  // truncated, not rounded
  // A channel above 1 spills into its neighbour: red 2 gives 510 << 16.
  EXPECT_EQ(C::ToARGB32(Color(2, 0, 0, 0)), 510u << 16);
  const Color back = C::FromARGB32(0x80FF4000u);
  ExpectColor(back, Color(1.0F, 64.0F / 255.0F, 0.0F, 128.0F / 255.0F));
  // Packing truncates, so this round trip holds only if n / 255 * 255 does not come out below n
  // for these four bytes.
  EXPECT_EQ(C::ToARGB32(C::FromARGB32(0x12345678u)), 0x12345678u);
}

TEST(CColors, HueAndBrightness) {
  const Color red = C::HueToColor(0.0F);
  ExpectColor(red, Color(1, 0, 0, 1));
  EXPECT_GT(red.b, 1e-7F);  // the single-precision third leaves about 2.4e-7 of blue
  EXPECT_LT(red.b, 1e-6F);
  // Hue wraps at 1, and the tolerance of 0 means that even the small blue remainder has to be the
  // same.
  ExpectColor(C::HueToColor(1.0F), red, 0.0F);
  ExpectColor(C::HueToColor(0.5F), Color(0, 1, 1, 1), 1e-5F);
  ExpectColor(C::HueToColor(-0.5F), C::HueToColor(0.5F), 1e-6F);
  ExpectColor(C::HueToColor(2.25F), C::HueToColor(0.25F), 1e-5F);
  // One sixth lies midway between red at 0 and green at one third, where both channels are full.
  ExpectColor(C::HueToColor(1.0F / 6.0F), Color(1, 1, 0, 1), 1e-5F);

  // Alpha is 0 here and the result is still 1, so transparency plays no part in the brightness.
  EXPECT_NEAR(C::GetPerceivedBrightness(Color(1, 1, 1, 0)), 1.0F, 1e-6F);
  // Pure green leaves its own weight under the square root: sqrt(0.691) is about 0.831.
  EXPECT_NEAR(C::GetPerceivedBrightness(Color(0, 1, 0, 1)), std::sqrt(0.691F), 1e-6F);
  EXPECT_EQ(C::ChangeAlpha(Color(0.1F, 0.2F, 0.3F, 0.4F), 0.9F).a, 0.9F);
  EXPECT_EQ(C::ChangeAlpha(Color(0.1F, 0.2F, 0.3F, 0.4F), 0.9F).g, 0.2F);
}

}  // namespace
