/*
 * Checks a keyframe curve from two sides: the value it gives for a time, and the upkeep of its key
 * list. Evaluation is tested at keys, between them, beyond both ends and for degenerate input such
 * as no keys, NaN or infinite tangents. The factory curves are checked through the same
 * evaluation. The key tests follow one curve through a chain of edits, so each expected index
 * depends on the edits before it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <limits>

#include "platform/math/animation_curve.h"
#include "platform/system/exceptions.h"

namespace Engine {
namespace {

TEST(AnimationCurveEvaluate, AtKeysBetweenKeysAndOutsideTheEnds) {
  // 0 -> 10 over one second with slope 10 at both ends is a straight line; then a flat-tangent rise to 20.
  const AnimationCurve curve({Keyframe(0, 0, 10, 10), Keyframe(1, 10, 10, 0), Keyframe(3, 20, 0, 0)});
  struct Case {
    float time, value;
  };
  // Time 1.5 is a quarter of the way from 1 to 3, which gives 11.5625. Times outside the keys take
  // the value of the nearest end.
  const Case cases[] = {
      {-5.0F, 0.0F},  {0.0F, 0.0F},   {0.25F, 2.5F},  {0.5F, 5.0F},  {1.0F, 10.0F},
      {2.0F, 15.0F},  // flat tangents: Hermite midpoint is the average
      {1.5F, 10.0F + 10.0F * 0.15625F},  // smoothstep(0.25) = 0.15625
      {3.0F, 20.0F},  {100.0F, 20.0F},
  };
  for (const auto& c : cases) EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5F) << c.time;
  EXPECT_EQ(AnimationCurve().Evaluate(1), 0.0F);
  EXPECT_EQ(AnimationCurve({Keyframe(2, 7)}).Evaluate(-1), 7.0F);
  EXPECT_TRUE(std::isnan(curve.Evaluate(std::numeric_limits<float>::quiet_NaN())));
}

// An infinite tangent turns the segment into a step: it stays at 1 until the next key's time is
// reached and then jumps to 5.
TEST(AnimationCurveEvaluate, InfiniteTangentHoldsTheValue) {
  const float inf = std::numeric_limits<float>::infinity();
  const AnimationCurve stepped({Keyframe(0, 1, 0, inf), Keyframe(1, 5, inf, 0)});
  EXPECT_EQ(stepped.Evaluate(0.99F), 1.0F);
  EXPECT_EQ(stepped.Evaluate(1.0F), 5.0F);
}

TEST(AnimationCurveFactories, LinearEaseInOutConstant) {
  const AnimationCurve linear = AnimationCurve::Linear(1, 2, 3, 6);
  // The slope is (6-2) / (3-1) = 2, so one second after the start value 2 the curve is at 4.
  EXPECT_NEAR(linear.Evaluate(2), 4.0F, 1e-5F);
  EXPECT_NEAR(linear.Evaluate(1.5F), 3.0F, 1e-5F);
  EXPECT_EQ(linear.Evaluate(0), 2.0F);
  EXPECT_EQ(linear.Evaluate(4), 6.0F);
  const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_NEAR(ease.Evaluate(0.5F), 0.5F, 1e-6F);
  EXPECT_NEAR(ease.Evaluate(0.25F), 0.15625F, 1e-6F);
  EXPECT_EQ(AnimationCurve::Constant(0, 1, 3).Evaluate(0.4F), 3.0F);
  // A zero-length linear curve neither divides by zero nor loses its values.
  const AnimationCurve degenerate = AnimationCurve::Linear(1, 2, 1, 6);
  EXPECT_EQ(degenerate.Evaluate(0), 2.0F);
  EXPECT_EQ(degenerate.Evaluate(1), 2.0F);  // at the shared time the first key wins
  EXPECT_EQ(degenerate.Evaluate(2), 6.0F);
}

TEST(AnimationCurveKeys, StaySortedAndRejectDuplicateTimes) {
  AnimationCurve curve;
  EXPECT_EQ(curve.AddKey(2, 20), 0);
  EXPECT_EQ(curve.AddKey(0, 0), 0);
  // The result is the index in time order, not the order of adding: 1 falls between 0 and 2. A
  // taken time gives -1 and the old key keeps its value.
  EXPECT_EQ(curve.AddKey(1, 10), 1);
  EXPECT_EQ(curve.AddKey(1, 99), -1);
  EXPECT_EQ(curve.length(), 3);
  EXPECT_EQ(curve[2].value, 20.0F);
  // The keys at 0, 1 and 2 become 1, 2 and 5, so the moved key is now last, at index 2.
  EXPECT_EQ(curve.MoveKey(0, Keyframe(5, 50)), 2);
  EXPECT_EQ(curve[0].time, 1.0F);
  EXPECT_EQ(curve.MoveKey(0, Keyframe(2, 0)), -1);  // another key holds t = 2
  // A refused move must leave the moving key in place, so there are still three.
  EXPECT_EQ(curve.length(), 3);
  curve.RemoveKey(0);
  EXPECT_EQ(curve[0].time, 2.0F);
  EXPECT_THROW(curve.RemoveKey(5), System::IndexOutOfRangeException);
  EXPECT_THROW(curve[-1], System::IndexOutOfRangeException);
  curve.SetKeys({Keyframe(3, 0), Keyframe(-1, 0)});
  EXPECT_EQ(curve.keys().front().time, -1.0F);
}

}  // namespace
}  // namespace Engine
