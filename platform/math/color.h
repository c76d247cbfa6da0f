// Float RGBA colour and its byte form Color32, with the engine's conversions and approximate equality.
#pragma once

#include <cstdint>

#include "platform/math/vector4.h"

namespace Engine {

struct Color32;

struct Color {
  float r = 0.0F;
  float g = 0.0F;
  float b = 0.0F;
  float a = 0.0F;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr Color(float r_, float g_, float b_) : r(r_), g(g_), b(b_), a(1.0F) {}
  // Byte colour to float: each channel / 255.
  Color(Color32 c);  // NOLINT(google-explicit-constructor)
  constexpr Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}  // NOLINT(google-explicit-constructor)
  constexpr operator Vector4() const { return {r, g, b, a}; }     // NOLINT(google-explicit-constructor)

  float operator[](int index) const;
  float& operator[](int index);

  static constexpr Color white() { return {1.0F, 1.0F, 1.0F, 1.0F}; }
  static constexpr Color black() { return {0.0F, 0.0F, 0.0F, 1.0F}; }
  static constexpr Color red() { return {1.0F, 0.0F, 0.0F, 1.0F}; }
  static constexpr Color green() { return {0.0F, 1.0F, 0.0F, 1.0F}; }
  static constexpr Color blue() { return {0.0F, 0.0F, 1.0F, 1.0F}; }
  // The engine's yellow is slightly warm, not pure (1, 1, 0).
  static constexpr Color yellow() { return {1.0F, 0.921568632F, 0.0156862754F, 1.0F}; }
  static constexpr Color cyan() { return {0.0F, 1.0F, 1.0F, 1.0F}; }
  static constexpr Color magenta() { return {1.0F, 0.0F, 1.0F, 1.0F}; }
  static constexpr Color gray() { return {0.5F, 0.5F, 0.5F, 1.0F}; }
  static constexpr Color grey() { return {0.5F, 0.5F, 0.5F, 1.0F}; }
  static constexpr Color clear() { return {0.0F, 0.0F, 0.0F, 0.0F}; }

  float grayscale() const { return 0.299F * r + 0.587F * g + 0.114F * b; }
  float maxColorComponent() const;

  static Color Lerp(Color a, Color b, float t);
  static Color LerpUnclamped(Color a, Color b, float t);
  // Hue, saturation and value each in [0, 1] for colours in [0, 1]; values above 1 carry into V.
  static void RGBToHSV(Color rgb, float& h, float& s, float& v);
  // HSV back to RGB with alpha 1; with hdr false the channels are clamped to [0, 1], otherwise left unclipped.
  static Color HSVToRGB(float h, float s, float v, bool hdr = true);

  Color& operator+=(Color o) { r += o.r; g += o.g; b += o.b; a += o.a; return *this; }
  Color& operator-=(Color o) { r -= o.r; g -= o.g; b -= o.b; a -= o.a; return *this; }
  Color& operator*=(float d) { r *= d; g *= d; b *= d; a *= d; return *this; }
};

inline Color operator+(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline Color operator-(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
inline Color operator*(Color a, float d) { return {a.r * d, a.g * d, a.b * d, a.a * d}; }
inline Color operator*(float d, Color a) { return {a.r * d, a.g * d, a.b * d, a.a * d}; }
inline Color operator/(Color a, float d) { return {a.r / d, a.g / d, a.b / d, a.a / d}; }
// Approximate: the squared difference of the four channels below 1e-10.
inline bool operator==(Color a, Color b) { return Vector4(a) == Vector4(b); }
inline bool operator!=(Color a, Color b) { return !(a == b); }

struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;

  constexpr Color32() = default;
  constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  // Float colour to bytes: each channel clamped to [0, 1], times 255, rounded half to even.
  Color32(Color c);  // NOLINT(google-explicit-constructor)

  std::uint8_t operator[](int index) const;
  std::uint8_t& operator[](int index);

  static Color32 Lerp(Color32 a, Color32 b, float t);
  static Color32 LerpUnclamped(Color32 a, Color32 b, float t);
};

// Byte colours compare exactly.
inline bool operator==(Color32 x, Color32 y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
inline bool operator!=(Color32 x, Color32 y) { return !(x == y); }

}  // namespace Engine
