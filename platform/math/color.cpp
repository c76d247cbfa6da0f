// Colour conversions: byte <-> float and RGB <-> HSV.
#include "platform/math/color.h"

#include <string>

#include "platform/math/mathf.h"
#include "platform/system/exceptions.h"

namespace Engine {
namespace {

// Converts colours between float and byte channels, blends them, and maps RGB to hue, saturation
// and value and back. Floats are clamped before scaling to bytes, so 1.5 becomes 255 instead of
// wrapping. Both Lerp methods clamp t and pass it to their LerpUnclamped. Hue is a fraction of the
// colour wheel, with 1 meaning a full turn.
std::uint8_t ToByte(float channel) {
  return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0F) & 0xFF);
}

}  // namespace

Color::Color(Color32 c)
    : r(c.r / 255.0F), g(c.g / 255.0F), b(c.b / 255.0F), a(c.a / 255.0F) {}

float Color::operator[](int index) const {
  switch (index) {
    case 0: return r;
    case 1: return g;
    case 2: return b;
    case 3: return a;
    default: throw System::IndexOutOfRangeException("Invalid Color index(" + std::to_string(index) + ")!");
  }
}

// Returns a reference to the channel itself, so assigning through the index changes the colour.
float& Color::operator[](int index) {
  switch (index) {
    case 0: return r;
    case 1: return g;
    case 2: return b;
    case 3: return a;
    default: throw System::IndexOutOfRangeException("Invalid Color index(" + std::to_string(index) + ")!");
  }
}

// Alpha takes no part.
float Color::maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

Color Color::Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

// A t outside 0 to 1 extrapolates: from 0.2 to 0.6 with t = 1.5 gives 0.8.
Color Color::LerpUnclamped(Color x, Color y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

void Color::RGBToHSV(Color rgb, float& h, float& s, float& v) {
  const float maxC = Mathf::Max(Mathf::Max(rgb.r, rgb.g), rgb.b);
  const float minC = Mathf::Min(Mathf::Min(rgb.r, rgb.g), rgb.b);
  const float delta = maxC - minC;
  v = maxC;
  // Black and greys have no hue, and the divisions by maxC and delta below would be by zero. v is
  // already set at this point.
  if (maxC <= 0.0F || delta <= 0.0F) {
    h = 0.0F;
    s = 0.0F;
    return;
  }
  s = delta / maxC;
  float hue = 0.0F;
  // The largest channel picks the base position in sixths of the wheel (0, 2 or 4), and the other
  // two shift it by at most 1 either way. For (0, 0.5, 1) blue is largest: 4 - 0.5 = 3.5, so h is
  // about 0.583.
  if (rgb.r == maxC) {
    hue = (rgb.g - rgb.b) / delta;
  } else if (rgb.g == maxC) {
    hue = 2.0F + (rgb.b - rgb.r) / delta;
  } else {
    hue = 4.0F + (rgb.r - rgb.g) / delta;
  }
  hue /= 6.0F;
  // Red with more blue than green comes out negative: (1, 0, 0.5) gives about -0.083, which wraps
  // to 0.917.
  if (hue < 0.0F) hue += 1.0F;
  h = hue;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
  // The branches below set only r, g and b, so alpha stays as white() gives it.
  Color result = white();
  if (s == 0.0F) {
    result.r = result.g = result.b = v;
  } else if (v == 0.0F) {
    result.r = result.g = result.b = 0.0F;
  } else {
    const float scaled = h * 6.0F;
    const float sector = Mathf::Floor(scaled);
    // f is the position inside the sector. p is the lowest channel, q falls as f grows and t
    // rises. With h = 0.25 and s = v = 1, scaled is 1.5, so sector 1 with f = 0.5 gives (0.5, 1,
    // 0).
    const float f = scaled - sector;
    const float p = v * (1.0F - s);
    const float q = v * (1.0F - s * f);
    const float t = v * (1.0F - s * (1.0F - f));
    // Hue wraps: sector -1 is the magenta-red side, 6 the red side again.
    switch (((static_cast<int>(sector) % 6) + 6) % 6) {
      case 0: result.r = v; result.g = t; result.b = p; break;
      case 1: result.r = q; result.g = v; result.b = p; break;
      case 2: result.r = p; result.g = v; result.b = t; break;
      case 3: result.r = p; result.g = q; result.b = v; break;
      case 4: result.r = t; result.g = p; result.b = v; break;
      default: result.r = v; result.g = p; result.b = q; break;
    }
    // With hdr set, a v above 1 keeps its brightness in the channels.
    if (!hdr) {
      result.r = Mathf::Clamp01(result.r);
      result.g = Mathf::Clamp01(result.g);
      result.b = Mathf::Clamp01(result.b);
    }
  }
  return result;
}

Color32::Color32(Color c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

std::uint8_t Color32::operator[](int index) const {
  switch (index) {
    case 0: return r;
    case 1: return g;
    case 2: return b;
    case 3: return a;
    default: throw System::IndexOutOfRangeException("Invalid Color32 index(" + std::to_string(index) + ")!");
  }
}

std::uint8_t& Color32::operator[](int index) {
  switch (index) {
    case 0: return r;
    case 1: return g;
    case 2: return b;
    case 3: return a;
    default: throw System::IndexOutOfRangeException("Invalid Color32 index(" + std::to_string(index) + ")!");
  }
}

Color32 Color32::Lerp(Color32 x, Color32 y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

Color32 Color32::LerpUnclamped(Color32 x, Color32 y, float t) {
  // Each channel truncates toward zero, as a byte cast of the float result does.
  auto channel = [t](std::uint8_t from, std::uint8_t to) {
    // The bytes promote to int, so the difference can be negative: 200 to 100 at t = 0.5 gives
    // 150.
    const float value = from + (to - from) * t;
    // An unclamped t can leave the byte range, so the clamp must come before the cast: 200 to 250
    // at t = 2 gives 300, stored as 255.
    return static_cast<std::uint8_t>(static_cast<int>(Mathf::Clamp(value, 0.0F, 255.0F)));
  };
  return {channel(x.r, y.r), channel(x.g, y.g), channel(x.b, y.b), channel(x.a, y.a)};
}

}  // namespace Engine
