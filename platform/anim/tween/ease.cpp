// The ease curves. Each maps [0, 1] onto a curve that starts at 0 and ends at 1; the ends are pinned exactly
// so a finished tween lands on its end value whatever the ease.
#include "platform/anim/tween/ease.h"

#include <cmath>
#include <numbers>

namespace Tweening {
namespace {

// Turns the linear progress of a tween into an eased fraction. Evaluate settles both ends first,
// resolves an unset ease to the default, then picks one formula by enumerator; nothing is kept
// between calls. InOut builds two-sided curves out of one-sided ones, and the bounce family is
// derived from OutBounce.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
// InOut draws each half at half height, so this larger constant, about 2.595, offsets part of the
// loss of overshoot.
constexpr float kBackOvershootInOut = kBackOvershoot * 1.525f;

// Pieces of one parabola, shifted so that neighbours meet at height 1. For t = 0.5 the second
// piece applies: t becomes about -0.0455 and the result is 0.765625.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// In-out from an "in" curve: the first half runs it forward, the second half mirrored.
template <class In>
float InOut(float t, In in) {
  // Both halves meet at 0.5 provided in(1) is 1. With a squared curve, t = 0.75 gives in(0.5) =
  // 0.25, hence 1 - 0.125 = 0.875.
  return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

float Power(float t, int n) {
  float r = t;
  for (int i = 1; i < n; ++i) r *= t;
  return r;
}

}  // namespace

float Evaluate(Ease ease, float t) noexcept {
  // The formulas alone would miss the ends: InExpo gives 2^-10, about 0.001, at 0. Cutting off t
  // outside the range also keeps the square roots of the circular curves real.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  if (ease == Ease::Unset) ease = kDefaultEase;
  switch (ease) {
    case Ease::Unset:
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine: return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    case Ease::InOutQuad: return InOut(t, [](float x) { return x * x; });
    case Ease::InCubic: return Power(t, 3);
    case Ease::OutCubic: return 1.0f - Power(1.0f - t, 3);
    case Ease::InOutCubic: return InOut(t, [](float x) { return Power(x, 3); });
    case Ease::InQuart: return Power(t, 4);
    case Ease::OutQuart: return 1.0f - Power(1.0f - t, 4);
    case Ease::InOutQuart: return InOut(t, [](float x) { return Power(x, 4); });
    case Ease::InQuint: return Power(t, 5);
    case Ease::OutQuint: return 1.0f - Power(1.0f - t, 5);
    case Ease::InOutQuint: return InOut(t, [](float x) { return Power(x, 5); });
    case Ease::InExpo: return std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo: return InOut(t, [](float x) { return std::pow(2.0f, 10.0f * (x - 1.0f)); });
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc: return InOut(t, [](float x) { return 1.0f - std::sqrt(1.0f - x * x); });
    // Negative early on, which makes the pull back: t = 0.5 gives about -0.088.
    case Ease::InBack: return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
    }
    case Ease::InOutBack:
      return InOut(t, [](float x) { return x * x * ((kBackOvershootInOut + 1.0f) * x - kBackOvershootInOut); });
    case Ease::InElastic:
      // The phase shift of 1.075 puts the sine at -1 when t is 1, so the curve arrives at 1.
      return -std::pow(2.0f, 10.0f * (t - 1.0f)) * std::sin((t - 1.075f) * (2.0f * kPi) / 0.3f);
    case Ease::OutElastic:
      return std::pow(2.0f, -10.0f * t) * std::sin((t - 0.075f) * (2.0f * kPi) / 0.3f) + 1.0f;
    case Ease::InOutElastic:
      return InOut(t, [](float x) {
        if (x <= 0.0f) return 0.0f;
        return -std::pow(2.0f, 10.0f * (x - 1.0f)) * std::sin((x - 1.1125f) * (2.0f * kPi) / 0.45f);
      });
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(t, [](float x) { return 1.0f - OutBounce(1.0f - x); });
  }
  // Reached only by a value outside the enumerators, which then acts as linear.
  return t;
}

}  // namespace Tweening
