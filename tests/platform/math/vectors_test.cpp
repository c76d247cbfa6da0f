/*
 * Checks the float vectors of two, three and four components and their integer counterparts:
 * equality, arithmetic, geometry, damping, conversions and indexing. Equality comes first because
 * it is approximate and the other tests lean on it: EXPECT_EQ on two whole float vectors accepts a
 * small distance between them. Where a result must be exact, or is so small that it would count as
 * zero, the tests compare single components instead.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"
#include "platform/math/vector_int.h"
#include "platform/system/exceptions.h"

namespace Engine {
namespace {

TEST(VectorEquality, IsApproximateWithinOneHundredThousandth) {
  struct Case {
    Vector3 a, b;
    bool equal;
  };
  // The length of the difference decides, not each component. In the last row both components
  // differ by only 8e-6, under the limit, yet together they are 1.13e-5 apart and the vectors are
  // unequal.
  const Case cases[] = {
      {{1, 2, 3}, {1, 2, 3}, true},
      {{1, 2, 3}, {1.000009F, 2, 3}, true},    // difference shorter than 1e-5
      {{1, 2, 3}, {1.00002F, 2, 3}, false},    // longer than 1e-5
      {{0, 0, 0}, {6e-6F, 6e-6F, 0}, true},    // |d| = 8.5e-6
      {{0, 0, 0}, {8e-6F, 8e-6F, 0}, false},   // |d| = 1.13e-5
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << c.b.x << "," << c.b.y;
    // The two operators must stay exact opposites, also close to the tolerance.
    EXPECT_EQ(c.a != c.b, !c.equal);
  }
  EXPECT_TRUE(Vector2(1, 1) == Vector2(1.000005F, 1));
  EXPECT_FALSE(Vector4(0, 0, 0, 1) == Vector4(0, 0, 0, 1.0001F));
}

TEST(VectorNormalize, TinyVectorsBecomeZero) {
  EXPECT_EQ(Vector3(3, 0, 4).normalized(), Vector3(0.6F, 0, 0.8F));
  // The check reads x because this vector already equals zero under the approximate ==, so
  // comparing whole vectors would pass even without normalising.
  const Vector3 tiny(0.000009F, 0, 0);
  EXPECT_EQ(tiny.normalized().x, 0.0F);  // length <= 1e-5 normalises to exactly zero
  // Twice the cut-off is long enough to be scaled up to unit length.
  EXPECT_FLOAT_EQ(Vector3(0.00002F, 0, 0).normalized().x, 1.0F);
  EXPECT_EQ(Vector2(0.000001F, 0).normalized().x, 0.0F);
  Vector2 v(0, -5);
  v.Normalize();
  EXPECT_FLOAT_EQ(v.y, -1.0F);
}

TEST(VectorOps, ArithmeticAndProducts) {
  const Vector3 a(1, 2, 3);
  const Vector3 b(4, -5, 6);
  EXPECT_FLOAT_EQ(Vector3::Dot(a, b), 4 - 10 + 18);
  const Vector3 c = Vector3::Cross(Vector3::right(), Vector3::up());
  EXPECT_EQ(c, Vector3::forward());  // x cross y is z
  EXPECT_EQ(a + b, Vector3(5, -3, 9));
  EXPECT_EQ(a - b, Vector3(-3, 7, -3));
  EXPECT_EQ(-a, Vector3(-1, -2, -3));
  EXPECT_EQ(a * 2.0F, Vector3(2, 4, 6));
  EXPECT_EQ(2.0F * a, Vector3(2, 4, 6));
  EXPECT_EQ(a / 2.0F, Vector3(0.5F, 1, 1.5F));
  EXPECT_EQ(Vector3::Scale(a, b), Vector3(4, -10, 18));
  // Min and Max work per component, so the result can mix both inputs: x comes from a, y from b.
  EXPECT_EQ(Vector3::Min(a, b), Vector3(1, -5, 3));
  EXPECT_EQ(Vector3::Max(a, b), Vector3(4, 2, 6));
  // The square root of 4 + 9 + 36 is 7.
  EXPECT_FLOAT_EQ(Vector3::Distance({0, 0, 0}, {2, 3, 6}), 7.0F);
  EXPECT_FLOAT_EQ(Vector3(2, 3, 6).sqrMagnitude(), 49.0F);
  // The product of two vectors is per component; it is not the dot product, which would be 23.
  EXPECT_EQ(Vector2(2, 3) * Vector2(4, 5), Vector2(8, 15));
}

TEST(VectorOps, LerpClampsButUnclampedExtrapolates) {
  const Vector3 a(0, 0, 0);
  const Vector3 b(10, 20, -10);
  EXPECT_EQ(Vector3::Lerp(a, b, 0.25F), Vector3(2.5F, 5, -2.5F));
  EXPECT_EQ(Vector3::Lerp(a, b, 2.0F), b);
  EXPECT_EQ(Vector3::Lerp(a, b, -1.0F), a);
  EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2.0F), Vector3(20, 40, -20));
  EXPECT_EQ(Vector2::Lerp({0, 0}, {4, 4}, 1.5F), Vector2(4, 4));
}

TEST(VectorOps, MoveTowardsStopsAtTarget) {
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), Vector3(3, 0, 0));
  EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 30), Vector3(10, 0, 0));
  // With no distance left there is no direction to move in; dividing by the zero length would give
  // NaN, so the target must be returned.
  EXPECT_EQ(Vector3::MoveTowards({5, 5, 5}, {5, 5, 5}, 1), Vector3(5, 5, 5));
  EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0, 4}, 1), Vector2(0, 1));
}

TEST(VectorOps, AnglesAndSignedAngles) {
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::up()), 90.0F);
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::left()), 180.0F);
  // A zero vector has no direction, and its angle to anything is defined as 0.
  EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0F);
  // In 2D, counter-clockwise is positive.
  EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0F);
  EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0F);
  EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0F);
  // The axis sets the sign: the same pair of vectors seen from the opposite axis gives the
  // opposite angle.
  EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::down()), -90.0F);
}

TEST(VectorOps, ClampProjectReflect) {
  EXPECT_EQ(Vector3::ClampMagnitude({0, 10, 0}, 2), Vector3(0, 2, 0));
  EXPECT_EQ(Vector3::ClampMagnitude({0, 1, 0}, 2), Vector3(0, 1, 0));
  // The target direction need not be unit length: the dot product 8 over the squared length 4
  // gives 2, times (0, 2, 0) is (0, 4, 0).
  EXPECT_EQ(Vector3::Project({3, 4, 5}, {0, 2, 0}), Vector3(0, 4, 0));
  // The squared length is zero here, so the division has to be avoided and the result is zero.
  EXPECT_EQ(Vector3::Project({3, 4, 5}, Vector3::zero()), Vector3::zero());
  EXPECT_EQ(Vector3::ProjectOnPlane({3, 4, 5}, Vector3::up()), Vector3(3, 0, 5));
  // The part along the normal is reversed: the dot product is -1, so twice the normal is added and
  // y goes from -1 to 1.
  EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::up()), Vector3(1, 1, 0));
  EXPECT_EQ(Vector2::Reflect({1, -1}, Vector2::up()), Vector2(1, 1));
}

TEST(VectorOps, SmoothDampApproachesWithoutOvershoot) {
  // Starts at zero and is updated by each call; resetting it inside the loop would lose the
  // built-up speed.
  Vector3 velocity;
  Vector3 position(0, 0, 0);
  const Vector3 target(10, 0, 0);
  float previous = 0.0F;
  for (int i = 0; i < 200; ++i) {
    position = Vector3::SmoothDamp(position, target, velocity, 0.3F, 1000.0F, 0.02F);
    // Each step may only move towards the target, so the position neither swings back nor passes
    // 10. The loop lasts 4 seconds, over 13 smoothing times.
    EXPECT_GE(position.x, previous);
    EXPECT_LE(position.x, target.x);
    previous = position.x;
  }
  EXPECT_NEAR(position.x, 10.0F, 1e-3F);
  // The speed limit caps how far one step can go.
  Vector3 v2;
  // The target is 100 away, but at 1 unit per second a step of 0.1 seconds covers about 0.1, well
  // inside the bound.
  const Vector3 step = Vector3::SmoothDamp({0, 0, 0}, {100, 0, 0}, v2, 0.1F, 1.0F, 0.1F);
  EXPECT_LT(step.x, 0.2F);
}

TEST(VectorConversions, DropOrZeroTheMissingComponents) {
  // The = form compiles only while the conversions are implicit, so this test guards that as well
  // as the values.
  const Vector3 fromTwo = Vector2(1, 2);
  EXPECT_EQ(fromTwo.z, 0.0F);
  const Vector2 fromThree = Vector3(1, 2, 3);
  EXPECT_EQ(fromThree, Vector2(1, 2));
  const Vector4 fromThree4 = Vector3(1, 2, 3);
  EXPECT_EQ(fromThree4.w, 0.0F);
  // The fourth component is dropped, not divided by: the result is (1, 2, 3) and not (0.25, 0.5,
  // 0.75).
  const Vector3 fromFour = Vector4(1, 2, 3, 4);
  EXPECT_EQ(fromFour, Vector3(1, 2, 3));
  const Vector2 fromFour2 = Vector4(1, 2, 3, 4);
  EXPECT_EQ(fromFour2, Vector2(1, 2));
}

TEST(VectorIndexer, ReadsWritesAndRejectsBadIndices) {
  Vector3 v(1, 2, 3);
  // Writing through the index must change the named member, which the check of z confirms.
  v[2] = 7;
  EXPECT_EQ(v[0], 1.0F);
  EXPECT_EQ(v.z, 7.0F);
  EXPECT_THROW(v[3], System::IndexOutOfRangeException);
  EXPECT_THROW(v[-1], System::IndexOutOfRangeException);
  // A const vector goes through the read-only indexer, which must check its range too.
  const Vector2 w(4, 5);
  EXPECT_EQ(w[1], 5.0F);
  EXPECT_THROW(w[2], System::IndexOutOfRangeException);
  Vector4 q(1, 2, 3, 4);
  EXPECT_EQ(q[3], 4.0F);
  EXPECT_THROW(q[4], System::IndexOutOfRangeException);
}

TEST(VectorInt, RoundsFloorsAndCeilsWithTheEngineRules) {
  EXPECT_EQ(Vector2Int::RoundToInt({2.5F, -1.5F}), Vector2Int(2, -2));  // halves to even
  // Floor goes down, not towards zero, so -0.5 becomes -1.
  EXPECT_EQ(Vector3Int::FloorToInt({-0.5F, 1.9F, 3}), Vector3Int(-1, 1, 3));
  // NaN becomes INT_MIN, the same rule as in the scalar Mathf functions.
  EXPECT_EQ(Vector3Int::CeilToInt({-0.5F, 1.1F, std::nanf("")}), Vector3Int(0, 2, INT_MIN));
  const Vector3 back = Vector3Int(1, 2, 3);
  EXPECT_EQ(back, Vector3(1, 2, 3));
  EXPECT_EQ(Vector2Int(1, 2) + Vector2Int(3, 4), Vector2Int(4, 6));
}

}  // namespace
}  // namespace Engine
