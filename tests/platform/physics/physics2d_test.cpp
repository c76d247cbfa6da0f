// 2D world: dynamic bodies, shapes, colliders that follow their objects, and the 2D queries (which do report a
// collider containing their start).
#include <gtest/gtest.h>

#include "physics_test_support.h"
#include "platform/physics/physics2d.h"

namespace physics_test {
namespace {

using namespace Engine;

TEST_F(PhysicsTest, DynamicBody2DFallsAndLandsOnAStaticBox) {
  Box2D("Floor", {0, -1}, Kind::Static, false, {10, 1});
  GameObject* crate = Box2D("Crate", {0, 2}, Kind::Dynamic, false, {1, 1}, 1.0F);
  // 128 steps of 1/64 s are two seconds, enough to fall and settle. The floor's top is at y =
  // -0.5, so a crate of half height 0.5 comes to rest with its centre at 0.
  Step(128);
  EXPECT_NEAR(crate->transform()->position().y, 0.0F, 0.03F);
  EXPECT_EQ(LogOf("Crate").front(), "Crate:CollisionEnter2D:Floor");
  EXPECT_EQ(LogOf("Crate").back(), "Crate:CollisionStay2D:Floor");
}

TEST_F(PhysicsTest, LinecastFromInsideAnAreaHitsItAtTheStart) {
  Box2D("Forbidden", {0, 0}, Kind::Static, false, {2, 2});
  Box2D("Other", {5, 0}, Kind::Static, true, {1, 1});
  // There is no surface to measure when the start is inside, so the hit has distance 0, the start
  // itself as its point, and a normal against the direction of travel: going towards +x gives (-1,
  // 0).
  const RaycastHit2D inside = Physics2D::Linecast({0.5F, 0}, {3, 0});
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside.collider()->gameObject()->name(), "Forbidden");
  EXPECT_EQ(inside.distance, 0.0F);
  EXPECT_EQ(inside.point, (Vector2{0.5F, 0}));
  EXPECT_EQ(inside.normal, (Vector2{-1, 0}));

  const RaycastHit2D outside = Physics2D::Linecast({-3, 0}, {0, 0});
  ASSERT_TRUE(outside);
  // From x = -3 to the left face at x = -1.
  EXPECT_NEAR(outside.distance, 2.0F, 1e-4F);
  EXPECT_NEAR(outside.normal.x, -1.0F, 1e-4F);

  const RaycastHit2D trigger = Physics2D::Raycast({3, 0}, {1, 0});
  ASSERT_TRUE(trigger);  // triggers are hit
  EXPECT_EQ(trigger.collider()->gameObject()->name(), "Other");

  // The segment ends at x = 4, short of the other box's left face at 4.5.
  EXPECT_FALSE(Physics2D::Linecast({3, 0}, {4, 0}));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, Vector2{}));  // inside, but no direction
  EXPECT_FALSE(Physics2D::Linecast({0, 0}, {0, 0}));
  // A length of 0.5 only reaches x = -2.5, well before the face at -1. The next call has the
  // length but a mask for layer 8, where neither box was put.
  EXPECT_FALSE(Physics2D::Raycast({-3, 0}, {1, 0}, 0.5F));
  EXPECT_FALSE(Physics2D::Raycast({-3, 0}, {1, 0}, Physics2D::Infinity, 1 << 8));
}

TEST_F(PhysicsTest, ColliderOnAChildFollowsItsWorldPosition) {
  GameObject* canvas = GameObject::Create("Canvas");
  GameObject* item = Box2D("Item", {0, 0}, Kind::Static, true, {1, 1});
  item->transform()->SetParent(canvas->transform(), false);
  item->transform()->SetLocalPosition({1, 0, 0});
  Step();
  canvas->transform()->SetPosition({100, 50, 0});
  // No step runs after the canvas moves, so the query itself has to pick up the new transform. The
  // world position is (100 + 1, 50 + 0), and the old place must be empty.
  EXPECT_EQ(Physics2D::OverlapPoint({101, 50}), item->GetComponent<Collider2D>());
  EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), nullptr);
  const Bounds b = item->GetComponent<Collider2D>()->bounds();
  EXPECT_NEAR(b.center().x, 101.0F, 1e-4F);
  EXPECT_EQ(b.size().z, 0.0F);
}

TEST_F(PhysicsTest, PolygonAndEdgeShapes) {
  // An L shape: the notch is outside even though it is inside the convex hull.
  GameObject* l = GameObject::Create("L");
  l->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  GameObject* edge = GameObject::Create("Edge");
  edge->transform()->SetPosition({0, -3, 0});
  edge->AddComponent<EdgeCollider2D>()->SetPoints({{-1, 0}, {1, 0}, {3, 1}});
  GameObject* degenerate = GameObject::Create("Degenerate");
  // Two points enclose no area, so this polygon must not be hit, even by a circle placed at the
  // middle of its line.
  degenerate->AddComponent<PolygonCollider2D>()->SetPoints({{5, 5}, {6, 6}});
  Step();
  EXPECT_NE(Physics2D::OverlapPoint({0.5F, 1.5F}), nullptr);
  EXPECT_NE(Physics2D::OverlapPoint({1.5F, 0.5F}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({1.5F, 1.5F}), nullptr);
  // The edge's first segment lies at y = -3 after the object's offset, two units below the start.
  // The L begins at y = 0, above the ray.
  const RaycastHit2D down = Physics2D::Raycast({0, -1}, {0, -1});
  ASSERT_TRUE(down);
  EXPECT_EQ(down.collider()->gameObject()->name(), "Edge");
  EXPECT_NEAR(down.distance, 2.0F, 1e-4F);
  EXPECT_EQ(Physics2D::OverlapCircle({5.5F, 5.5F}, 0.1F), nullptr);
  // The circle's centre is outside the L, but its left side reaches x = 1.95, past the face at x =
  // 2.
  EXPECT_NE(Physics2D::OverlapCircle({2.2F, 0.5F}, 0.25F), nullptr);
}

TEST_F(PhysicsTest, KinematicMovePosition2DSweepsToTheTarget) {
  GameObject* arrow = Box2D("Arrow", {0, 0}, Kind::Kinematic);
  auto* rb = arrow->GetComponent<Rigidbody2D>();
  Step();
  rb->MovePosition({1, 0.5F});
  Step();
  EXPECT_NEAR(arrow->transform()->position().x, 1.0F, 1e-5F);
  EXPECT_NEAR(rb->position().y, 0.5F, 1e-5F);
  // The move is used up by the one step and leaves no velocity behind, so the arrow does not coast
  // on.
  EXPECT_EQ(rb->velocity(), Vector2{});
}

}  // namespace
}  // namespace physics_test
