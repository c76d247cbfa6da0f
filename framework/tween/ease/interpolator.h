// The serialisable ease selector and the ease library: unit curves, strength forms, and the ease functions that
// Interpolator::Get hands to tweens.
#pragma once

#include <array>
#include <optional>

#include "framework/tween/ease/ease.h"
#include "platform/math/animation_curve.h"

namespace Zelvane::Tween {

struct Interpolator {
  using UnitFunction = float (*)(float t, float strength);

  Ease ease = Ease::Linear;
  float strength = 0.5F;  // 0 to 1; reaches only the selector's own value (operator[]), never a tween's ease
  std::optional<Engine::AnimationCurve> customCurve;  // used when ease is CustomCurve

  Interpolator() = default;
  explicit Interpolator(Ease ease_, float strength_ = 0.5F, std::optional<Engine::AnimationCurve> customCurve_ = {})
      : ease(ease_), strength(strength_), customCurve(std::move(customCurve_)) {}

  // The selector's value at t: the custom curve for CustomCurve (t itself when there is no curve), otherwise entry
  // `ease` of Interpolators at (t, strength). Values outside -1..39 give the linear curve.
  float operator[](float t) const;

  // Overshoot constants of the Back curves.
  static constexpr float s = 1.70158F;
  static constexpr float s2 = 2.5949094F;

  // One function of (t, strength) per Ease value 0 to 39: the unit curve, or the strength form for 31 to 37.
  static const std::array<UnitFunction, 40> Interpolators;

  // A new ease function for each call; any value outside 0..39 (CustomCurve included) gives Linear.
  static EaseDelegate Get(Ease ease);
  // A new ease function a + (b - a) * curve(t) over a copy of the curve.
  static EaseDelegate Get(const Engine::AnimationCurve& animationCurve);

  // (to - from) * factor + from.
  static float Interpolate(float from, float to, float factor);

  // The ease functions by name: (b - a) * f(t) + a.
  static float Linear(float a, float b, float t);
  static float InSine(float a, float b, float t);
  static float OutSine(float a, float b, float t);
  static float InOutSine(float a, float b, float t);
  static float InQuad(float a, float b, float t);
  static float OutQuad(float a, float b, float t);
  static float InOutQuad(float a, float b, float t);
  static float InCubic(float a, float b, float t);
  static float OutCubic(float a, float b, float t);
  static float InOutCubic(float a, float b, float t);
  static float InQuart(float a, float b, float t);
  static float OutQuart(float a, float b, float t);
  static float InOutQuart(float a, float b, float t);
  static float InQuint(float a, float b, float t);
  static float OutQuint(float a, float b, float t);
  static float InOutQuint(float a, float b, float t);
  static float InExpo(float a, float b, float t);
  static float OutExpo(float a, float b, float t);
  static float InOutExpo(float a, float b, float t);
  static float InCirc(float a, float b, float t);
  static float OutCirc(float a, float b, float t);
  static float InOutCirc(float a, float b, float t);
  static float InBack(float a, float b, float t);
  static float OutBack(float a, float b, float t);
  static float InOutBack(float a, float b, float t);
  static float InElastic(float a, float b, float t);
  static float OutElastic(float a, float b, float t);
  static float InOutElastic(float a, float b, float t);
  static float InBounce(float a, float b, float t);
  static float OutBounce(float a, float b, float t);
  static float InOutBounce(float a, float b, float t);
  static float Accelerate(float a, float b, float t);
  static float Decelerate(float a, float b, float t);
  static float AccelerateDecelerate(float a, float b, float t);
  static float Anticipate(float a, float b, float t);
  static float Overshoot(float a, float b, float t);
  static float AnticipateOvershoot(float a, float b, float t);
  static float Bounce(float a, float b, float t);
  static float Parabolic(float a, float b, float t);
  static float Sine(float a, float b, float t);

  // The unit curves by name (0 at t = 0, 1 at t = 1, except Parabolic and Sine, which return to 0).
  static float Linear(float t);
  static float InSine(float t);
  static float OutSine(float t);
  static float InOutSine(float t);
  static float InQuad(float t);
  static float OutQuad(float t);
  static float InOutQuad(float t);
  static float InCubic(float t);
  static float OutCubic(float t);
  static float InOutCubic(float t);
  static float InQuart(float t);
  static float OutQuart(float t);
  static float InOutQuart(float t);
  static float InQuint(float t);
  static float OutQuint(float t);
  static float InOutQuint(float t);
  static float InExpo(float t);
  static float OutExpo(float t);
  static float InOutExpo(float t);
  static float InCirc(float t);
  static float OutCirc(float t);
  static float InOutCirc(float t);
  static float InBack(float t);
  static float OutBack(float t);
  static float InOutBack(float t);
  static float InElastic(float t);
  static float OutElastic(float t);
  static float InOutElastic(float t);
  static float InBounce(float t);
  static float OutBounce(float t);
  static float InOutBounce(float t);
  static float Decelerate(float t);
  static float AccelerateDecelerate(float t);
  static float Parabolic(float t);
  static float Sine(float t);

  // Strength forms (k = strength): at k = 0.5 each equals the unit curve of the same Ease value.
  static float Accelerate(float t, float k);
  static float AccelerateWeakly(float t);
  static float AccelerateStrongly(float t);
  static float Decelerate(float t, float k);
  static float DecelerateWeakly(float t);
  static float DecelerateStrongly(float t);
  static float AccelerateDecelerate(float t, float k);
  static float AccelerateDecelerateWeakly(float t);
  static float AccelerateDecelerateStrongly(float t);
  static float Anticipate(float t, float k = 0.5F);
  static float Overshoot(float t, float k = 0.5F);
  static float AnticipateOvershoot(float t, float k = 0.5F);
  static float Bounce(float t, float k = 0.5F);
};

}  // namespace Zelvane::Tween
