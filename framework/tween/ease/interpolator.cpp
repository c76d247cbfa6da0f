// The ease curves. Sines and powers are taken in double precision and rounded back to float, as the curves were
// tuned that way; everything else is single-precision arithmetic.
#include "framework/tween/ease/interpolator.h"

#include <cmath>
#include <limits>

namespace Zelvane::Tween {

namespace {

// Turns a progress value t into an eased one, and optionally into a value between two endpoints.
// Each built-in ease has a unit curve f(t) and an ease function that feeds f(t) through Scaled to
// land between a and b. Two parallel tables, indexed by the numeric Ease value, pick the function:
// operator[] reads the (t, strength) table, while Get reads the (a, b, t) table and so ignores
// strength. Nothing here clamps t or the result, and the only shared state is constant, so calls
// may come in any order.
constexpr float kPi = 3.1415927F;

float SinF(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
float PowF(float base, float exponent) {
  return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

// Relative equality with an absolute floor of a few of the smallest representable floats.
bool Approximately(float t, float x) {
  // The floor matters when both values are zero or nearly so, because the relative tolerance then
  // shrinks to nothing and the strict comparison would reject even 0 against 0. A test against 0
  // thus matches little beyond zero itself, whereas a test against 1 accepts about 0.000001 either
  // side.
  const float floor = 8.0F * std::numeric_limits<float>::denorm_min();
  const float relative = 0.000001F * std::max(std::fabs(t), std::fabs(x));
  return std::fabs(t - x) < std::max(relative, floor);
}

// The factor is not limited to 0..1, which lets the Back and Elastic curves pass the endpoints: a
// = 10, b = 20, f = 1.1 gives 21.
float Scaled(float a, float b, float f) { return (b - a) * f + a; }

using EaseFunction = float (*)(float a, float b, float t);

// Ease functions by Ease value 0 to 39.
const std::array<EaseFunction, 40> kEaseFunctions = {
    static_cast<EaseFunction>(&Interpolator::Linear),
    static_cast<EaseFunction>(&Interpolator::InSine),
    static_cast<EaseFunction>(&Interpolator::OutSine),
    static_cast<EaseFunction>(&Interpolator::InOutSine),
    static_cast<EaseFunction>(&Interpolator::InQuad),
    static_cast<EaseFunction>(&Interpolator::OutQuad),
    static_cast<EaseFunction>(&Interpolator::InOutQuad),
    static_cast<EaseFunction>(&Interpolator::InCubic),
    static_cast<EaseFunction>(&Interpolator::OutCubic),
    static_cast<EaseFunction>(&Interpolator::InOutCubic),
    static_cast<EaseFunction>(&Interpolator::InQuart),
    static_cast<EaseFunction>(&Interpolator::OutQuart),
    static_cast<EaseFunction>(&Interpolator::InOutQuart),
    static_cast<EaseFunction>(&Interpolator::InQuint),
    static_cast<EaseFunction>(&Interpolator::OutQuint),
    static_cast<EaseFunction>(&Interpolator::InOutQuint),
    static_cast<EaseFunction>(&Interpolator::InExpo),
    static_cast<EaseFunction>(&Interpolator::OutExpo),
    static_cast<EaseFunction>(&Interpolator::InOutExpo),
    static_cast<EaseFunction>(&Interpolator::InCirc),
    static_cast<EaseFunction>(&Interpolator::OutCirc),
    static_cast<EaseFunction>(&Interpolator::InOutCirc),
    static_cast<EaseFunction>(&Interpolator::InBack),
    static_cast<EaseFunction>(&Interpolator::OutBack),
    static_cast<EaseFunction>(&Interpolator::InOutBack),
    static_cast<EaseFunction>(&Interpolator::InElastic),
    static_cast<EaseFunction>(&Interpolator::OutElastic),
    static_cast<EaseFunction>(&Interpolator::InOutElastic),
    static_cast<EaseFunction>(&Interpolator::InBounce),
    static_cast<EaseFunction>(&Interpolator::OutBounce),
    static_cast<EaseFunction>(&Interpolator::InOutBounce),
    static_cast<EaseFunction>(&Interpolator::Accelerate),
    static_cast<EaseFunction>(&Interpolator::Decelerate),
    static_cast<EaseFunction>(&Interpolator::AccelerateDecelerate),
    static_cast<EaseFunction>(&Interpolator::Anticipate),
    static_cast<EaseFunction>(&Interpolator::Overshoot),
    static_cast<EaseFunction>(&Interpolator::AnticipateOvershoot),
    static_cast<EaseFunction>(&Interpolator::Bounce),
    static_cast<EaseFunction>(&Interpolator::Parabolic),
    static_cast<EaseFunction>(&Interpolator::Sine),
};

// Unit curves that ignore the strength, for the selector table.
template <float (*Curve)(float)>
float IgnoringStrength(float t, float /*strength*/) {
  // Curve is a template argument, so each instantiation is a plain function of the UnitFunction
  // shape and needs no captured state.
  return Curve(t);
}

// Guards both tables: a negative value cast to std::size_t would become a huge index. The bound 40
// must move together with the array sizes.
bool IsBuiltIn(Ease ease) {
  const int value = static_cast<int>(ease);
  return value >= 0 && value < 40;
}

}  // namespace

// Entry order must match the numeric Ease values and kEaseFunctions, since lookups index by the
// cast enum. The casts choose among overloads sharing a name; the seven entries from Accelerate to
// Bounce take the strength form directly.
const std::array<Interpolator::UnitFunction, 40> Interpolator::Interpolators = {
    &IgnoringStrength<static_cast<float (*)(float)>(&Interpolator::Linear)>,
    &IgnoringStrength<static_cast<float (*)(float)>(&Interpolator::InSine)>,
    &IgnoringStrength<static_cast<float (*)(float)>(&Interpolator::OutSine)>,
    &IgnoringStrength<static_cast<float (*)(float)>(&Interpolator::InOutSine)>,
    &IgnoringStrength<static_cast<float (*)(float)>(&Interpolator::InQuad)>,
    &IgnoringStrength<static_cast<float (*)(float)>(&Interpolator::OutQuad)>,
    &IgnoringStrength<static_cast<float (*)(float)>(&Interpolator::InOutQuad)>,
    &IgnoringStrength<static_cast<float (*)(float)>(&Interpolator::InCubic)>,
    &IgnoringStrength<static_cast<float (*)(float)>(&Interpolator::OutCubic)>,
    &IgnoringStrength<static_cast<float (*)(float)>(&Interpolator::InOutCubic)>,
    &IgnoringStrength<static_cast<float (*)(float)>(&Interpolator::InQuart)>,
    &IgnoringStrength<static_cast<float (*)(float)>(&Interpolator::OutQuart)>,
    &IgnoringStrength<static_cast<float (*)(float)>(&Interpolator::InOutQuart)>,
    &IgnoringStrength<static_cast<float (*)(float)>(&Interpolator::InQuint)>,
    &IgnoringStrength<static_cast<float (*)(float)>(&Interpolator::OutQuint)>,
    &IgnoringStrength<static_cast<float (*)(float)>(&Interpolator::InOutQuint)>,
    &IgnoringStrength<static_cast<float (*)(float)>(&Interpolator::InExpo)>,
    &IgnoringStrength<static_cast<float (*)(float)>(&Interpolator::OutExpo)>,
    &IgnoringStrength<static_cast<float (*)(float)>(&Interpolator::InOutExpo)>,
    &IgnoringStrength<static_cast<float (*)(float)>(&Interpolator::InCirc)>,
    &IgnoringStrength<static_cast<float (*)(float)>(&Interpolator::OutCirc)>,
    &IgnoringStrength<static_cast<float (*)(float)>(&Interpolator::InOutCirc)>,
    &IgnoringStrength<static_cast<float (*)(float)>(&Interpolator::InBack)>,
    &IgnoringStrength<static_cast<float (*)(float)>(&Interpolator::OutBack)>,
    &IgnoringStrength<static_cast<float (*)(float)>(&Interpolator::InOutBack)>,
    &IgnoringStrength<static_cast<float (*)(float)>(&Interpolator::InElastic)>,
    &IgnoringStrength<static_cast<float (*)(float)>(&Interpolator::OutElastic)>,
    &IgnoringStrength<static_cast<float (*)(float)>(&Interpolator::InOutElastic)>,
    &IgnoringStrength<static_cast<float (*)(float)>(&Interpolator::InBounce)>,
    &IgnoringStrength<static_cast<float (*)(float)>(&Interpolator::OutBounce)>,
    &IgnoringStrength<static_cast<float (*)(float)>(&Interpolator::InOutBounce)>,
    static_cast<UnitFunction>(&Interpolator::Accelerate),
    static_cast<UnitFunction>(&Interpolator::Decelerate),
    static_cast<UnitFunction>(&Interpolator::AccelerateDecelerate),
    static_cast<UnitFunction>(&Interpolator::Anticipate),
    static_cast<UnitFunction>(&Interpolator::Overshoot),
    static_cast<UnitFunction>(&Interpolator::AnticipateOvershoot),
    static_cast<UnitFunction>(&Interpolator::Bounce),
    &IgnoringStrength<static_cast<float (*)(float)>(&Interpolator::Parabolic)>,
    &IgnoringStrength<static_cast<float (*)(float)>(&Interpolator::Sine)>,
};

float Interpolator::operator[](float t) const {
  if (ease == Ease::CustomCurve) {
    // A selector set to a custom curve but given none behaves as linear rather than failing mid-animation.
    return customCurve.has_value() ? customCurve->Evaluate(t) : t;
  }
  // An unknown value falls back to linear here, just as Get falls back to entry 0.
  if (!IsBuiltIn(ease)) return t;
  return Interpolators[static_cast<std::size_t>(ease)](t, strength);
}

// The selector's strength is not a parameter, so eases with a strength form come out as they are
// at strength 0.5.
EaseDelegate Interpolator::Get(Ease ease) {
  if (!IsBuiltIn(ease)) return EaseDelegate(kEaseFunctions[0]);
  return EaseDelegate(kEaseFunctions[static_cast<std::size_t>(ease)]);
}

EaseDelegate Interpolator::Get(const Engine::AnimationCurve& animationCurve) {
  // The curve is captured by value, so the delegate stays usable after the caller's curve is gone
  // or changed.
  return [curve = animationCurve](float a, float b, float t) { return Scaled(a, b, curve.Evaluate(t)); };
}

float Interpolator::Interpolate(float from, float to, float factor) { return (to - from) * factor + from; }

// ---- ease functions ----
#define ZELVANE_EASE_FUNCTION(Name) \
  float Interpolator::Name(float a, float b, float t) { return Scaled(a, b, Name(t)); }
// Inside each expansion Name(t) resolves to the one-argument overload, and Scaled maps its result:
// InQuad(10, 20, 0.5) takes 0.25 from the unit curve and returns 12.5.
ZELVANE_EASE_FUNCTION(Linear)
ZELVANE_EASE_FUNCTION(InSine)
ZELVANE_EASE_FUNCTION(OutSine)
ZELVANE_EASE_FUNCTION(InOutSine)
ZELVANE_EASE_FUNCTION(InQuad)
ZELVANE_EASE_FUNCTION(OutQuad)
ZELVANE_EASE_FUNCTION(InOutQuad)
ZELVANE_EASE_FUNCTION(InCubic)
ZELVANE_EASE_FUNCTION(OutCubic)
ZELVANE_EASE_FUNCTION(InOutCubic)
ZELVANE_EASE_FUNCTION(InQuart)
ZELVANE_EASE_FUNCTION(OutQuart)
ZELVANE_EASE_FUNCTION(InOutQuart)
ZELVANE_EASE_FUNCTION(InQuint)
ZELVANE_EASE_FUNCTION(OutQuint)
ZELVANE_EASE_FUNCTION(InOutQuint)
ZELVANE_EASE_FUNCTION(InExpo)
ZELVANE_EASE_FUNCTION(OutExpo)
ZELVANE_EASE_FUNCTION(InOutExpo)
ZELVANE_EASE_FUNCTION(InCirc)
ZELVANE_EASE_FUNCTION(OutCirc)
ZELVANE_EASE_FUNCTION(InOutCirc)
ZELVANE_EASE_FUNCTION(InBack)
ZELVANE_EASE_FUNCTION(OutBack)
ZELVANE_EASE_FUNCTION(InOutBack)
ZELVANE_EASE_FUNCTION(InElastic)
ZELVANE_EASE_FUNCTION(OutElastic)
ZELVANE_EASE_FUNCTION(InOutElastic)
ZELVANE_EASE_FUNCTION(InBounce)
ZELVANE_EASE_FUNCTION(OutBounce)
ZELVANE_EASE_FUNCTION(InOutBounce)
ZELVANE_EASE_FUNCTION(Decelerate)
ZELVANE_EASE_FUNCTION(AccelerateDecelerate)
ZELVANE_EASE_FUNCTION(Parabolic)
ZELVANE_EASE_FUNCTION(Sine)
#undef ZELVANE_EASE_FUNCTION

// The unit curves of Accelerate, Anticipate, Overshoot, AnticipateOvershoot and Bounce have no one-argument name
// (that name is the strength form), so their ease functions spell the curve out.
float Interpolator::Accelerate(float a, float b, float t) { return Scaled(a, b, t * t); }
// The strength form at k = 0.5, where 2k + 2 is 3. It is negative for t between 0 and 2/3, so the
// value first backs away from a.
float Interpolator::Anticipate(float a, float b, float t) { return Scaled(a, b, (3.0F * t - 2.0F) * t * t); }
// Anticipate mirrored through 1 - t, so the value passes b once t exceeds 1/3 and comes back to it
// at t = 1.
float Interpolator::Overshoot(float a, float b, float t) {
  const float v = 1.0F - t;
  return Scaled(a, b, 1.0F - v * v * (3.0F * v - 2.0F));
}
// The strength polynomial with k = 0.5, hence q = -12, multiplied out. At t = 1 the bracket is 30
// - 75 + 58 - 12 = 1.
float Interpolator::AnticipateOvershoot(float a, float b, float t) {
  return Scaled(a, b, (((30.0F * t - 75.0F) * t + 58.0F) * t - 12.0F) * t * t);
}
float Interpolator::Bounce(float a, float b, float t) { return Scaled(a, b, Bounce(t, 0.5F)); }

// ---- unit curves ----
float Interpolator::Linear(float t) { return t; }
// Equals 1 - cos(t * pi / 2), written with a sine: t = 0.5 gives 1 - 0.7071 = 0.2929.
float Interpolator::InSine(float t) { return 1.0F - SinF((1.0F - t) * kPi * 0.5F); }
float Interpolator::OutSine(float t) { return SinF(t * kPi * 0.5F); }
// The sine argument runs from pi/2 down to -pi/2, so the result climbs from 0 to 1 and is 0.5 at
// the midpoint.
float Interpolator::InOutSine(float t) { return (1.0F - SinF((0.5F - t) * kPi)) * 0.5F; }

float Interpolator::InQuad(float t) { return t * t; }
float Interpolator::OutQuad(float t) { return (2.0F - t) * t; }
// Doubling t gives each half its own parabola. Both give 0.5 at u = 1, so the join has no jump; t
// = 0.75 gives 0.875.
float Interpolator::InOutQuad(float t) {
  const float u = 2.0F * t;
  if (u < 1.0F) return 0.5F * u * u;
  return -0.5F * ((u - 1.0F) * (u - 3.0F) - 1.0F);
}

float Interpolator::InCubic(float t) { return t * t * t; }
// v runs from -1 to 0 and an odd power keeps its sign, so adding 1 lifts the curve to 0..1.
float Interpolator::OutCubic(float t) {
  const float v = t - 1.0F;
  return v * v * v + 1.0F;
}
float Interpolator::InOutCubic(float t) {
  const float u = 2.0F * t;
  if (u < 1.0F) return 0.5F * u * u * u;
  // Re-centres the second half so that v is -1 at the midpoint and 0 at the end; t = 0.75 gives v
  // = -0.5 and 0.9375.
  const float v = u - 2.0F;
  return 0.5F * (v * v * v + 2.0F);
}

float Interpolator::InQuart(float t) { return t * t * t * t; }
// An even power loses the sign of v, so this is subtracted from 1 where the cubic and quintic add
// 1.
float Interpolator::OutQuart(float t) {
  const float v = t - 1.0F;
  return 1.0F - v * v * v * v;
}
float Interpolator::InOutQuart(float t) {
  const float u = 2.0F * t;
  if (u < 1.0F) return 0.5F * u * u * u * u;
  const float v = u - 2.0F;
  // The negative factor flips the even power: t = 0.75 gives v = -0.5 and -0.5 * (0.0625 - 2) =
  // 0.96875.
  return -0.5F * (v * v * v * v - 2.0F);
}

float Interpolator::InQuint(float t) { return t * t * t * t * t; }
float Interpolator::OutQuint(float t) {
  const float v = t - 1.0F;
  return v * v * v * v * v + 1.0F;
}
float Interpolator::InOutQuint(float t) {
  const float u = 2.0F * t;
  if (u < 1.0F) return 0.5F * u * u * u * u * u;
  const float v = u - 2.0F;
  // With an odd power the sign of v survives, so no flip is needed: t = 0.75 gives 0.984375.
  return 0.5F * (v * v * v * v * v + 2.0F);
}

float Interpolator::InExpo(float t) {
  // The exponential never reaches 0: at t = 0 it would give 1/1024, so the start is pinned.
  if (Approximately(t, 0.0F)) return 0.0F;
  return PowF(1024.0F, t - 1.0F);
}
float Interpolator::OutExpo(float t) {
  // Without this the curve would end at 1 - 1/1024, about 0.999, and a tween would stop short of
  // its target.
  if (Approximately(t, 1.0F)) return 1.0F;
  return 1.0F - PowF(2.0F, -10.0F * t);
}
float Interpolator::InOutExpo(float t) {
  // Pins both ends, where the halved exponentials would miss by about 0.0005. Inside, both
  // branches give 0.5 at u = 1.
  if (Approximately(t, 0.0F) || Approximately(t, 1.0F)) return t;
  const float u = 2.0F * t;
  if (u < 1.0F) return 0.5F * PowF(1024.0F, u - 1.0F);
  return 0.5F * (2.0F - PowF(2.0F, -10.0F * (u - 1.0F)));
}

// A quarter circle: t = 0.6 gives 1 - 0.8 = 0.2. It needs t within -1..1, as the square root of a
// negative number is NaN.
float Interpolator::InCirc(float t) { return 1.0F - std::sqrt(1.0F - t * t); }
// Needs t within 0..2 for the same reason.
float Interpolator::OutCirc(float t) {
  const float v = t - 1.0F;
  return std::sqrt(1.0F - v * v);
}
float Interpolator::InOutCirc(float t) {
  const float u = 2.0F * t;
  // Both halves meet at 0.5, where the root is 0. The roots stay real for t from -0.5 to 1.5.
  if (u < 1.0F) return -0.5F * (std::sqrt(1.0F - u * u) - 1.0F);
  const float v = u - 2.0F;
  return 0.5F * (std::sqrt(1.0F - v * v) + 1.0F);
}

// Dips below 0 until t reaches s / (s + 1), about 0.63. Pinning t = 1 avoids the rounding left by
// (s + 1) - s.
float Interpolator::InBack(float t) {
  if (Approximately(t, 1.0F)) return 1.0F;
  return t * t * ((s + 1.0F) * t - s);
}
// InBack mirrored: it rises above 1 after t of about 0.37. The pin keeps rounding out of the start
// value.
float Interpolator::OutBack(float t) {
  if (Approximately(t, 0.0F)) return 0.0F;
  const float v = t - 1.0F;
  return v * v * ((s + 1.0F) * v + s) + 1.0F;
}
// Each half is scaled by 0.5, which would also halve the overshoot; the larger s2 makes up for it,
// so the dip is about 0.1, as in InBack.
float Interpolator::InOutBack(float t) {
  const float u = 2.0F * t;
  if (u < 1.0F) return 0.5F * u * u * ((s2 + 1.0F) * u - s2);
  const float v = u - 2.0F;
  return 0.5F * (v * v * ((s2 + 1.0F) * v + s2) + 2.0F);
}

// A sine with period 0.4 in t under a growing exponential. The phase 1.1 makes the sine -1 at t =
// 1, giving exactly 1 there in theory; at t = 0 a residue of about -0.001 would remain, hence the
// pin.
float Interpolator::InElastic(float t) {
  if (Approximately(t, 0.0F) || Approximately(t, 1.0F)) return t;
  return -PowF(2.0F, 10.0F * (t - 1.0F)) * SinF((t - 1.1F) * 5.0F * kPi);
}
// Here the envelope decays, and the pin at t = 1 removes a residue of about 0.001 above 1.
float Interpolator::OutElastic(float t) {
  if (Approximately(t, 0.0F) || Approximately(t, 1.0F)) return t;
  return PowF(2.0F, -10.0F * t) * SinF((t - 0.1F) * 5.0F * kPi) + 1.0F;
}
float Interpolator::InOutElastic(float t) {
  if (Approximately(t, 0.0F) || Approximately(t, 1.0F)) return t;
  const float u = 2.0F * t;
  // In u the phase is shared by both halves: at u = 1 the sine is -1, so this branch gives 0.5 and
  // the next gives 1 - 0.5.
  if (u < 1.0F) return -0.5F * PowF(2.0F, 10.0F * (u - 1.0F)) * SinF((u - 1.1F) * 5.0F * kPi);
  return 0.5F * PowF(2.0F, -10.0F * (u - 1.0F)) * SinF((u - 1.1F) * 5.0F * kPi) + 1.0F;
}

float Interpolator::InBounce(float t) { return 1.0F - OutBounce(1.0F - t); }
float Interpolator::OutBounce(float t) {
  // This is 2.75 squared, so k * t * t reaches exactly 1 at t = 1 / 2.75, where the first fall
  // ends.
  constexpr float k = 7.5625F;
  if (t < 1.0F / 2.75F) return k * t * t;
  if (t < 2.0F / 2.75F) {
    // Each later arc is centred on its lowest point. This one spans 1/2.75 to 2/2.75, dips to 0.75
    // and is back at 1 at both edges: 7.5625 * (0.5 / 2.75)^2 = 0.25.
    const float v = t - 1.5F / 2.75F;
    return k * v * v + 0.75F;
  }
  if (t < 2.5F / 2.75F) {
    const float v = t - 2.25F / 2.75F;
    return k * v * v + 0.9375F;
  }
  const float v = t - 2.625F / 2.75F;
  return k * v * v + 0.984375F;
}
// Plays InBounce in the lower half and OutBounce in the upper: t = 0.25 gives 0.1171875 and t =
// 0.75 gives 0.8828125.
float Interpolator::InOutBounce(float t) {
  if (t < 0.5F) return 0.5F * InBounce(2.0F * t);
  return 0.5F * OutBounce(2.0F * t - 1.0F) + 0.5F;
}

float Interpolator::Decelerate(float t) { return (2.0F - t) * t; }
float Interpolator::AccelerateDecelerate(float t) { return (3.0F - 2.0F * t) * t * t; }
// Peaks at 1 for t = 0.5 and is 0 at both ends, so an ease built on it finishes back at a.
float Interpolator::Parabolic(float t) { return 4.0F * t * (1.0F - t); }
// One full wave: the 1.5 phase starts the sine at -1, giving 0 at t = 0, 1 at t = 0.5 and 0 again
// at t = 1.
float Interpolator::Sine(float t) { return SinF((2.0F * t + 1.5F) * kPi) * 0.5F + 0.5F; }

// ---- strength forms ----
float Interpolator::Accelerate(float t, float k) { return t * t * (k * t + (1.0F - k) * (2.0F - t)); }
// Accelerate at k = 0. For t = 0.5 it gives 0.375, against 0.25 at k = 0.5 and 0.125 for the
// strong form at k = 1.
float Interpolator::AccelerateWeakly(float t) { return t * t * (2.0F - t); }
float Interpolator::AccelerateStrongly(float t) { return t * t * t; }

// Accelerate mirrored, 1 - Accelerate(1 - t, k), so a larger k makes the early rise steeper.
float Interpolator::Decelerate(float t, float k) {
  const float v = 1.0F - t;
  return 1.0F - v * v * (k * v + (1.0F - k) * (2.0F - v));
}
float Interpolator::DecelerateWeakly(float t) {
  const float v = 1.0F - t;
  return 1.0F - v * v * (2.0F - v);
}
float Interpolator::DecelerateStrongly(float t) {
  const float v = 1.0F - t;
  return 1.0F - v * v * v;
}

// Blends the weak (k = 0) and strong (k = 1) polynomials, whose shared higher terms sit in c. At k
// = 0.5 c cancels and t * t * (3 - 2t) is left; t = 0.25 gives 0.15625, midway between 0.2090 and
// 0.1035.
float Interpolator::AccelerateDecelerate(float t, float k) {
  const float c = t * t * (6.0F * t - 15.0F);
  return t * t * ((10.0F * t + c) * k + (1.0F - k) * (6.0F - c - 14.0F * t));
}
float Interpolator::AccelerateDecelerateWeakly(float t) {
  return t * t * (t * t * (15.0F - 6.0F * t) - 14.0F * t + 6.0F);
}
float Interpolator::AccelerateDecelerateStrongly(float t) { return t * t * t * (6.0F * t * t - 15.0F * t + 10.0F); }

// Negative until t = (2k + 1) / (2k + 2): 0.5 at k = 0 and 0.75 at k = 1, so even zero strength
// pulls back.
float Interpolator::Anticipate(float t, float k) { return t * t * ((2.0F * k + 2.0F) * (t - 1.0F) + 1.0F); }
float Interpolator::Overshoot(float t, float k) {
  const float v = 1.0F - t;
  return 1.0F - v * v * ((2.0F * k + 2.0F) * (v - 1.0F) + 1.0F);
}
float Interpolator::AnticipateOvershoot(float t, float k) {
  // q is the coefficient of t squared and sets the depth of the pull-back. The other coefficients
  // are tied to it so that any k still gives 0.5 at t = 0.5 and 1 at t = 1.
  const float q = -12.0F * k - 6.0F;
  return t * t * (q + t * (10.0F - 4.0F * q + t * (5.0F * q - 15.0F + t * (6.0F - 2.0F * q))));
}

// A bounce whose rebound ratio r grows with the strength; at k = 0.5 it is the classic out-bounce (B = 2.75).
float Interpolator::Bounce(float t, float k) {
  const float r = 0.4F * k + 0.3F;
  const float a = r * r;
  // Total duration in units of the first fall: 1 + 2r + 2r^2 + 2r^3. At k = 0 it is 1.834, at k =
  // 1 it is 4.066.
  const float bound = 2.0F * r * (r + 1.0F + a) + 1.0F;
  const float bt = bound * t;
  if (t < 1.0F / bound) return bt * bt;
  if (t < (2.0F * r + 1.0F) / bound) {
    // Arc centred at 1 + r with half-width r, so it dips by r squared and is back at 1 on both
    // edges.
    const float v = bt - 1.0F - r;
    return (1.0F - a) + v * v;
  }
  if (t < (2.0F * (r + a) + 1.0F) / bound) {
    const float v = bt - 1.0F - 2.0F * r - a;
    return (1.0F - a * a) + v * v;
  }
  // The last arc has half-width r * a. At t = 1 bt equals bound, v equals r * a, and the result is
  // 1.
  const float v = bt - 1.0F - 2.0F * (r + a) - r * a;
  return (1.0F - a * a * a) + v * v;
}

}  // namespace Zelvane::Tween
