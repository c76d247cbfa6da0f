/*
 * Checks the shapes and matrices used for spatial queries: rectangles, boxes, planes, rays and 4x4
 * transforms. Much of it is about borders, which differ by type: rectangles leave out their
 * maximum edges, while boxes include their faces. Other tests set one edge or corner and verify
 * that the opposite one stays put. Expected values are small enough to work out by hand, with a
 * tolerance where rotation or inversion brings in float error.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/bounds.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/plane.h"
#include "platform/math/ray.h"
#include "platform/math/rect.h"
#include "platform/system/exceptions.h"

namespace Engine {
namespace {

void ExpectVectorNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5F) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Leaving out the maximum edges means that a point on the border between two adjoining rectangles
// belongs to one of them only.
TEST(RectContains, IncludesMinimumEdgesExcludesMaximumEdges) {
  const Rect r(1, 2, 3, 4);  // x 1..4, y 2..6
  struct Case {
    Vector2 p;
    bool inside;
  };
  const Case cases[] = {
      {{1, 2}, true},  {{2, 3}, true},     {{3.999F, 5.999F}, true}, {{4, 3}, false},
      {{2, 6}, false}, {{0.999F, 3}, false}, {{2, 1.999F}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(r.Contains(c.p), c.inside) << c.p.x << "," << c.p.y;
  // The x range runs from 4 down to 1, so no x is both at least 4 and below 1. Passing true
  // accepts the reversed range and finds the point inside.
  const Rect inverted(4, 6, -3, -4);
  EXPECT_FALSE(inverted.Contains(Vector3(2, 3, 0)));
  EXPECT_TRUE(inverted.Contains(Vector3(2, 3, 0), true));
}

TEST(RectOverlaps, IsStrictAndCanNormaliseInverseRects) {
  const Rect a(0, 0, 2, 2);
  EXPECT_TRUE(a.Overlaps(Rect(1, 1, 2, 2)));
  EXPECT_FALSE(a.Overlaps(Rect(2, 0, 2, 2)));  // touching edges
  EXPECT_FALSE(a.Overlaps(Rect(0, 3, 1, 1)));
  const Rect inverse(3, 3, -2, -2);  // covers 1..3
  // Its minimum x is 3 and its maximum 1, so it seems to start beyond the right edge of a at 2
  // until the edges are swapped.
  EXPECT_FALSE(a.Overlaps(inverse));
  EXPECT_TRUE(a.Overlaps(inverse, true));
}

TEST(RectAccessors, EdgeSettersKeepTheOppositeEdge) {
  Rect r = Rect::MinMaxRect(1, 2, 5, 10);
  EXPECT_EQ(r, Rect(1, 2, 4, 8));
  EXPECT_EQ(r.center(), Vector2(3, 6));
  EXPECT_EQ(r.max(), Vector2(5, 10));
  // Moving the left edge from 1 to 0 changes the width from 4 to 5, because the right edge stays
  // at 5. Setting the maximum y to 4 likewise shrinks the height from 8 to 2.
  r.SetXMin(0);
  EXPECT_EQ(r.xMax(), 5.0F);
  EXPECT_EQ(r.width, 5.0F);
  r.SetYMax(4);
  EXPECT_EQ(r.yMin(), 2.0F);
  EXPECT_EQ(r.height, 2.0F);
  r.SetCenter({10, 10});
  EXPECT_EQ(r.size(), Vector2(5, 2));
  // The setter moves the rectangle and keeps its size, so the corner is 10 - 5/2 = 7.5 and 10 -
  // 2/2 = 9.
  EXPECT_EQ(r.position(), Vector2(7.5F, 9));
  const RectOffset offset(1, 2, 3, 4);
  EXPECT_EQ(offset.horizontal(), 3);
  EXPECT_EQ(offset.vertical(), 7);
  // Add grows outward: the position moves back by 1 and 3, and the size gains the sums 3 and 7.
  // Remove undoes exactly that.
  EXPECT_EQ(offset.Add(Rect(10, 10, 10, 10)), Rect(9, 7, 13, 17));
  EXPECT_EQ(offset.Remove(offset.Add(Rect(10, 10, 10, 10))), Rect(10, 10, 10, 10));
}

TEST(BoundsShape, CornerSettersKeepTheOtherCorner) {
  Bounds b({0, 0, 0}, {2, 4, 6});
  EXPECT_EQ(b.extents(), Vector3(1, 2, 3));
  EXPECT_EQ(b.min(), Vector3(-1, -2, -3));
  // The maximum x stays at 1 while the minimum goes to -3, so the centre has to shift to -1 as
  // well.
  b.SetMin({-3, -2, -3});
  EXPECT_EQ(b.max(), Vector3(1, 2, 3));
  EXPECT_EQ(b.center(), Vector3(-1, 0, 0));
  b.SetMax({5, 2, 3});
  EXPECT_EQ(b.min(), Vector3(-3, -2, -3));
  // The amount is added to the whole size, not to each side: x goes from 8 to 10 and each face
  // moves by 1.
  b.Expand(2);
  EXPECT_EQ(b.size(), Vector3(10, 6, 8));
}

TEST(BoundsContains, IsInclusiveAndEncapsulateIsTheUnion) {
  Bounds b({0, 0, 0}, {2, 2, 2});
  EXPECT_TRUE(b.Contains({1, 1, 1}));
  EXPECT_TRUE(b.Contains({-1, 0, 0.5F}));
  EXPECT_FALSE(b.Contains({1.001F, 0, 0}));
  b.Encapsulate(Vector3(3, 0, 0));
  EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
  EXPECT_EQ(b.max(), Vector3(3, 1, 1));
  // The added box reaches from 9.5 to 10.5 in y and lies within the existing range in x and z, so
  // just the top moves.
  b.Encapsulate(Bounds({0, 10, 0}, {1, 1, 1}));
  EXPECT_EQ(b.max(), Vector3(3, 10.5F, 1));
  EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
}

TEST(BoundsQueries, IntersectsClosestPointAndRay) {
  const Bounds b({0, 0, 0}, {2, 2, 2});
  // Touching counts as intersecting here, unlike the strict overlap test of Rect.
  EXPECT_TRUE(b.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching faces
  EXPECT_FALSE(b.Intersects(Bounds({2.1F, 0, 0}, {2, 2, 2})));
  // Each coordinate is clamped to the box on its own, so a point already inside comes back
  // unchanged.
  EXPECT_EQ(b.ClosestPoint({5, 0.5F, -7}), Vector3(1, 0.5F, -1));
  EXPECT_EQ(b.ClosestPoint({0.2F, 0.3F, 0.4F}), Vector3(0.2F, 0.3F, 0.4F));
  float distance = -1;
  EXPECT_TRUE(b.IntersectRay(Ray({-5, 0, 0}, {1, 0, 0}), distance));
  // The ray starts at x = -5 and meets the face at x = -1 after 4 units. A ray that starts inside
  // the box, as below, reports 0.
  EXPECT_FLOAT_EQ(distance, 4.0F);
  EXPECT_FALSE(b.IntersectRay(Ray({-5, 3, 0}, {1, 0, 0})));
  EXPECT_FALSE(b.IntersectRay(Ray({5, 0, 0}, {1, 0, 0})));  // box behind the ray
  EXPECT_TRUE(b.IntersectRay(Ray({0, 0, 0}, {0, 1, 0}), distance));
  EXPECT_EQ(distance, 0.0F);
}

TEST(PlaneRaycast, HitsOnlyInFrontAndNeverWhenParallel) {
  const Plane ground(Vector3(0, 2, 0), Vector3(0, 1, 0));  // y = 1, normal normalised
  EXPECT_EQ(ground.normal(), Vector3::up());
  // The distance is the negated dot product of normal and point, here -1 for y = 1. A point at y =
  // 4 is then 4 - 1 = 3 above the plane.
  EXPECT_FLOAT_EQ(ground.distance(), -1.0F);
  EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({5, 4, 5}), 3.0F);
  EXPECT_TRUE(ground.GetSide({0, 2, 0}));
  EXPECT_FALSE(ground.GetSide({0, 0, 0}));
  float enter = -1;
  EXPECT_TRUE(ground.Raycast(Ray({0, 5, 0}, {0, -2, 0}), enter));
  // The ray normalises its direction, so the result is a length of 4 units and not 2 steps of
  // (0,-2,0).
  EXPECT_FLOAT_EQ(enter, 4.0F);
  EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {0, 1, 0}), enter));  // plane behind
  // The out value is written on a miss too: negative when the plane lies behind, 0 when parallel.
  // Callers must look at the returned bool before using it.
  EXPECT_LT(enter, 0.0F);
  EXPECT_FALSE(ground.Raycast(Ray({0, 5, 0}, {1, 0, 0}), enter));  // parallel
  EXPECT_EQ(enter, 0.0F);
  // The order of the points decides which way the normal faces; swapping the last two would turn
  // it down.
  const Plane threePoints({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
  EXPECT_EQ(threePoints.normal(), Vector3::up());
}

TEST(RayPoints, DirectionIsNormalised) {
  const Ray ray({1, 0, 0}, {0, 0, 10});
  EXPECT_EQ(ray.direction(), Vector3::forward());
  EXPECT_EQ(ray.GetPoint(3), Vector3(1, 0, 3));
  const Ray2D ray2({0, 1}, {3, 4});
  // The direction (3,4) has length 5 and becomes (0.6, 0.8), so 5 units from (0,1) lead to (3,5).
  EXPECT_EQ(ray2.GetPoint(5), Vector2(3, 5));
}

TEST(Matrix, ColumnMajorLayoutAndAccess) {
  Matrix4x4 m = Matrix4x4::identity();
  m.m03 = 7;  // row 0, column 3
  // Elements are numbered down the columns, so the index is column * 4 + row = 3 * 4 + 0 = 12.
  EXPECT_EQ(m[12], 7.0F);
  EXPECT_EQ(m(0, 3), 7.0F);
  EXPECT_EQ(m.GetColumn(3), Vector4(7, 0, 0, 1));
  EXPECT_EQ(m.GetRow(0), Vector4(1, 0, 0, 7));
  m.SetRow(1, {1, 2, 3, 4});
  EXPECT_EQ(m.m12, 3.0F);
  // This also overwrites m12, which the row setter had filled, so m12 has to be checked before
  // this line.
  m.SetColumn(2, {9, 8, 7, 6});
  EXPECT_EQ(m.m32, 6.0F);
  EXPECT_THROW(m[16], System::IndexOutOfRangeException);
  EXPECT_THROW(m.GetColumn(4), System::IndexOutOfRangeException);
  EXPECT_THROW(m(0, -1), System::IndexOutOfRangeException);
}

TEST(Matrix, TrsTransformsPointsAndVectors) {
  const Quaternion rotation = Quaternion::Euler(0, 90, 0);
  const Matrix4x4 trs = Matrix4x4::TRS({1, 2, 3}, rotation, {2, 2, 2});
  ExpectVectorNear(trs.MultiplyPoint3x4({0, 0, 1}), Vector3(3, 2, 3));  // forward*2 -> right*2, then move
  ExpectVectorNear(trs.MultiplyPoint({0, 0, 1}), Vector3(3, 2, 3));
  ExpectVectorNear(trs.MultiplyVector({0, 0, 1}), Vector3(2, 0, 0));  // no translation
  EXPECT_EQ(trs.GetPosition(), Vector3(1, 2, 3));
  ExpectVectorNear(trs.lossyScale(), Vector3(2, 2, 2));
  EXPECT_LT(Quaternion::Angle(trs.rotation(), rotation), 0.01F);
  // The rightmost factor acts first: scale, then rotate, then move. Another order would scale or
  // turn the translation too.
  const Matrix4x4 composed = Matrix4x4::Translate({1, 2, 3}) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale({2, 2, 2});
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(composed[i], trs[i], 1e-6F);
  // The fourth component 1 makes the translation apply and comes through unchanged.
  const Vector4 p = trs * Vector4(0, 0, 1, 1);
  EXPECT_NEAR(p.x, 3.0F, 1e-5F);
  EXPECT_FLOAT_EQ(p.w, 1.0F);
}

TEST(Matrix, InverseTransposeDeterminant) {
  const Matrix4x4 trs = Matrix4x4::TRS({1, -2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 4});
  const Matrix4x4 product = trs * trs.inverse();
  const Matrix4x4 identity = Matrix4x4::identity();
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(product[i], identity[i], 1e-5F);
  // The determinant is the product of the scales, 1 * 2 * 4 = 8, since rotation contributes 1 and
  // translation nothing.
  EXPECT_NEAR(trs.determinant(), 8.0F, 1e-4F);
  // A matrix without an inverse gives zero instead of an exception, so a caller that needs to know
  // must compare the result.
  EXPECT_EQ(Matrix4x4::Scale({0, 1, 1}).inverse(), Matrix4x4::zero());  // singular
  const Matrix4x4 t = trs.transpose();
  EXPECT_EQ(t.m01, trs.m10);
  EXPECT_EQ(t.m32, trs.m23);
  EXPECT_TRUE(identity.isIdentity());
  // Perspective divide: the projected point's depth lands in [-1, 1].
  const Matrix4x4 projection = Matrix4x4::Perspective(60, 1.5F, 1, 101);
  // The view looks along negative z, so the near plane at distance 1 is z = -1 and maps to -1, and
  // the far plane at z = -101 maps to 1.
  EXPECT_NEAR(projection.MultiplyPoint({0, 0, -1}).z, -1.0F, 1e-5F);
  EXPECT_NEAR(projection.MultiplyPoint({0, 0, -101}).z, 1.0F, 1e-4F);
  const Matrix4x4 ortho = Matrix4x4::Ortho(-2, 2, -1, 1, 0, 10);
  // The right, top and far corner of the box maps to the (1, 1, 1) corner of clip space.
  ExpectVectorNear(ortho.MultiplyPoint({2, 1, -10}), Vector3(1, 1, 1));
}

}  // namespace
}  // namespace Engine
