// Geometry, interpolation and spring helpers of Zelvane::C.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "framework/helpers/c.h"
#include "platform/engine/headless_driver.h"
#include "platform/engine/time.h"

using Zelvane::C;
using Engine::Vector2;
using Engine::Vector3;

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// Checks the components one by one with non-fatal expectations, so one call can report x, y and z
// together. The tolerance is an absolute difference, not a relative one; calls with large values
// may need to pass their own.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5F) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// ---- Frame-rate-independent approach ----------------------------------------------------------------------

TEST(CLerp, RateEndsAndZeroTimeStep) {
  // LerpRate returns the share of the distance that is left after dt, so 1 means no movement and 0
  // means arrival. Both ends must hold exactly at these time steps, from 1/120 s up to 3 s, hence
  // EXPECT_EQ.
  for (float dt : {1.0F / 120.0F, 1.0F / 60.0F, 0.5F, 3.0F}) {
    EXPECT_EQ(C::LerpRate(0.0F, dt), 1.0F) << dt;
    EXPECT_EQ(C::LerpRate(-2.0F, dt), 1.0F) << dt;  // a negative rate counts as 0
    EXPECT_EQ(C::LerpRate(1.0F, dt), 0.0F) << dt;
    EXPECT_EQ(C::LerpRate(5.0F, dt), 0.0F) << dt;
  }
  // A zero time step wins over a full rate: nothing may move while time stands still. As a formula
  // the kept share is (1 - rate)^(60 dt), here 0^0, which has to count as 1.
  EXPECT_EQ(C::Lerp(3.0F, 10.0F, 1.0F, 0.0F), 3.0F);
  EXPECT_EQ(C::Lerp(Engine::Color32(1, 2, 3, 4), Engine::Color32(200, 200, 200, 200), 1.0F, 0.0F),
            Engine::Color32(1, 2, 3, 4));
  EXPECT_EQ(C::Lerp(10.0F, 0.0F, 1.0F, 1.0F / 60.0F), 0.0F);
}

TEST(CLerp, HalfRatePerSixtiethOfASecond) {
  // One sixtieth of a second at rate 0.5 leaves half of the 10 units, giving 5. Two sixtieths
  // leave 0.5^2 = 0.25 of them, giving 7.5.
  EXPECT_NEAR(C::Lerp(0.0F, 10.0F, 0.5F, 1.0F / 60.0F), 5.0F, 1e-5F);
  EXPECT_NEAR(C::Lerp(0.0F, 10.0F, 0.5F, 1.0F / 30.0F), 7.5F, 1e-5F);
}

TEST(CLerp, SameResultAtAnyFrameRate) {
  float at30 = 0.0F;
  // A step of 1/30 s keeps 0.9^2 = 0.81 of the remaining distance, and a step of 1/120 s below
  // keeps 0.9^0.5, about 0.949. Over one second both products come to the same power, so the frame
  // rate cancels out.
  for (int i = 0; i < 30; ++i) at30 = C::Lerp(at30, 1.0F, 0.1F, 1.0F / 30.0F);
  float at120 = 0.0F;
  for (int i = 0; i < 120; ++i) at120 = C::Lerp(at120, 1.0F, 0.1F, 1.0F / 120.0F);
  EXPECT_NEAR(at30, at120, 1e-5F);
  EXPECT_GT(at30, 0.99F);  // 0.9^60 of the distance is left after a second
}

TEST(CLerp, VectorAndColourFormsUseOneFactorPerComponent) {
  const float dt = 1.0F / 30.0F;  // k = 0.25 at rate 0.5
  ExpectNear(C::Lerp(Vector3(4.0F, 8.0F, -4.0F), Vector3(0.0F, 0.0F, 0.0F), 0.5F, dt), {1.0F, 2.0F, -1.0F});
  // The components run in opposite directions: x falls from 4 to 1, while y rises from 0 to 4 -
  // 0.25 * 4 = 3. Swapped arguments or a shared component would show.
  const Vector2 v2 = C::Lerp(Vector2(4.0F, 0.0F), Vector2(0.0F, 4.0F), 0.5F, dt);
  EXPECT_NEAR(v2.x, 1.0F, 1e-5F);
  EXPECT_NEAR(v2.y, 3.0F, 1e-5F);
  // The first three components are equal at both ends, so the check rests on w alone: 0.25 * 4 =
  // 1.
  const Engine::Vector4 v4 = C::Lerp(Engine::Vector4(0, 0, 0, 4), Engine::Vector4(0, 0, 0, 0), 0.5F, dt);
  EXPECT_NEAR(v4.w, 1.0F, 1e-5F);
  const Engine::Color c = C::Lerp(Engine::Color(1, 1, 1, 1), Engine::Color(0, 0, 0, 0), 0.5F, dt);
  EXPECT_NEAR(c.r, 0.25F, 1e-6F);
  EXPECT_NEAR(c.a, 0.25F, 1e-6F);
  // Bytes: 0 + 0.25 * 10 = 2.5 truncates to 2; 200 + 0.25 * (100 - 200) = 175.
  const Engine::Color32 b = C::Lerp(Engine::Color32(10, 100, 255, 0), Engine::Color32(0, 200, 0, 255), 0.5F, dt);
  // The last two bytes truncate as well: 0.25 * 255 = 63.75 gives 63, and 255 - 63.75 = 191.25
  // gives 191.
  EXPECT_EQ(b, Engine::Color32(2, 175, 63, 191));
}

TEST(CLerp, RotationMovesFromTargetTowardValue) {
  const Engine::Quaternion value = Engine::Quaternion::Euler(0.0F, 0.0F, 90.0F);
  const Engine::Quaternion target = Engine::Quaternion::identity();
  // A zero time step and a zero rate both keep the value, and a full rate lands on the target,
  // matching the scalar form.
  EXPECT_EQ(C::Lerp(value, target, 0.7F, 0.0F), value);
  EXPECT_EQ(C::Lerp(value, target, 0.0F, 1.0F / 60.0F), value);
  EXPECT_EQ(C::Lerp(value, target, 1.0F, 1.0F / 60.0F), target);
  // Half of the 90 degree turn is left after one sixtieth of a second, so the angle that remains
  // to the target is 45.
  const Engine::Quaternion half = C::Lerp(value, target, 0.5F, 1.0F / 60.0F);
  EXPECT_NEAR(Engine::Quaternion::Angle(half, target), 45.0F, 0.01F);
}

// ---- Springs and oscillators ------------------------------------------------------------------------------

TEST(CSpring, VelocityFormula) {
  // omega = 2 pi; 1 + 2 * 4 pi^2 * 0.1 - 2 * 0.1 * 2 pi * 0.5 * 1.
  const float pi = 3.1415927F;
  // The arguments are position, target, velocity, damping ratio, frequency in turns per second,
  // and time step. The sum comes to about 1 + 7.896 - 0.628 = 8.267.
  EXPECT_NEAR(C::SpringVelocity(0.0F, 2.0F, 1.0F, 0.5F, 1.0F, 0.1F), 1.0F + 0.8F * pi * pi - 0.2F * pi, 1e-4F);
}

TEST(CSpring, SmoothsVelocityWithTheEngineFrameTime) {
  // Spring reads its smoothing time from Engine::Time::deltaTime, not from an argument, so the
  // driver must run a frame of known length first.
  Engine::HeadlessDriver driver;
  driver.Step(1, 1.0 / 30.0);
  // The numbers below depend on this frame time, so a mismatch ends the test here instead of
  // causing misleading failures later.
  ASSERT_NEAR(Engine::Time::deltaTime(), 1.0F / 30.0F, 1e-6F);

  // Speed 0.5 over a 1/30 s frame keeps a quarter of the old velocity's distance from the spring velocity;
  // the 0.01 s step argument only advances the position.
  float current = 0.0F;
  float velocity = 0.0F;
  // This step differs from the 1/30 s frame time, so a mix-up of the two would change the results.
  const float dt = 0.01F;
  // Must be worked out before the call to Spring, which overwrites position and velocity through
  // references. With both at 0 the damping term vanishes, leaving 4 pi^2 * 0.01, about 0.395.
  const float spring = C::SpringVelocity(0.0F, 1.0F, 0.0F, 0.2F, 1.0F, dt);
  C::Spring(current, 1.0F, velocity, 0.2F, 1.0F, 0.5F, dt);
  // Three quarters of the way from 0 to 0.395 is about 0.296.
  EXPECT_NEAR(velocity, spring + (0.0F - spring) * 0.25F, 1e-6F);
  // The position moves with the velocity just smoothed, not with the old one: about 0.296 * 0.01 =
  // 0.00296.
  EXPECT_NEAR(current, velocity * dt, 1e-7F);

  // The vector forms step each component the same way, then advance every component.
  Vector3 position(0.0F, 2.0F, 0.0F);
  Vector3 speed;
  // x repeats the scalar case above. y starts at rest on its target and must stay there. z has the
  // mirrored target, so its speed and movement change sign.
  C::Spring(position, Vector3(1.0F, 2.0F, -1.0F), speed, 0.2F, 1.0F, 0.5F, dt);
  EXPECT_NEAR(speed.x, velocity, 1e-6F);
  EXPECT_NEAR(speed.y, 0.0F, 1e-6F);
  EXPECT_NEAR(speed.z, -velocity, 1e-6F);
  ExpectNear(position, {velocity * dt, 2.0F, -velocity * dt}, 1e-6F);
}

struct Oscillator {
  float position;
  float velocity;
};

// Takes the state by value, so a caller can start several runs from the same Oscillator while the
// helper updates its own copy in place. The equilibrium is fixed at 0.5, which the energy check
// below relies on.
Oscillator Advance(Oscillator state, float dt, float omega, float zeta, int steps = 1) {
  for (int i = 0; i < steps; ++i) {
    C::CalcDampedSimpleHarmonicMotion(state.position, state.velocity, 0.5F, dt, omega, zeta);
  }
  return state;
}

// The closed form is exact: two steps of dt equal one of 2 dt, and the velocity is the derivative of the
// position. This holds for every branch.
TEST(CDampedOscillator, ExactInEveryBranch) {
  // The ratios cover motion without damping, below critical, at critical and above critical
  // damping.
  for (float zeta : {0.0F, 0.3F, 1.0F, 2.5F}) {
    const Oscillator start{2.0F, -1.0F};
    const Oscillator twice = Advance(start, 0.05F, 4.0F, zeta, 2);
    const Oscillator once = Advance(start, 0.1F, 4.0F, zeta);
    EXPECT_NEAR(twice.position, once.position, 1e-5F) << zeta;
    EXPECT_NEAR(twice.velocity, once.velocity, 1e-4F) << zeta;

    const float h = 1e-3F;
    // A central difference around t = 0.1 estimates the derivative. Dividing by 2h = 0.002
    // magnifies rounding errors 500 times, so the comparison below has a wider tolerance than the
    // position check.
    const float slope = (Advance(start, 0.1F + h, 4.0F, zeta).position - Advance(start, 0.1F - h, 4.0F, zeta).position) /
                        (2.0F * h);
    EXPECT_NEAR(once.velocity, slope, 2e-2F) << zeta;
  }
  // Without damping the energy stays: x^2 + (v / omega)^2 about the equilibrium.
  const Oscillator free = Advance({1.5F, 0.0F}, 0.37F, 4.0F, 0.0F);
  // The start is at rest, 1 unit from the equilibrium at 0.5, so the conserved sum is 1. The
  // divisor 16 is omega squared.
  EXPECT_NEAR((free.position - 0.5F) * (free.position - 0.5F) + free.velocity * free.velocity / 16.0F, 1.0F, 1e-5F);
}

TEST(CDampedOscillator, BranchLimitsAreSinglePrecision) {
  // The critical branch does not use the damping ratio, so every ratio inside it gives the same bits.
  const Oscillator critical = Advance({2.0F, -1.0F}, 0.1F, 4.0F, 1.0F);
  // Exact equality is meant here: a ratio that fell into a neighbouring branch would give slightly
  // different numbers.
  for (float zeta : {1.0001F, 0.99991F}) {
    const Oscillator inside = Advance({2.0F, -1.0F}, 0.1F, 4.0F, zeta);
    EXPECT_EQ(inside.position, critical.position) << zeta;
    EXPECT_EQ(inside.velocity, critical.velocity) << zeta;
  }
  // The limits are not symmetric: 1.0001F still counts as critical, but 0.9999F no longer does.
  // Changing the comparison or computing the limits in double could move either value to the other
  // side.
  for (float zeta : {1.00011F, 0.9999F}) {
    const Oscillator outside = Advance({2.0F, -1.0F}, 0.1F, 4.0F, zeta);
    EXPECT_NE(outside.position, critical.position) << zeta;
    EXPECT_NEAR(outside.position, critical.position, 1e-3F) << zeta;  // continuous across the limit
  }
  // A negative ratio counts as 0; a frequency below 0.0001 leaves the state alone.
  const Oscillator negative = Advance({2.0F, -1.0F}, 0.1F, 4.0F, -3.0F);
  const Oscillator undamped = Advance({2.0F, -1.0F}, 0.1F, 4.0F, 0.0F);
  EXPECT_EQ(negative.position, undamped.position);
  // The position does not drift with the velocity either. Free motion at -1 for 0.1 s would give
  // 1.9, but it stays at 2.
  const Oscillator still = Advance({2.0F, -1.0F}, 0.1F, 0.00005F, 0.5F);
  EXPECT_EQ(still.position, 2.0F);
  EXPECT_EQ(still.velocity, -1.0F);
}

TEST(CDampedOscillator, VectorFormStepsEachAxis) {
  Vector3 position(2.0F, 0.0F, -1.0F);
  Vector3 velocity(-1.0F, 1.0F, 0.0F);
  // Updates position and velocity in place, so the loop below has to rebuild the start values for
  // its scalar runs.
  C::CalcDampedSimpleHarmonicMotion(position, velocity, Vector3(0.5F, 0.5F, 0.5F), 0.1F, 4.0F, 0.3F);
  for (int axis = 0; axis < 3; ++axis) {
    float p = Vector3(2.0F, 0.0F, -1.0F)[axis];
    float v = Vector3(-1.0F, 1.0F, 0.0F)[axis];
    C::CalcDampedSimpleHarmonicMotion(p, v, 0.5F, 0.1F, 4.0F, 0.3F);
    // Compared without tolerance: the vector form has to give exactly the scalar result on each
    // axis, with no coupling between axes.
    EXPECT_EQ(position[axis], p);
    EXPECT_EQ(velocity[axis], v);
  }
}

TEST(CDampedOscillator, DampenFactor) {
  // A negative first argument is a special case meaning full effect. The formula 1 - exp(-a * b)
  // alone would give 1 - e^5, about -147.
  EXPECT_EQ(C::DampenFactor(-1.0F, 5.0F), 1.0F);
  EXPECT_EQ(C::DampenFactor(0.0F, 5.0F), 0.0F);
  // The exponent is the product 2 * 0.5 = 1, so the factor is about 0.632.
  EXPECT_NEAR(C::DampenFactor(2.0F, 0.5F), 1.0F - std::exp(-1.0F), 1e-6F);
}

// ---- Scalars ----------------------------------------------------------------------------------------------

TEST(CScalars, RoundingRules) {
  struct Case {
    float actual;
    float expected;
  };
  // RoundToNearestHalf cuts toward zero after doubling: 0.99 becomes 1.98, then 1, then 0.5.
  // StepSnap counts points, ends included, so 3 points on 0 to 10 lie 5 apart: 6 / 5 = 1.2 snaps
  // to 5 and 8 / 5 = 1.6 to 10. Values outside are held at the ends, a descending range works, and
  // equal ends return that end.
  const Case cases[] = {
      {C::RoundToNearestHalf(1.7F), 1.5F},   {C::RoundToNearestHalf(-1.7F), -1.5F},
      {C::RoundToNearestHalf(0.99F), 0.5F},  {C::RoundToNearestHalf(2.0F), 2.0F},
      {C::RoundToDecimal(1.234F, 2), 1.25F},  // steps of 1 / (10 * 2)
      {C::RoundToDecimal(1.25F, 1), 1.2F},    // 12.5 rounds to the even 12
      {C::RoundToDecimal(3.7F, 0), 4.0F},     // no decimals: a whole number, not 0/0
      {C::RoundToDecimal(2.5F, 0), 2.0F},
      {C::StepSnap(0.0F, 10.0F, 6.0F, 3), 5.0F},   {C::StepSnap(0.0F, 10.0F, 8.0F, 3), 10.0F},
      {C::StepSnap(0.0F, 10.0F, -4.0F, 3), 0.0F},  {C::StepSnap(0.0F, 10.0F, 2.5F, 3), 0.0F},  // 0.5 ties to 0
      {C::StepSnap(10.0F, 0.0F, 7.0F, 11), 7.0F},  {C::StepSnap(4.0F, 4.0F, 9.0F, 5), 4.0F},
  };
  // The printed index counts rows from 0 in reading order, across lines that hold two cases.
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_FLOAT_EQ(cases[i].actual, cases[i].expected) << i;
  // A single point leaves count - 1 = 0 gaps to divide by, so it is refused with an exception.
  EXPECT_THROW(C::StepSnap(0.0F, 1.0F, 0.5F, 1), System::ArgumentOutOfRangeException);
}

TEST(CScalars, WrapsAndWaves) {
  struct IntCase {
    int value;
    int count;
    int expected;
  };
  // A plain % keeps the sign of the dividend, so negative results need the count added: -1 gives
  // 2. An exact multiple such as -6 must stay 0 and not become 3. INT_MIN % INT_MAX is -1, which
  // wraps to INT_MAX - 1 without overflow. Counts of 0 or less give 0.
  for (const IntCase& c : {IntCase{-1, 3, 2}, IntCase{7, 3, 1}, IntCase{5, 0, 0}, IntCase{5, -2, 0},
                           IntCase{INT_MIN, INT_MAX, INT_MAX - 1}, IntCase{-6, 3, 0}}) {
    EXPECT_EQ(C::Repeat(c.value, c.count), c.expected) << c.value << " " << c.count;
  }
  struct FloatCase {
    float value;
    int max;
    float expected;
  };
  // The value climbs to max and falls back, with a period of 2 * max: 2.5 with max 2 gives 4 - 2.5
  // = 1.5, and 4.5 is 0.5 into the next period. A max of 0 gives 0.
  for (const FloatCase& c : {FloatCase{1.5F, 1, 0.5F}, FloatCase{0.0F, 1, 0.0F}, FloatCase{2.5F, 2, 1.5F},
                             FloatCase{4.5F, 2, 0.5F}, FloatCase{0.5F, 1, 0.5F}, FloatCase{3.0F, 0, 0.0F}}) {
    EXPECT_FLOAT_EQ(C::PingPong(c.value, c.max), c.expected) << c.value << " " << c.max;
  }
  // The first argument is the peak height, reached halfway at 0.5; the curve is back at 0 at both
  // ends.
  EXPECT_FLOAT_EQ(C::GetNormalizedBellHeight(3.0F, 0.5F), 3.0F);
  EXPECT_FLOAT_EQ(C::GetNormalizedBellHeight(3.0F, 0.0F), 0.0F);
  EXPECT_FLOAT_EQ(C::GetNormalizedBellHeight(3.0F, 1.0F), 0.0F);
}

TEST(CScalars, InverseLerpUnclampedAtEqualEnds) {
  EXPECT_FLOAT_EQ(C::InverseLerpUnclamped(2.0F, 4.0F, 5.0F), 1.5F);
  // Equal ends are not guarded: the division by zero follows floating-point rules, with the sign
  // taken from value minus start. Callers must be ready for infinities and, at 0 / 0, NaN.
  EXPECT_EQ(C::InverseLerpUnclamped(2.0F, 2.0F, 3.0F), kInf);
  EXPECT_EQ(C::InverseLerpUnclamped(2.0F, 2.0F, 1.0F), -kInf);
  EXPECT_TRUE(std::isnan(C::InverseLerpUnclamped(2.0F, 2.0F, 2.0F)));
}

TEST(CScalars, ClampsAndApproach) {
  // The first flag switches the lower limit on and the second the upper one; a limit that is off
  // lets the value through.
  EXPECT_EQ(C::Clamp(-5.0F, 0.0F, 1.0F, true, true), 0.0F);
  EXPECT_EQ(C::Clamp(-5.0F, 0.0F, 1.0F, false, true), -5.0F);
  EXPECT_EQ(C::Clamp(5.0F, 0.0F, 1.0F, true, false), 5.0F);
  EXPECT_EQ(C::Clamp(5.0F, 0.0F, 1.0F, true, true), 1.0F);
  // A full turn is added or removed first, then the limits apply: -400 + 360 = -40. The last case,
  // 100, needs no turn and is held at 45.
  EXPECT_EQ(C::ClampAngle(-400.0F, -180.0F, 180.0F), -40.0F);
  EXPECT_EQ(C::ClampAngle(370.0F, -180.0F, 180.0F), 10.0F);
  EXPECT_EQ(C::ClampAngle(-800.0F, -720.0F, 720.0F), -440.0F);  // only one turn is taken off
  EXPECT_EQ(C::ClampAngle(100.0F, -45.0F, 45.0F), 45.0F);
  // The step is a positive distance in both directions, and the result stops at the target instead
  // of passing it.
  EXPECT_EQ(C::Approach(1.0F, 5.0F, 3.0F), 4.0F);
  EXPECT_EQ(C::Approach(1.0F, 5.0F, 30.0F), 5.0F);
  EXPECT_EQ(C::Approach(5.0F, 1.0F, 3.0F), 2.0F);
  EXPECT_EQ(C::Approach(5.0F, 1.0F, 30.0F), 1.0F);
  EXPECT_EQ(C::Approach(2.0F, 2.0F, 30.0F), 2.0F);
}

TEST(CScalars, RoundToClosestTies) {
  // The value 5 is equally far from both candidates, so the flag decides: 6 without it, 4 with it,
  // in either list order.
  EXPECT_EQ(C::RoundToClosest(5.0F, {4.0F, 6.0F}), 6.0F);
  EXPECT_EQ(C::RoundToClosest(5.0F, {4.0F, 6.0F}, true), 4.0F);
  EXPECT_EQ(C::RoundToClosest(5.0F, {6.0F, 4.0F}, true), 4.0F);
  // For this negative tie without the flag, the candidate listed first wins, as the reversed list
  // below shows. The order of the candidates therefore matters to callers.
  EXPECT_EQ(C::RoundToClosest(-5.0F, {-4.0F, -6.0F}), -4.0F);
  EXPECT_EQ(C::RoundToClosest(-5.0F, {-4.0F, -6.0F}, true), -4.0F);
  EXPECT_EQ(C::RoundToClosest(-5.0F, {-6.0F, -4.0F}), -6.0F);
  EXPECT_EQ(C::RoundToClosest(2.2F, {0.0F, 10.0F, 2.0F, 3.0F}), 2.0F);
  // An empty list gives 0 and does not throw.
  EXPECT_EQ(C::RoundToClosest(2.2F, std::span<const float>()), 0.0F);
}

TEST(CScalars, ChanceSucceedsWhenTheDrawIsAtMostThePercent) {
  Engine::Random::InitState(77);
  int zeroWins = 0;
  for (int i = 0; i < 2000; ++i) {
    // The generator state is saved, one number is drawn to look ahead, and the state is restored.
    // Chance then draws that same number, so its result can be predicted. Saving after the draw
    // would compare two different numbers.
    const Engine::Random::State before = Engine::Random::state();
    const int draw = Engine::Random::Range(0, 100);
    Engine::Random::SetState(before);
    const bool won = C::Chance(0);
    EXPECT_EQ(won, draw == 0);
    zeroWins += won ? 1 : 0;
    // The integer draw runs from 0 to 99, so 99 already succeeds each time, just like 100.
    EXPECT_TRUE(C::Chance(99));
    EXPECT_TRUE(C::Chance(100));
  }
  EXPECT_GT(zeroWins, 0);  // 0 % still succeeds about one time in 100
}

TEST(CScalars, CalculateIdealCount) {
  int count = 0;
  float size = 0.0F;
  // The preferred count of 5 gives pieces of 100 / 5 = 20, inside the limits 10 and 30, so it is
  // kept and the result is true.
  EXPECT_TRUE(C::CalculateIdealCount(100.0F, 10.0F, 30.0F, 5, count, size));
  EXPECT_EQ(count, 5);
  EXPECT_FLOAT_EQ(size, 20.0F);
  // Two pieces of 50 would be too large, so the count follows from the upper limit: 100 / 30 =
  // 3.33 becomes 3. Count and size are written even when the result is false, and the size of 33.3
  // shows that it may then lie beyond the limit.
  EXPECT_FALSE(C::CalculateIdealCount(100.0F, 10.0F, 30.0F, 2, count, size));
  EXPECT_EQ(count, 3);
  EXPECT_FLOAT_EQ(size, 100.0F / 3.0F);
  // Twelve pieces of 8.33 would be too small, so the lower limit sets the count: 100 / 10 = 10.
  EXPECT_FALSE(C::CalculateIdealCount(100.0F, 10.0F, 30.0F, 12, count, size));
  EXPECT_EQ(count, 10);
  EXPECT_FLOAT_EQ(size, 10.0F);
}

// ---- Vectors ----------------------------------------------------------------------------------------------

TEST(CVectors, IntegerConversions) {
  // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  EXPECT_EQ(C::Rounded(Vector3(2.5F, -2.5F, 3.5F)), Engine::Vector3Int(2, -2, 4));
  // Converting an infinite float to int is undefined in C++, so the helper has to produce a fixed
  // result, INT_MIN for either sign.
  EXPECT_EQ(C::Rounded(Vector3(kInf, 0.0F, -kInf)), Engine::Vector3Int(INT_MIN, 0, INT_MIN));
  EXPECT_EQ(C::Floored(Vector3(1.5F, -1.5F, 0.0F)), Engine::Vector3Int(1, -2, 0));
  EXPECT_EQ(C::Ceiled(Vector3(1.5F, -1.5F, 0.0F)), Engine::Vector3Int(2, -1, 0));
  EXPECT_EQ(C::Rounded(Vector2(0.5F, 1.5F)), Engine::Vector2Int(0, 2));
  EXPECT_EQ(C::Floored(Vector2(-0.1F, kInf)), Engine::Vector2Int(-1, INT_MIN));
  EXPECT_EQ(C::Ceiled(Vector2(-0.1F, 0.1F)), Engine::Vector2Int(0, 1));
  const Vector3 rounded = C::RoundVector3(Vector3(0.5F, 1.5F, -2.6F));
  EXPECT_EQ(rounded.x, 0.0F);
  EXPECT_EQ(rounded.y, 2.0F);
  EXPECT_EQ(rounded.z, -3.0F);
}

TEST(CVectors, ComponentWiseHelpers) {
  EXPECT_TRUE(C::IsZero(Vector3(0.0F, -0.0F, 0.0F)));
  // No tolerance is used: even 1e-30 counts as not zero, while -0.0 above equals zero.
  EXPECT_FALSE(C::IsZero(Vector3(0.0F, 1e-30F, 0.0F)));
  ExpectNear(C::Flat(Vector3(1, 2, 3)), {1, 0, 3});
  ExpectNear(C::Multiply(Vector3(1, 2, 3), 2, 3, 4), {2, 6, 12});
  ExpectNear(C::Multiply(Vector3(1, 2, 3), Vector3(2, 3, 4)), {2, 6, 12});
  ExpectNear(C::Divide(Vector3(1, 6, 3), Vector3(2, 3, 4)), {0.5F, 2.0F, 0.75F});
  // Division by a zero component is passed through as infinity, without an exception.
  EXPECT_EQ(C::Divide(Vector3(1, 0, 0), Vector3(0, 1, 1)).x, kInf);
  const Vector2 d = C::Divide(Vector2(1, 6), Vector2(2, 3));
  EXPECT_FLOAT_EQ(d.x, 0.5F);
  EXPECT_FLOAT_EQ(d.y, 2.0F);
  const Vector2 m = C::Multiply(Vector2(1, 2), 3, 4);
  EXPECT_FLOAT_EQ(m.y, 8.0F);
  ExpectNear(C::Vector2ToVector3(Vector2(1, 2)), {1, 2, 0});
  ExpectNear(C::Vector2ToVector3(Vector2(1, 2), 5), {1, 2, 5});
  EXPECT_EQ(C::Vector3ToVector2(Vector3(1, 2, 3)), Vector2(1, 2));
}

TEST(CVectors, Rotations) {
  // The form with a single angle works in the x-y plane and returns z = 0, dropping both the
  // point's 5 and the pivot's 7.
  ExpectNear(C::RotatePointAroundPivot(Vector3(1, 0, 5), Vector3(0, 0, 7), 90.0F), {0, 1, 0});
  // The offset (2, 0) turned by -90 degrees is (0, -2); adding the pivot (1, 1) gives (1, -1).
  ExpectNear(C::RotatePointAroundPivot(Vector3(3, 1, 0), Vector3(1, 1, 0), -90.0F), {1, -1, 0});
  // Euler angles and the rotation itself rotate about the pivot in 3D and keep z.
  const Vector3 point(2, 1, 4);
  const Vector3 pivot(1, 1, 1);
  const Vector3 byEuler = C::RotatePointAroundPivot(point, pivot, Vector3(0, 0, 90));
  ExpectNear(byEuler, C::RotatePointAroundPivot(point, pivot, Engine::Quaternion::Euler(0, 0, 90)));
  ExpectNear(byEuler, {1, 2, 4});
  // A quarter turn about y takes z to x and x to -z, so the offset (1, 0, 3) becomes (3, 0, -1),
  // and the pivot brings it to (4, 1, 0).
  ExpectNear(C::RotatePointAroundPivot(point, pivot, Vector3(0, 90, 0)), {4, 1, 0});

  const Vector2 same = C::RotateVector2(Vector2(0.3F, 0.4F), 0.0F);
  EXPECT_EQ(same.x, 0.3F);
  EXPECT_EQ(same.y, 0.4F);
  const Vector2 quarter = C::RotateVector2(Vector2(1, 0), 90.0F);
  EXPECT_NEAR(quarter.x, 0.0F, 1e-6F);
  EXPECT_NEAR(quarter.y, 1.0F, 1e-6F);
  const Vector2 byRad = C::RotateRad(Vector2(0, 2), 3.1415927F / 2.0F);
  EXPECT_NEAR(byRad.x, -2.0F, 1e-6F);
  const Vector2 byDeg = C::RotateDeg(Vector2(0, 2), 180.0F);
  EXPECT_NEAR(byDeg.y, -2.0F, 1e-6F);
}

TEST(CVectors, Angles) {
  // The angle is measured clockwise from the first vector to the second, from 0 up to 360, so
  // swapping the arguments turns 270 into 90.
  EXPECT_FLOAT_EQ(C::AngleBetween(Vector2(1, 0), Vector2(0, 1)), 270.0F);
  EXPECT_FLOAT_EQ(C::AngleBetween(Vector2(0, 1), Vector2(1, 0)), 90.0F);
  EXPECT_NEAR(C::AngleBetween(Vector2(1, 0), Vector2(-1, 0)), 180.0F, 1e-4F);
  // A vector without length has no direction; the result is 0 and not NaN.
  EXPECT_EQ(C::AngleBetween(Vector2(0, 0), Vector2(0, 1)), 0.0F);
  EXPECT_NEAR(C::AngleBetween(Vector2(2, 2), Vector2(3, 3)), 0.0F, 0.05F);
  EXPECT_FLOAT_EQ(C::GetAngleDeg(Vector2(-1, 0)), 180.0F);
  // GetAngleDeg runs counterclockwise from the x axis and is signed, so straight down is -90
  // rather than 270.
  EXPECT_FLOAT_EQ(C::GetAngleDeg(Vector2(0, -1)), -90.0F);
  EXPECT_FLOAT_EQ(C::GetAngleRad(Vector2(0, 1)), 3.1415927F / 2.0F);
  const Vector2 unit = C::CreateVector2AngleDeg(90.0F);
  EXPECT_NEAR(unit.x, 0.0F, 1e-6F);
  EXPECT_NEAR(unit.y, 1.0F, 1e-6F);
  EXPECT_NEAR(C::CreateVector2AngleRad(3.1415927F).x, -1.0F, 1e-6F);
  ExpectNear(C::DirectionFromAngle(0.0F, 0.0F), {0, 0, 1});
  // The two angles are added: 60 + 30 = 90. In 3D, 0 points along z and 90 along x; the 2D form
  // below starts at x and reaches y at 90.
  ExpectNear(C::DirectionFromAngle(60.0F, 30.0F), {1, 0, 0});
  ExpectNear(C::DirectionFromAngle2D(60.0F, 30.0F), {0, 1, 0});
}

TEST(CVectors, ProjectPointOnSegment) {
  const Vector3 a(0, 0, 0);
  const Vector3 b(10, 0, 0);
  ExpectNear(C::ProjectPointOnLine(Vector3(3, 4, 0), a, b), {3, 0, 0});
  ExpectNear(C::ProjectPointOnLine(Vector3(-3, 4, 0), a, b), {0, 0, 0});
  ExpectNear(C::ProjectPointOnLine(Vector3(13, 4, 0), a, b), {10, 0, 0});
  ExpectNear(C::ProjectPointOnLine(Vector3(3, 4, 0), a, a), {0, 0, 0});  // an empty segment is its start
  EXPECT_FLOAT_EQ(C::DistanceBetweenPointAndLine(Vector3(3, 4, 0), a, b), 4.0F);
  // Beyond the end the distance goes to the end point: sqrt(3^2 + 4^2) = 5, not the 4 to the
  // endless line.
  EXPECT_FLOAT_EQ(C::DistanceBetweenPointAndLine(Vector3(13, 4, 0), a, b), 5.0F);
}

TEST(CVectors, MatrixPositionAndScale) {
  const Engine::Matrix4x4 m =
      Engine::Matrix4x4::TRS(Vector3(1, 2, 3), Engine::Quaternion::Euler(30, 40, 50), Vector3(2, 3, 4));
  ExpectNear(C::Position(m), {1, 2, 3});
  // The rotation and the unequal factors are mixed in the upper 3x3 part. Rotation keeps the
  // length of each scaled axis, so the factors can still be recovered.
  ExpectNear(C::Scale(m), {2, 3, 4}, 1e-5F);
}

TEST(CVectors, RandomDrawsInOrder) {
  Engine::Random::InitState(5);
  // Separate statements fix the order of the draws as x, y, z. C++ leaves the order open in which
  // function arguments are evaluated, so drawing inside a constructor call could swap the
  // components.
  const float x = Engine::Random::Range(-2.0F, 3.0F);
  const float y = Engine::Random::Range(-2.0F, 3.0F);
  const float z = Engine::Random::Range(-2.0F, 3.0F);
  Engine::Random::InitState(5);
  const Vector3 v3 = C::RandomVector3(-2.0F, 3.0F);
  EXPECT_EQ(v3.x, x);
  EXPECT_EQ(v3.y, y);
  EXPECT_EQ(v3.z, z);
  // The same seed again: the 2D form must use the first two numbers of the sequence.
  Engine::Random::InitState(5);
  const Vector2 v2 = C::RandomVector2(-2.0F, 3.0F);
  EXPECT_EQ(v2.x, x);
  EXPECT_EQ(v2.y, y);
  for (int i = 0; i < 50; ++i) {
    const float circle = C::RandomPointOnCircle(3.0F).magnitude();
    // The circle form may also return the origin, which passes here; the sphere form below has no
    // such exception.
    EXPECT_TRUE(std::fabs(circle - 3.0F) < 1e-4F || circle == 0.0F) << circle;
    EXPECT_NEAR(C::RandomPointOnSphere(2.0F).magnitude(), 2.0F, 1e-4F);
  }
}

}  // namespace
