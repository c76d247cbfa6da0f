// Typed interpolators: per-component easing, integer truncation, clamped quaternion factor, fast rotations and the
// missing-ease error.
#include <gtest/gtest.h>

#include "framework/tween/ease/interpolator.h"
#include "framework/tween/ease/value_interpolators.h"
#include "platform/system/exceptions.h"

namespace {

using namespace Zelvane::Tween;

// 3 * 0.5 is 1.5 and becomes 1, while -1.5 becomes -1. Rounding down would give -2 for the second,
// so a falling tween would run ahead of a rising one.
TEST(ValueInterpolators, IntTruncatesTowardZero) {
  const auto linear = Interpolator::Get(Ease::Linear);
  EXPECT_EQ(IntInterpolator::Instance().Evaluate(0, 3, 0.5F, linear), 1);
  EXPECT_EQ(IntInterpolator::Instance().Evaluate(0, -3, 0.5F, linear), -1);
  // The start comes first, so the result is the second argument minus the first: 7 - 2 = 5.
  EXPECT_EQ(IntInterpolator::Instance().Subtract(2, 7), 5);
  EXPECT_EQ(IntInterpolator::Instance().Add(2, 7), 9);
}

// Start and end values differ between components, so a component eased from a neighbour's start or
// end gives a wrong number. For example z goes from 0 to 10 and reads 5, while w goes to 20 and
// reads 10.
TEST(ValueInterpolators, EachComponentEasedFromItsOwnStart) {
  const auto linear = Interpolator::Get(Ease::Linear);
  const Engine::Vector4 v =
      Vector4Interpolator::Instance().Evaluate({0, 0, 0, 0}, {0, 0, 10, 20}, 0.5F, linear);
  EXPECT_FLOAT_EQ(v.x, 0.0F);
  EXPECT_FLOAT_EQ(v.y, 0.0F);
  EXPECT_FLOAT_EQ(v.z, 5.0F);
  EXPECT_FLOAT_EQ(v.w, 10.0F);

  // Green falls from 1 to 0 while the other channels rise, which covers both directions in one
  // call.
  const Engine::Color c = ColorInterpolator::Instance().Evaluate({0, 1, 0, 0}, {1, 0, 0.5F, 1}, 0.5F, linear);
  EXPECT_FLOAT_EQ(c.r, 0.5F);
  EXPECT_FLOAT_EQ(c.g, 0.5F);
  EXPECT_FLOAT_EQ(c.b, 0.25F);
  EXPECT_FLOAT_EQ(c.a, 0.5F);

  // Position and size are eased alike: the width goes from 10 to 30 and reads 20 half way, the
  // height from 10 to 50 and reads 30.
  const Engine::Rect r = RectInterpolator::Instance().Evaluate({0, 0, 10, 10}, {10, 20, 30, 50}, 0.5F, linear);
  EXPECT_FLOAT_EQ(r.x, 5.0F);
  EXPECT_FLOAT_EQ(r.y, 10.0F);
  EXPECT_FLOAT_EQ(r.width, 20.0F);
  EXPECT_FLOAT_EQ(r.height, 30.0F);

  const Engine::Vector2 d = Vector2Interpolator::Instance().Subtract({1, 2}, {4, 8});
  EXPECT_FLOAT_EQ(d.x, 3.0F);
  EXPECT_FLOAT_EQ(d.y, 6.0F);
}

// OutBack passes 1 on its way, reaching about 1.088 at half way, which would turn the rotation to
// roughly 98 degrees. The factor is held at 1 instead, so the angle climbs to 90 and stays there.
TEST(ValueInterpolators, QuaternionNeverPassesTheTargetWithOvershootingEase) {
  const Engine::Quaternion from = Engine::Quaternion::identity();
  const Engine::Quaternion to = Engine::Quaternion::Euler(0, 0, 90);
  const auto outBack = Interpolator::Get(Ease::OutBack);
  float previous = 0.0F;
  for (int i = 0; i <= 20; ++i) {
    const float t = static_cast<float>(i) / 20.0F;
    const Engine::Quaternion q = QuaternionInterpolator::Instance().Evaluate(from, to, t, outBack);
    const float angleFromStart = Engine::Quaternion::Angle(from, q);
    EXPECT_LE(angleFromStart, 90.0F + 1e-3F) << "t = " << t;
    // The angle may stand still but not fall back. The small slack absorbs float error once the
    // rotation rests on the target.
    EXPECT_GE(angleFromStart + 1e-3F, previous);
    previous = angleFromStart;
  }
  // Subtract then Add gets back to the final rotation.
  const Engine::Quaternion delta = QuaternionInterpolator::Instance().Subtract(from, to);
  EXPECT_NEAR(Engine::Quaternion::Angle(QuaternionInterpolator::Instance().Add(from, delta), to), 0.0F, 1e-2F);
}

// The fast form eases towards 370 rather than 10, so half way is 360 and the end stays unwrapped.
// The other mode goes straight from 350 down to 10 and passes 180.
TEST(ValueInterpolators, FastRotationTurnsTheShortWay) {
  const auto linear = Interpolator::Get(Ease::Linear);
  Vector3RotationInterpolator fast(RotationMode::Fast);
  EXPECT_NEAR(fast.Evaluate({0, 0, 350}, {0, 0, 10}, 0.5F, linear).z, 360.0F, 1e-4F);
  EXPECT_NEAR(fast.Evaluate({0, 0, 350}, {0, 0, 10}, 1.0F, linear).z, 370.0F, 1e-4F);
  Vector3RotationInterpolator beyond(RotationMode::Beyond360);
  EXPECT_NEAR(beyond.Evaluate({0, 0, 350}, {0, 0, 10}, 0.5F, linear).z, 180.0F, 1e-4F);
}

TEST(ValueInterpolators, MissingEaseNamesTheInterpolator) {
  const EaseDelegate none;
  // Runs one call and compares the full message, so the class name in it must match exactly. A
  // different exception type is not caught here and fails the test by escaping.
  auto expectError = [](auto&& evaluate, const std::string& className) {
    try {
      evaluate();
      ADD_FAILURE() << "no error for " << className;
    } catch (const System::ArgumentNullException& error) {
      EXPECT_EQ(error.Message(), "Tried to Evaluate with a null EaseDelegate on " + className);
    }
  };
  expectError([&] { FloatInterpolator::Instance().Evaluate(0, 1, 0.5F, none); }, "FloatInterpolator");
  expectError([&] { IntInterpolator::Instance().Evaluate(0, 1, 0.5F, none); }, "IntInterpolator");
  expectError([&] { ColorInterpolator::Instance().Evaluate({}, {}, 0.5F, none); }, "ColorInterpolator");
  expectError([&] { Vector2Interpolator::Instance().Evaluate({}, {}, 0.5F, none); }, "Vector2Interpolator");
  expectError([&] { Vector3Interpolator::Instance().Evaluate({}, {}, 0.5F, none); }, "Vector3Interpolator");
  expectError([&] { Vector4Interpolator::Instance().Evaluate({}, {}, 0.5F, none); }, "Vector4Interpolator");
  expectError([&] { RectInterpolator::Instance().Evaluate({}, {}, 0.5F, none); }, "RectInterpolator");
  expectError([&] { QuaternionInterpolator::Instance().Evaluate({}, {}, 0.5F, none); }, "QuaternionInterpolator");
  // This interpolator carries a rotation mode and is built as an object, unlike the shared
  // instances above; the default mode will do, since the missing ease is what counts.
  Vector3RotationInterpolator rotation;
  expectError([&] { rotation.Evaluate({}, {}, 0.5F, none); }, "Vector3RotationInterpolator");
}

}  // namespace
