/*
 * Checks Quaternion by what it does to vectors and by the angle between rotations, with angles in
 * degrees. Euler conversions are tested first, in both directions, and the later tests use
 * Quaternion::Euler as the reference for axis-angle, look, interpolation and stepping results. A
 * change to the Euler order or sign convention therefore shows up in many tests at once. Since q
 * and -q are the same rotation, cases that may return either sign are compared through
 * Quaternion::Angle and not by components.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/quaternion.h"
#include "platform/system/exceptions.h"

namespace Engine {
namespace {

// In degrees, for angles read back from a quaternion.
constexpr float kAngleTolerance = 1e-3F;

// Compares each component separately with an absolute tolerance, so the default suits vectors of
// about unit size.
void ExpectVectorNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5F) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(QuaternionEuler, IdentityReadsExactlyZero) {
  const Vector3 fromIdentity = Quaternion::identity().eulerAngles();
  EXPECT_EQ(fromIdentity.x, 0.0F);
  EXPECT_EQ(fromIdentity.y, 0.0F);
  EXPECT_EQ(fromIdentity.z, 0.0F);
  // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign bit needs its own check.
  EXPECT_FALSE(std::signbit(fromIdentity.z));
  const Vector3 fromZero = Quaternion::Euler(0, 0, 0).eulerAngles();
  EXPECT_EQ(fromZero.x, 0.0F);
  EXPECT_EQ(fromZero.y, 0.0F);
  EXPECT_EQ(fromZero.z, 0.0F);
}

TEST(QuaternionEuler, RoundTripsNormalisedIntoZeroTo360) {
  struct Case {
    Vector3 in;
    Vector3 expected;
  };
  // Each x is within 90 degrees of level, short of straight up or down, so exactly one triple in
  // [0, 360) describes each rotation and it can be compared by angle. Negative inputs come back
  // with 360 added (-30 as 330), and 400 comes back as 40.
  const Case cases[] = {
      {{0, 90, 0}, {0, 90, 0}},       {{0, 180, 0}, {0, 180, 0}},     {{0, 270, 0}, {0, 270, 0}},
      {{0, -90, 0}, {0, 270, 0}},     {{0, 0, 180}, {0, 0, 180}},     {{0, 0, -45}, {0, 0, 315}},
      {{30, 45, 60}, {30, 45, 60}},   {{-30, 0, 0}, {330, 0, 0}},     {{10, -20, -30}, {10, 340, 330}},
      {{45, 400, 0}, {45, 40, 0}},    {{0, 360, 0}, {0, 0, 0}},       {{80, 10, 350}, {80, 10, 350}},
      {{-89, 179, 1}, {271, 179, 1}}, {{0, 0, 90}, {0, 0, 90}},
  };
  for (const auto& c : cases) {
    const Vector3 read = Quaternion::Euler(c.in).eulerAngles();
    // The trace adds the input and all three angles read to any failure in the axis loop below.
    SCOPED_TRACE(testing::Message() << "Euler(" << c.in.x << ", " << c.in.y << ", " << c.in.z << ") read "
                                    << read.x << ", " << read.y << ", " << read.z);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GE(read[axis], 0.0F);
      EXPECT_LT(read[axis], 360.0F);
      // 359.9999 and 0 are the same angle; compare on the circle.
      float diff = std::fabs(read[axis] - c.expected[axis]);
      // For a reading of 359.9999 against 0 the plain difference is 359.9999, and the way round
      // the circle is 0.0001, which passes.
      diff = std::fmin(diff, 360.0F - diff);
      EXPECT_LT(diff, kAngleTolerance);
    }
  }
}

TEST(QuaternionEuler, AmbiguousAnglesReadBackAsTheSameRotation) {
  // These triples have more than one valid reading. With x at 90 or 270, y and z turn about the
  // same line, so only their combination is fixed. With x past 90 another triple fits: (135, 200,
  // 300) is the same rotation as (45, 20, 120).
  const Vector3 inputs[] = {{180, 0, 0}, {90, 0, 0}, {90, 30, 0}, {-90, 20, 40}, {270, 10, 20}, {135, 200, 300}};
  for (const Vector3& in : inputs) {
    const Quaternion q = Quaternion::Euler(in);
    const Vector3 read = q.eulerAngles();
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GE(read[axis], 0.0F);
      EXPECT_LT(read[axis], 360.0F);
    }
    // The angles may differ from the input, so they are turned back into a rotation and the two
    // rotations are compared.
    const Quaternion again = Quaternion::Euler(read);
    EXPECT_LT(Quaternion::Angle(q, again), 0.01F) << in.x << "," << in.y << "," << in.z;
  }
}

TEST(QuaternionEuler, AppliesZThenXThenY) {
  // Rotating forward by x=90 (down), then by y=90, stays down; the other order would give right.
  ExpectVectorNear(Quaternion::Euler(90, 90, 0) * Vector3::forward(), Vector3::down());
  // Up turned by z=90 is left; y=90 then takes left to forward.
  ExpectVectorNear(Quaternion::Euler(0, 90, 90) * Vector3::up(), Vector3::forward());
  // The rightmost factor acts first, so z, x, y order is written as y * x * z.
  const Quaternion composed = Quaternion::Euler(0, 30, 0) * Quaternion::Euler(40, 0, 0) * Quaternion::Euler(0, 0, 50);
  EXPECT_TRUE(composed == Quaternion::Euler(40, 30, 50));
}

TEST(QuaternionRotate, TurnsVectorsTheEngineWay) {
  struct Case {
    Quaternion q;
    Vector3 in, out;
  };
  // These rows fix the sign convention: a positive y turn takes forward to right, a positive x
  // turn takes forward to down, and a positive z turn takes right to up.
  const Case cases[] = {
      {Quaternion::Euler(0, 90, 0), Vector3::forward(), Vector3::right()},
      {Quaternion::Euler(90, 0, 0), Vector3::forward(), Vector3::down()},
      {Quaternion::Euler(0, 0, 90), Vector3::right(), Vector3::up()},
      {Quaternion::AngleAxis(180, Vector3::up()), {1, 2, 3}, {-1, 2, -3}},
      {Quaternion::identity(), {1, 2, 3}, {1, 2, 3}},
  };
  for (const auto& c : cases) ExpectVectorNear(c.q * c.in, c.out);
  // The product rotates by the right operand first.
  const Quaternion a = Quaternion::Euler(0, 90, 0);
  // The two orders give different answers here: b then a sends forward to down and leaves it
  // there, while a then b would end at right.
  const Quaternion b = Quaternion::Euler(90, 0, 0);
  ExpectVectorNear((a * b) * Vector3::forward(), a * (b * Vector3::forward()));
}

TEST(QuaternionConstruct, AngleAxisLookAndFromTo) {
  EXPECT_TRUE(Quaternion::AngleAxis(90, Vector3::up()) == Quaternion::Euler(0, 90, 0));
  EXPECT_TRUE(Quaternion::AngleAxis(90, {0, 5, 0}) == Quaternion::Euler(0, 90, 0));  // axis normalised
  // A zero axis has no direction to normalise, so the result is no rotation instead of NaN.
  EXPECT_TRUE(Quaternion::AngleAxis(90, Vector3::zero()) == Quaternion::identity());
  EXPECT_TRUE(Quaternion::LookRotation(Vector3::forward()) == Quaternion::identity());
  EXPECT_TRUE(Quaternion::LookRotation(Vector3::right()) == Quaternion::Euler(0, 90, 0));
  EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero()) == Quaternion::identity());
  const Quaternion look = Quaternion::LookRotation({1, 1, 1}, Vector3::up());
  ExpectVectorNear(look * Vector3::forward(), Vector3(1, 1, 1).normalized());
  // Up is only a hint: it is not perpendicular to (1, 1, 1), so it cannot be met exactly. The test
  // asks only that the result is not upside down.
  EXPECT_GT((look * Vector3::up()).y, 0.0F);
  // Forward parallel to up still looks the right way.
  ExpectVectorNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());

  // The rows cover perpendicular, opposite and parallel directions, some of unequal length. For
  // opposite vectors the cross product is zero and gives no axis, and any perpendicular axis will
  // do, so only the place where the vector lands is checked.
  const Vector3 pairs[][2] = {{Vector3::forward(), Vector3::right()},
                              {{1, 2, 3}, {-3, 0, 1}},
                              {Vector3::up(), Vector3::down()},
                              {Vector3::right(), Vector3::left()},
                              {Vector3::forward(), {0, 0, 2}}};
  for (const auto& p : pairs) {
    ExpectVectorNear(Quaternion::FromToRotation(p[0], p[1]) * p[0].normalized(), p[1].normalized());
  }
}

TEST(QuaternionOps, InverseAngleDotNormalize) {
  const Quaternion q = Quaternion::Euler(20, 50, 80);
  EXPECT_TRUE(q * Quaternion::Inverse(q) == Quaternion::identity());
  ExpectVectorNear(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), {1, 2, 3});
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0F, 1e-3F);
  // Exact zero is a strict demand: through 2 * acos(dot), a dot just one float step below 1 would
  // already read as about 0.04 degrees.
  EXPECT_EQ(Quaternion::Angle(q, q), 0.0F);
  EXPECT_NEAR(Quaternion::Dot(q, q), 1.0F, 1e-6F);
  const Quaternion n = Quaternion::Normalize({0, 0, 0, 2});
  EXPECT_TRUE(n == Quaternion::identity());
  // A zero quaternion has no length to divide by and becomes identity.
  EXPECT_TRUE(Quaternion::Normalize({0, 0, 0, 0}) == Quaternion::identity());
  // The length is 2, so each component becomes 0.5. This is the in-place member, unlike the static
  // Normalize above.
  Quaternion m(1, 1, 1, 1);
  m.Normalize();
  EXPECT_FLOAT_EQ(m.w, 0.5F);
  EXPECT_EQ(Quaternion().w, 0.0F);  // default is all zeros; identity() is the no-rotation value
  EXPECT_THROW(q[4], System::IndexOutOfRangeException);
}

TEST(QuaternionInterpolate, SlerpLerpRotateTowardsTakeTheShortArc) {
  const Quaternion from = Quaternion::identity();
  const Quaternion to = Quaternion::Euler(0, 90, 0);
  // Its dot product with identity is negative, so an interpolation that did not flip the sign
  // would take the 270 degree way round, and its midpoint would be 135 degrees in the opposite
  // direction instead of 45.
  const Quaternion negatedTo(-to.x, -to.y, -to.z, -to.w);  // the same rotation, other hemisphere
  const Quaternion half = Quaternion::Euler(0, 45, 0);
  EXPECT_TRUE(Quaternion::Slerp(from, to, 0.5F) == half);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(from, negatedTo, 0.5F), half), 0.0F, 0.01F);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(from, negatedTo, 0.5F), half), 0.0F, 0.01F);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(from, to, 2.0F), to), 0.0F, 0.01F);   // t clamped
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Lerp(from, to, -1.0F), from), 0.0F, 0.01F);  // t clamped
  // Without the clamp, t = 2 carries on along the same arc: twice 90 degrees is 180.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::SlerpUnclamped(from, to, 2.0F), Quaternion::Euler(0, 180, 0)), 0.0F,
              0.01F);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(from, to, 0.25F), Quaternion::Euler(0, 22.5F, 0)), 0.0F, 0.01F);
  EXPECT_NEAR(Quaternion::Angle(from, Quaternion::RotateTowards(from, to, 30)), 30.0F, 0.01F);
  // A step of 200 degrees is more than the 90 that remain, so the turn stops at the target.
  EXPECT_TRUE(Quaternion::RotateTowards(from, to, 200) == to);
}

}  // namespace
}  // namespace Engine
