/*
 * Checks the scalar helpers of Mathf through their return values: rounding, wrapping,
 * interpolation, damping, tolerance, powers of two and noise. Tables of inputs and expected
 * results cover the rules that change with sign or at a boundary, and single expectations cover
 * the rest. EXPECT_EQ marks results that must be exact, while EXPECT_FLOAT_EQ allows a few float
 * steps of error. The tests share only a NaN constant, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <climits>
#include <limits>

#include "platform/math/mathf.h"

namespace Engine {
namespace {

// NaN compares unequal even to itself, so a NaN result has to be tested with std::isnan, not
// EXPECT_EQ.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(MathfRounding, HalfToEvenAndNaNToIntMin) {
  struct Case {
    float in;
    int round, floor, ceil;
  };
  // Halves go to the even neighbour, so 1.5 and 2.5 both round to 2. NaN, the infinities and
  // values too large for int give INT_MIN from all three functions. For -2147483648 the same
  // number is simply the exact answer, as it is the lowest int.
  const Case cases[] = {
      {0.5F, 0, 0, 1},      {1.5F, 2, 1, 2},     {2.5F, 2, 2, 3},     {-0.5F, 0, -1, 0},
      {-1.5F, -2, -2, -1},  {-2.5F, -2, -3, -2}, {2.4F, 2, 2, 3},     {-2.6F, -3, -3, -2},
      {kNaN, INT_MIN, INT_MIN, INT_MIN},
      {Mathf::Infinity, INT_MIN, INT_MIN, INT_MIN},
      {Mathf::NegativeInfinity, INT_MIN, INT_MIN, INT_MIN},
      {3e9F, INT_MIN, INT_MIN, INT_MIN},  // out of the int range
      {-2147483648.0F, INT_MIN, INT_MIN, INT_MIN},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Mathf::RoundToInt(c.in), c.round) << c.in;
    EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor) << c.in;
    EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil) << c.in;
  }
  EXPECT_EQ(Mathf::Round(2.5F), 2.0F);
  EXPECT_EQ(Mathf::Round(3.5F), 4.0F);
}

TEST(MathfWrapping, RepeatPingPongDeltaAngleWithNegatives) {
  struct Case {
    float t, length, repeat, pingPong;
  };
  // Repeat wraps into [0, length) even for negative t: -4 with length 3 gives -4 + 6 = 2. PingPong
  // has a period of twice the length: 4 is one past the turn at 3, so it comes back to 2.
  const Case cases[] = {
      {0.0F, 3.0F, 0.0F, 0.0F},  {1.0F, 3.0F, 1.0F, 1.0F},   {4.0F, 3.0F, 1.0F, 2.0F},
      {-1.0F, 3.0F, 2.0F, 1.0F}, {-4.0F, 3.0F, 2.0F, 2.0F},  {6.0F, 3.0F, 0.0F, 0.0F},
      {7.5F, 3.0F, 1.5F, 1.5F},  {-0.5F, 1.0F, 0.5F, 0.5F},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat) << c.t;
    EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong) << c.t;
  }
  struct Angle {
    float current, target, delta;
  };
  // The delta is the short way round, in (-180, 180]. From 0 to 270 is -90, and an exact half turn
  // comes out as +180 whichever sign the target has. Whole turns drop out: -720 to 30 is 750,
  // which leaves 30.
  const Angle angles[] = {{0, 90, 90},     {0, 270, -90},  {350, 10, 20},  {10, 350, -20},
                          {0, 180, 180},   {0, -180, 180}, {-720, 30, 30}, {1080, -45, -45}};
  for (const auto& a : angles) EXPECT_FLOAT_EQ(Mathf::DeltaAngle(a.current, a.target), a.delta);
  // The result is not wrapped: 350 plus half of the 20 degree delta is 360, not 0.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5F), 360.0F);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355.0F);
  // A step larger than the remaining 20 degrees returns the target as given, 10 and not 370.
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 50), 10.0F);
}

TEST(MathfInterpolation, ClampLerpInverseLerpSmoothStep) {
  EXPECT_EQ(Mathf::Clamp01(-1), 0.0F);
  EXPECT_EQ(Mathf::Clamp01(2), 1.0F);
  EXPECT_TRUE(std::isnan(Mathf::Clamp01(kNaN)));  // NaN passes through
  EXPECT_EQ(Mathf::Clamp(5, 1, 3), 3);
  EXPECT_EQ(Mathf::Clamp(-5.0F, 1.0F, 3.0F), 1.0F);
  EXPECT_FLOAT_EQ(Mathf::Lerp(10, 20, 0.25F), 12.5F);
  EXPECT_FLOAT_EQ(Mathf::Lerp(10, 20, 2), 20.0F);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10, 20, 2), 30.0F);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 12.5F), 0.25F);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 30), 1.0F);
  // An empty range would divide by zero, so equal ends must give 0 whatever the value is.
  EXPECT_EQ(Mathf::InverseLerp(5, 5, 7), 0.0F);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5F), 5.0F);
  // The curve is 3t^2 - 2t^3: at t = 0.25 that is 0.1875 - 0.03125 = 0.15625, times 10.
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25F), 1.5625F);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0F);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, -10, 30), -10.0F);
  // Zero counts as positive, so Sign does not return 0 here.
  EXPECT_EQ(Mathf::Sign(0), 1.0F);
  EXPECT_EQ(Mathf::Sign(-0.1F), -1.0F);
  EXPECT_EQ(Mathf::Min({3.0F, -1.0F, 2.0F}), -1.0F);
  EXPECT_EQ(Mathf::Max({3, 7, 2}), 7);
  // An empty list has no largest element; the rule is to return 0.
  EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0F);
}

TEST(MathfSmoothDamp, ReachesTargetWithoutOvershootAndSurvivesZeroStep) {
  float velocity = 0;
  float value = 0;
  for (int i = 0; i < 300; ++i) {
    // Velocity is passed back in on each call, since the damping carries its speed from step to
    // step. The loop covers 6 seconds, or 30 smoothing times, which is ample to settle within
    // 1e-3.
    value = Mathf::SmoothDamp(value, 10, velocity, 0.2F, Mathf::Infinity, 0.02F);
    EXPECT_LE(value, 10.0F);
  }
  EXPECT_NEAR(value, 10.0F, 1e-3F);
  // Starts from a non-zero velocity with a zero time step: the value must stay put, and a velocity
  // found by dividing by the step would become NaN.
  float v2 = 3;
  EXPECT_EQ(Mathf::SmoothDamp(4, 10, v2, 0.2F, Mathf::Infinity, 0), 4.0F);
  EXPECT_FALSE(std::isnan(v2));
  float av = 0;
  const float angle = Mathf::SmoothDampAngle(350, 10, av, 0.1F, Mathf::Infinity, 0.05F);
  EXPECT_GT(angle, 350.0F);  // goes the short way, up through 360
}

TEST(MathfApproximately, UsesRelativeToleranceAndTinyFloor) {
  EXPECT_TRUE(Mathf::Approximately(1.0F, 1.0000005F));
  EXPECT_FALSE(Mathf::Approximately(1.0F, 1.00001F));
  // The tolerance grows with the operands, about one millionth of the larger: at 1e6 a gap of 0.5
  // passes, while at 1 a gap of 1e-5 fails.
  EXPECT_TRUE(Mathf::Approximately(1e6F, 1e6F + 0.5F));
  EXPECT_TRUE(Mathf::Approximately(0.0F, 0.0F));
  EXPECT_FALSE(Mathf::Approximately(0.0F, 1e-30F));
  EXPECT_GT(Mathf::Epsilon(), 0.0F);
  // Either the smallest denormal or the smallest normal float is accepted, as hardware that
  // flushes denormals to zero cannot use the first.
  EXPECT_TRUE(Mathf::Epsilon() == std::numeric_limits<float>::denorm_min() ||
              Mathf::Epsilon() == std::numeric_limits<float>::min());
}

TEST(MathfFunctions, PowersOfTwoAndDoublePrecisionFunctions) {
  struct Case {
    int value;
    bool isPower;
    int next, closest;
  };
  // Zero and negatives are not powers and map to 0. A tie goes up, so 6, midway between 4 and 8,
  // has 8 as its closest, while 5 goes down to 4. 1 << 30 is the largest power of two an int can
  // hold.
  const Case cases[] = {{0, false, 0, 0},     {1, true, 1, 1},      {2, true, 2, 2},     {3, false, 4, 4},
                        {5, false, 8, 4},     {6, false, 8, 8},     {1024, true, 1024, 1024},
                        {-4, false, 0, 0},    {1 << 30, true, 1 << 30, 1 << 30}};
  for (const auto& c : cases) {
    EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.isPower) << c.value;
    EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest) << c.value;
  }
  // The float PI is not exactly pi, so the sine is a tiny non-zero number. The exact match holds
  // only if the sine is taken in double and narrowed afterwards.
  EXPECT_EQ(Mathf::Sin(Mathf::PI), static_cast<float>(std::sin(static_cast<double>(Mathf::PI))));
  EXPECT_FLOAT_EQ(Mathf::Pow(2, 10), 1024.0F);
  EXPECT_FLOAT_EQ(Mathf::Log(8, 2), 3.0F);
  EXPECT_FLOAT_EQ(Mathf::Atan2(1, 1) * Mathf::Rad2Deg, 45.0F);
  EXPECT_FLOAT_EQ(90.0F * Mathf::Deg2Rad, Mathf::PI / 2.0F);
  EXPECT_EQ(Mathf::Log(0), Mathf::NegativeInfinity);
}

TEST(MathfPerlinNoise, DeterministicBoundedAndVarying) {
  float lo = 1.0F, hi = 0.0F;
  for (int i = 0; i < 400; ++i) {
    // The samples run from x = -30 to about 39, so negative coordinates and the crossing of zero
    // are covered.
    const float x = i * 0.173F - 30.0F;
    const float y = i * 0.091F + 7.0F;
    const float n = Mathf::PerlinNoise(x, y);
    EXPECT_GE(n, 0.0F);
    EXPECT_LE(n, 1.0F);
    EXPECT_EQ(n, Mathf::PerlinNoise(x, y));
    lo = std::fmin(lo, n);
    hi = std::fmax(hi, n);
  }
  EXPECT_GT(hi - lo, 0.3F);
  // Gradient noise vanishes at whole-number coordinates, which puts the result at the middle of
  // the 0 to 1 range.
  EXPECT_EQ(Mathf::PerlinNoise(3, 4), 0.5F);
  EXPECT_EQ(Mathf::PerlinNoise(kNaN, 1), 0.5F);
  EXPECT_FALSE(std::isnan(Mathf::PerlinNoise(1e30F, -1e30F)));
}

}  // namespace
}  // namespace Engine
