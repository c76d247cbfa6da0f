// A light: colour, intensity and range kept for the game and tweens (drawing is unlit).
#pragma once

#include "platform/engine/component.h"
#include "platform/math/color.h"

namespace Engine {

// Holds a light's type, colour, intensity, range and shadow strength as plain values behind
// getters and setters. The setters store what they are given without clamping, so a negative
// intensity or range reads back unchanged. A new light is a white point light with intensity 1,
// range 10 and shadow strength 1.
enum class LightType { Spot = 0, Directional = 1, Point = 2 };

class Light : public Behaviour {
public:
  LightType type() const noexcept { return type_; }
  void SetType(LightType value) noexcept { type_ = value; }
  Color color() const noexcept { return color_; }
  void SetColor(Color value) noexcept { color_ = value; }
  float intensity() const noexcept { return intensity_; }
  void SetIntensity(float value) noexcept { intensity_ = value; }
  float range() const noexcept { return range_; }
  void SetRange(float value) noexcept { range_ = value; }
  float shadowStrength() const noexcept { return shadowStrength_; }
  void SetShadowStrength(float value) noexcept { shadowStrength_ = value; }

private:
  LightType type_ = LightType::Point;
  Color color_ = Color::white();
  float intensity_ = 1.0f;
  float range_ = 10.0f;
  float shadowStrength_ = 1.0f;
};

}  // namespace Engine
