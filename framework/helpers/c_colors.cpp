// The non-template members of the colors section of Zelvane::C.
#include "framework/helpers/c.h"

#include <cmath>

#include "platform/math/color_utility.h"
#include "platform/math/random.h"
#include "platform/system/convert.h"

namespace Zelvane {

namespace {

// A channel as a byte for the HTML texts: rounded half to even, then clamped (NaN and infinities give 0).
int HtmlChannel(float channel) { return Engine::Mathf::Clamp(Engine::Mathf::RoundToInt(channel * 255.0F), 0, 255); }

// Times 255 and truncated; out-of-range channels keep their extra bits, so they spill into the neighbours.
std::uint32_t PackedChannel(float channel, unsigned shift) {
  // The cast to unsigned comes before the shift because 255 << 24 does not fit a signed 32-bit
  // int.
  return static_cast<std::uint32_t>(System::FloatToInt(channel * 255.0F)) << shift;
}

}  // namespace

Engine::Color C::RandomColor() { return GetColorAt(Engine::Random::Range(0, kWebColorCount)); }

Engine::Color C::RandomColor(Engine::Color /*color*/, Engine::Color min, Engine::Color max) {
  const float r = Engine::Random::Range(min.r, max.r);
  const float g = Engine::Random::Range(min.g, max.g);
  const float b = Engine::Random::Range(min.b, max.b);
  const float a = Engine::Random::Range(min.a, max.a);
  return {r, g, b, a};
}

Engine::Color C::Colorize(Engine::Color base, Engine::Color target, ColoringMode coloringMode, float lerpAmount) {
  // White is what the switch leaves in place for a coloringMode value outside the enumerators, so
  // such a call blends toward white.
  Engine::Color mixed{1.0F, 1.0F, 1.0F, 1.0F};
  switch (coloringMode) {
    case ColoringMode::Tint: {
      float baseH = 0.0F, baseS = 0.0F, baseV = 0.0F;
      float targetH = 0.0F, targetS = 0.0F, targetV = 0.0F;
      Engine::Color::RGBToHSV(base, baseH, baseS, baseV);
      Engine::Color::RGBToHSV(target, targetH, targetS, targetV);
      // Hue and saturation come from target alone, while the two brightness values multiply: a
      // grey base of value 0.5 tinted with pure red gives (0.5, 0, 0).
      mixed = Engine::Color::HSVToRGB(targetH, targetS, baseV * targetV, true);
      // HSV carries no alpha, and the assignment above replaces the whole colour, so alpha has to
      // be set after it.
      mixed.a = base.a * target.a;
      break;
    }
    case ColoringMode::Multiply:
      mixed = {base.r * target.r, base.g * target.g, base.b * target.b, base.a * target.a};
      break;
    case ColoringMode::Replace:
      mixed = target;
      break;
    case ColoringMode::ReplaceKeepAlpha:
      mixed = {target.r, target.g, target.b, base.a};
      break;
    case ColoringMode::Add:
      // The sums are not clamped here: 0.75 + 0.5 enters the blend as 1.25.
      mixed = {base.r + target.r, base.g + target.g, base.b + target.b, base.a + target.a};
      break;
  }
  return Engine::Color::Lerp(base, mixed, lerpAmount);
}

std::string C::ToHtmlStringRGB(Engine::Color color) {
  return Format("#{0:X2}{1:X2}{2:X2}", HtmlChannel(color.r), HtmlChannel(color.g), HtmlChannel(color.b));
}

std::string C::ToHtmlStringRGBA(Engine::Color color) {
  return Format("#{0:X2}{1:X2}{2:X2}{3:X2}", HtmlChannel(color.r), HtmlChannel(color.g), HtmlChannel(color.b),
                HtmlChannel(color.a));
}

bool C::TryParseHtmlString(std::string_view text, Engine::Color& color) {
  if (!text.empty() && text.front() == '#') return Engine::ColorUtility::TryParseHtmlString(text, color);
  // An empty text also takes this path and reaches the parser as a lone "#".
  std::string withHash;
  withHash.reserve(text.size() + 1);
  withHash += '#';
  withHash += text;
  return Engine::ColorUtility::TryParseHtmlString(withHash, color);
}

float C::GetPerceivedBrightness(Engine::Color color) {
  // The weights add up to 1, so white gives about 1 and pure green about 0.83; alpha plays no
  // part.
  return Engine::Mathf::Sqrt(0.241F * color.r * color.r + 0.691F * color.g * color.g + 0.068F * color.b * color.b);
}

std::uint32_t C::ToARGB32(Engine::Color color) {
  // Example: r 1, g 0.5, b 0, a 1 packs to 0xFFFF7F00, since 127.5 truncates to 127.
  return PackedChannel(color.a, 24) | PackedChannel(color.r, 16) | PackedChannel(color.g, 8) |
         PackedChannel(color.b, 0);
}

Engine::Color C::FromARGB32(std::uint32_t argb) {
  // Dividing by 255 undoes the scaling of ToARGB32 but not its truncation: 0.5 packs as 127 and
  // returns as about 0.498.
  const auto channel = [argb](unsigned shift) { return static_cast<float>((argb >> shift) & 0xFFu) / 255.0F; };
  return {channel(16), channel(8), channel(0), channel(24)};
}

// The single-precision third, so HueToColor(0) carries a blue of about 2.4e-7.
Engine::Color C::HueToColor(float hue) {
  constexpr float kThird = 0.33333334F;
  // One curve is read at three points a third of a turn apart: hue 0.5 gives red 0, green 1 and
  // blue 1, up to rounding, which is cyan.
  return {HueToGreen(hue + kThird), HueToGreen(hue), HueToGreen(hue - kThird), 1.0F};
}

float C::HueToGreen(float hue) {
  // std::fmod keeps the sign of its first argument, so adding 1 and wrapping again brings negative
  // hues into range: -0.25 becomes 0.75, then x = 4.5.
  const float x = std::fmod(std::fmod(hue, 1.0F) + 1.0F, 1.0F) * 6.0F;
  if (x < 1.0F) return x;
  if (x < 3.0F) return 1.0F;
  // Falling edge between the plateau and the zero stretch: x = 3.25 gives 0.75.
  if (x < 4.0F) return 4.0F - x;
  return 0.0F;
}

}  // namespace Zelvane
