// The width and colour settings line and trail renderers share: a width and a colour at each end, blended along
// the stroke, and a width multiplier.
#pragma once

#include "platform/math/color.h"

namespace Engine {

class StrokeStyle {
public:
  float startWidth() const noexcept { return startWidth_; }
  void SetStartWidth(float value) noexcept { startWidth_ = value; }
  float endWidth() const noexcept { return endWidth_; }
  void SetEndWidth(float value) noexcept { endWidth_ = value; }
  float widthMultiplier() const noexcept { return widthMultiplier_; }
  void SetWidthMultiplier(float value) noexcept { widthMultiplier_ = value; }
  Color startColor() const noexcept { return startColor_; }
  void SetStartColor(Color value) noexcept { startColor_ = value; }
  Color endColor() const noexcept { return endColor_; }
  void SetEndColor(Color value) noexcept { endColor_ = value; }

protected:
  // The width and colour at t along the stroke (0 at the start, 1 at the end).
  float WidthAt(float t) const noexcept { return (startWidth_ + (endWidth_ - startWidth_) * t) * widthMultiplier_; }
  Color ColorAt(float t) const noexcept { return Color::LerpUnclamped(startColor_, endColor_, t); }
  float WidestWidth() const noexcept { return (startWidth_ > endWidth_ ? startWidth_ : endWidth_) * widthMultiplier_; }

private:
  float startWidth_ = 1.0f;
  float endWidth_ = 1.0f;
  float widthMultiplier_ = 1.0f;
  Color startColor_ = Color::white();
  Color endColor_ = Color::white();
};

}  // namespace Engine
