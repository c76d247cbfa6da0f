// The ease curves: values at the ends and half way, the selector table, strength forms and Get's fallbacks.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/tween/ease/interpolator.h"

namespace {

using Zelvane::Tween::Ease;
using Zelvane::Tween::Interpolator;

// Pairs an ease with its value at t = 0.5 on the range 0 to 1. Both the ease functions from Get
// and the selector tests walk the same table, so a new ease needs one row here to be covered by
// both.
struct HalfWay {
  Ease ease;
  float atHalf;
};

// f(0.5) for every built-in ease, as a table.
const HalfWay kHalfWay[] = {
    {Ease::Linear, 0.5F},        {Ease::InSine, 0.29289F},       {Ease::OutSine, 0.70711F},
    {Ease::InOutSine, 0.5F},     {Ease::InQuad, 0.25F},          {Ease::OutQuad, 0.75F},
    {Ease::InOutQuad, 0.5F},     {Ease::InCubic, 0.125F},        {Ease::OutCubic, 0.875F},
    {Ease::InOutCubic, 0.5F},    {Ease::InQuart, 0.0625F},       {Ease::OutQuart, 0.9375F},
    {Ease::InOutQuart, 0.5F},    {Ease::InQuint, 0.03125F},      {Ease::OutQuint, 0.96875F},
    {Ease::InOutQuint, 0.5F},    {Ease::InExpo, 0.03125F},       {Ease::OutExpo, 0.96875F},
    {Ease::InOutExpo, 0.5F},     {Ease::InCirc, 0.13397F},       {Ease::OutCirc, 0.86603F},
    {Ease::InOutCirc, 0.5F},     {Ease::InBack, -0.08770F},      {Ease::OutBack, 1.08770F},
    {Ease::InOutBack, 0.5F},     {Ease::InElastic, 0.0F},        {Ease::OutElastic, 1.0F},
    {Ease::InOutElastic, 0.5F},  {Ease::InBounce, 0.23438F},     {Ease::OutBounce, 0.765625F},
    {Ease::InOutBounce, 0.5F},   {Ease::Accelerate, 0.25F},      {Ease::Decelerate, 0.75F},
    {Ease::AccelerateDecelerate, 0.5F}, {Ease::Anticipate, -0.125F}, {Ease::Overshoot, 1.125F},
    {Ease::AnticipateOvershoot, 0.5F},  {Ease::Bounce, 0.765625F},   {Ease::Parabolic, 1.0F},
    {Ease::Sine, 1.0F},
};

// Get returns a function of (start, end, t). The second range, 2 to 6, checks the scaling: InQuad
// gives 4 * 0.25 + 2 = 3. Its tolerance is four times wider because the range multiplies the
// curve's error by four.
TEST(EaseCurves, EveryEaseFromGetMatchesItsHalfWayValueAndEnds) {
  for (const HalfWay& row : kHalfWay) {
    SCOPED_TRACE(static_cast<int>(row.ease));
    const auto ease = Interpolator::Get(row.ease);
    // Stops the test here, since calling an empty function on the next line would throw instead of
    // naming the ease at fault.
    ASSERT_TRUE(ease);
    EXPECT_NEAR(ease(0.0F, 1.0F, 0.5F), row.atHalf, 1e-5F);
    // Scaled form: (b - a) * f(t) + a.
    EXPECT_NEAR(ease(2.0F, 6.0F, 0.5F), 4.0F * row.atHalf + 2.0F, 4e-5F);
    EXPECT_NEAR(ease(0.0F, 1.0F, 0.0F), 0.0F, 1e-6F);
    // These two rise to 1 half way and come back to 0 at t = 1, so they end on the start value and
    // not on the destination.
    const bool returnsToStart = row.ease == Ease::Parabolic || row.ease == Ease::Sine;
    EXPECT_NEAR(ease(0.0F, 1.0F, 1.0F), returnsToStart ? 0.0F : 1.0F, 1e-6F);
  }
}

// An ease can be evaluated through the selector's index operator or through the function from Get.
// Both paths have to give the same curve while the strength is left at its default.
TEST(EaseCurves, SelectorTableAgreesWithGetAtDefaultStrength) {
  for (const HalfWay& row : kHalfWay) {
    SCOPED_TRACE(static_cast<int>(row.ease));
    const Interpolator selector(row.ease);
    const auto ease = Interpolator::Get(row.ease);
    // Half way is not enough to tell curves apart, since the InOut eases share 0.5 there. At 0.33
    // they differ: a quadratic InOut gives about 0.218 and a cubic one about 0.144.
    for (float t : {0.0F, 0.1F, 0.33F, 0.5F, 0.77F, 0.95F, 1.0F}) {
      EXPECT_NEAR(selector[t], ease(0.0F, 1.0F, t), 1e-5F) << "t = " << t;
    }
  }
}

TEST(EaseCurves, GetFallsBackToLinearForCustomCurveAndUnknownValues) {
  // Get receives just the enum value here, so CustomCurve comes without a curve to sample. It and
  // the two cast integers must still yield a callable function, and 0.3 of the way from 0 to 10
  // reads 3.
  for (Ease ease : {Ease::CustomCurve, static_cast<Ease>(40), static_cast<Ease>(-7)}) {
    const auto f = Interpolator::Get(ease);
    EXPECT_FLOAT_EQ(f(0.0F, 10.0F, 0.3F), 3.0F);
    EXPECT_FLOAT_EQ(f(0.0F, 10.0F, 0.8F), 8.0F);
  }
}

// The result is not clamped to the range: InBack's -0.0877 at half way becomes -0.877 on 0 to 10,
// below the start, and OutBack ends up above the end.
TEST(EaseCurves, BackOvershootsOnTheScaledRange) {
  EXPECT_NEAR(Interpolator::Get(Ease::InBack)(0.0F, 10.0F, 0.5F), -0.8770F, 1e-4F);
  EXPECT_NEAR(Interpolator::Get(Ease::OutBack)(0.0F, 10.0F, 0.5F), 10.8770F, 1e-4F);
}

TEST(EaseCurves, ElasticQuarterPointsAndBounceAgreement) {
  // At half way the elastic curves sit exactly on 0 or 1, so the table above can't show their
  // swing. The quarter points do: one dips below 0 and the other passes 1.
  EXPECT_NEAR(Interpolator::InElastic(0.75F), -0.125F, 1e-5F);
  EXPECT_NEAR(Interpolator::OutElastic(0.25F), 1.125F, 1e-5F);
  for (int i = 0; i <= 100; ++i) {
    const float t = static_cast<float>(i) / 100.0F;
    EXPECT_NEAR(Interpolator::Bounce(t), Interpolator::OutBounce(t), 1e-5F) << "t = " << t;
  }
}

// Strength 0 must land on the weak variant and strength 1 on the strong one, at the ends of t as
// well as between them.
TEST(EaseCurves, StrengthFormsHitTheirWeakAndStrongVariants) {
  for (float t : {0.0F, 0.2F, 0.5F, 0.8F, 1.0F}) {
    SCOPED_TRACE(t);
    EXPECT_NEAR(Interpolator::Accelerate(t, 0.0F), Interpolator::AccelerateWeakly(t), 1e-6F);
    EXPECT_NEAR(Interpolator::Accelerate(t, 1.0F), Interpolator::AccelerateStrongly(t), 1e-6F);
    EXPECT_NEAR(Interpolator::Decelerate(t, 0.0F), Interpolator::DecelerateWeakly(t), 1e-6F);
    EXPECT_NEAR(Interpolator::Decelerate(t, 1.0F), Interpolator::DecelerateStrongly(t), 1e-6F);
    EXPECT_NEAR(Interpolator::AccelerateDecelerate(t, 0.0F), Interpolator::AccelerateDecelerateWeakly(t), 1e-5F);
    EXPECT_NEAR(Interpolator::AccelerateDecelerate(t, 1.0F), Interpolator::AccelerateDecelerateStrongly(t), 1e-5F);
  }
  // The strength reaches the selector's value: a strong accelerate is t^3 at 0.5.
  EXPECT_NEAR(Interpolator(Ease::Accelerate, 1.0F)[0.5F], 0.125F, 1e-6F);
  // The weak form gives 0.375, against 0.25 at default strength and 0.125 at full strength.
  EXPECT_NEAR(Interpolator(Ease::Accelerate, 0.0F)[0.5F], 0.375F, 1e-6F);
  // ...but never the ease function handed out by Get.
  EXPECT_NEAR(Interpolator::Get(Interpolator(Ease::Accelerate, 1.0F).ease)(0.0F, 1.0F, 0.5F), 0.25F, 1e-6F);
  // Strength below and above 0.5 changes the bounce but keeps its ends.
  EXPECT_NEAR(Interpolator::Bounce(1.0F, 0.0F), 1.0F, 1e-5F);
  EXPECT_NEAR(Interpolator::Bounce(1.0F, 1.0F), 1.0F, 1e-5F);
}

// The curve climbs from 0 to 2, so the selector returns 2 * 0.25 = 0.5 at t = 0.25. The curve's
// own values are used as they are, not scaled to end at 1.
TEST(EaseCurves, CustomCurveSelectorAndCurveForm) {
  const Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0.0F, 0.0F, 1.0F, 2.0F);
  const Interpolator selector(Ease::CustomCurve, 0.5F, curve);
  EXPECT_NEAR(selector[0.25F], 0.5F, 1e-5F);
  const auto fromCurve = Interpolator::Get(curve);
  EXPECT_NEAR(fromCurve(1.0F, 3.0F, 0.5F), 3.0F, 1e-5F);  // 2 * curve(0.5) + 1
  // A custom-curve selector without a curve reads as linear instead of failing.
  EXPECT_FLOAT_EQ(Interpolator(Ease::CustomCurve)[0.3F], 0.3F);
}

// The plain formula 2^(10(t - 1)) gives about 0.001 at t = 0, not 0, so the ends must be exact
// values of their own. The strict float comparison would catch such a remainder.
TEST(EaseCurves, InterpolateAndExpoEnds) {
  EXPECT_FLOAT_EQ(Interpolator::Interpolate(2.0F, 4.0F, 0.25F), 2.5F);
  EXPECT_FLOAT_EQ(Interpolator::InExpo(0.0F), 0.0F);
  EXPECT_FLOAT_EQ(Interpolator::OutExpo(1.0F), 1.0F);
  EXPECT_FLOAT_EQ(Interpolator::InOutExpo(1.0F), 1.0F);
}

}  // namespace
