// 3D queries: closest and all hits with length and layer limits, triggers, starts inside a collider, zero
// directions, line, sphere and overlap tests, and world bounds.
#include <gtest/gtest.h>

#include <cmath>

#include "physics_test_support.h"
#include "platform/physics/debug_draw.h"
#include "platform/physics/physics.h"

namespace physics_test {
namespace {

using namespace Engine;

// Puts four unit boxes in a row on the x axis, with left faces at 1.5, 3.5, 5.5 and 7.5. These
// tests never run a step, so the queries must find colliders that were only just created.
class RayQueries : public PhysicsTest {
protected:
  RayQueries() {
    Box("Near", {2, 0, 0}, Kind::Static);
    Box("Mid", {4, 0, 0}, Kind::Static, true);  // a trigger: queries hit it
    Box("Far", {6, 0, 0}, Kind::Static)->SetLayer(8);
    Box("Hidden", {8, 0, 0}, Kind::Static)->SetLayer(2);  // "Ignore Raycast"
  }
  // Keeps the order of the hits, so comparing names also checks that they are sorted from near to
  // far.
  static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.collider()->gameObject()->name());
    return names;
  }
};

TEST_F(RayQueries, ClosestAndAllHitsHonourLengthAndLayerMask) {
  struct Case {
    Vector3 origin;
    float maxDistance;
    int mask;
    std::vector<std::string> all;
  };
  // The limits are chosen around the faces: 3.0 reaches Near at 1.5 but not Mid at 3.5, and 1.49
  // stops just short of Near. The default mask leaves out Hidden, which only AllLayers brings in.
  const Case cases[] = {
      {{0, 0, 0}, Physics::Infinity, Physics::DefaultRaycastLayers, {"Near", "Mid", "Far"}},
      {{0, 0, 0}, 3.0F, Physics::DefaultRaycastLayers, {"Near"}},
      {{0, 0, 0}, 1.49F, Physics::DefaultRaycastLayers, {}},
      {{0, 0, 0}, Physics::Infinity, 1 << 8, {"Far"}},
      {{0, 0, 0}, Physics::Infinity, Physics::AllLayers, {"Near", "Mid", "Far", "Hidden"}},
      {{2, 0, 0}, Physics::Infinity, Physics::DefaultRaycastLayers, {"Mid", "Far"}},  // starts inside Near
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from x=" << c.origin.x << " max " << c.maxDistance << " mask " << c.mask);
    const auto all = Physics::RaycastAll(c.origin, {1, 0, 0}, c.maxDistance, c.mask);
    EXPECT_EQ(Names(all), c.all);
    RaycastHit hit;
    const bool any = Physics::Raycast(c.origin, {1, 0, 0}, hit, c.maxDistance, c.mask);
    // The single-hit query must agree with the list on whether there is a hit. Stopping on a
    // mismatch also keeps front() from being called on an empty list.
    ASSERT_EQ(any, !c.all.empty());
    if (any) {
      EXPECT_EQ(hit.collider()->gameObject()->name(), c.all.front());
    }
  }
}

TEST_F(RayQueries, HitRecordsPointNormalAndDistance) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0.25F, 0}, {2, 0, 0}, hit));  // the direction need not be unit length
  // The distance is in world units, not in multiples of the direction vector: with a length of 2
  // the latter would give 0.75.
  EXPECT_NEAR(hit.distance, 1.5F, 1e-4F);
  EXPECT_NEAR(hit.point.x, 1.5F, 1e-4F);
  EXPECT_NEAR(hit.point.y, 0.25F, 1e-4F);
  EXPECT_NEAR(hit.normal.x, -1.0F, 1e-4F);
  EXPECT_EQ(hit.transform()->gameObject()->name(), "Near");
  EXPECT_EQ(hit.rigidbody(), nullptr);
}

TEST_F(RayQueries, ZeroDirectionsAndEmptySegmentsHitNothing) {
  RaycastHit hit;
  // The start is inside Near, so a hit here would mean that a ray without direction had been
  // treated as an overlap test.
  EXPECT_FALSE(Physics::Raycast({2, 0, 0}, Vector3{}, hit));
  EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, Vector3{}).empty());
  EXPECT_FALSE(Physics::Linecast({1, 0, 0}, {1, 0, 0}));
  EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.25F, Vector3{}, hit));
}

TEST_F(RayQueries, LinecastStopsAtItsEnd) {
  RaycastHit hit;
  EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {1.4F, 0, 0}));
  ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {5, 0, 0}, hit));
  EXPECT_EQ(hit.collider()->gameObject()->name(), "Near");
  // The line runs backwards from x = 4 and meets Near's right face at 2.5.
  ASSERT_TRUE(Physics::Linecast({4, 0, 0}, {0, 0, 0}, hit));  // starts inside Mid: Near is the hit
  EXPECT_EQ(hit.collider()->gameObject()->name(), "Near");
}

TEST_F(RayQueries, SphereCastAndOverlapSphere) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 0.6F, 0}, 0.25F, {1, 0, 0}, hit));  // the ray alone would pass above
  EXPECT_EQ(hit.collider()->gameObject()->name(), "Near");
  // The sphere's centre passes 0.1 above Near's top edge, so it touches when it is sqrt(0.25² -
  // 0.1²), about 0.23, before the left face. That is a distance of about 1.27, which the tolerance
  // allows for.
  EXPECT_NEAR(hit.distance, 1.25F, 0.05F);
  EXPECT_FALSE(Physics::Raycast({0, 0.6F, 0}, {1, 0, 0}));
  ASSERT_TRUE(Physics::SphereCast({2, 0, 0}, 0.25F, {1, 0, 0}, hit));  // starts inside Near
  EXPECT_EQ(hit.collider()->gameObject()->name(), "Mid");

  auto names = [](const std::vector<Collider*>& found) {
    std::vector<std::string> out;
    for (Collider* c : found) out.push_back(c->gameObject()->name());
    return out;
  };
  // The centre lies 0.5 from the nearest face of both boxes, so a radius of 0.6 finds the two and
  // 0.4 finds none.
  EXPECT_EQ(names(Physics::OverlapSphere({3, 0, 0}, 0.6F)), (std::vector<std::string>{"Near", "Mid"}));
  EXPECT_TRUE(Physics::OverlapSphere({3, 0, 0}, 0.4F).empty());
  EXPECT_TRUE(Physics::CheckSphere({6, 0, 0}, 0.1F));
}

TEST_F(PhysicsTest, QueriesSeeTransformWritesMadeSinceTheStep) {
  GameObject* wall = Box("Wall", {2, 0, 0}, Kind::Static);
  Step();
  // The wall is moved without another step. Its old place on the x axis must be empty at once, and
  // its lower face is now at 5 - 0.5 = 4.5.
  wall->transform()->SetPosition({0, 5, 0});
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, hit));
  EXPECT_NEAR(hit.distance, 4.5F, 1e-4F);
}

TEST_F(PhysicsTest, BoundsFollowRotationScaleAndEnabledState) {
  GameObject* box = Box("Box", {1, 2, 0}, Kind::Static);
  box->transform()->SetEulerAngles({0, 0, 45});
  box->transform()->SetLocalScale({2, 2, 2});
  auto* collider = box->GetComponent<BoxCollider>();
  const Bounds b = collider->bounds();
  EXPECT_NEAR(b.center().x, 1.0F, 1e-5F);
  // Scale 2 gives the unit box a half side of 1, and turning it by 45 degrees about z widens x to
  // cos 45 + sin 45 = sqrt(2). The z extent is not affected by that turn and stays 1.
  EXPECT_NEAR(b.extents().x, std::sqrt(2.0F), 1e-5F);
  EXPECT_NEAR(b.extents().z, 1.0F, 1e-5F);
  GameObject* capsule = GameObject::Create("Capsule");
  auto* c = capsule->AddComponent<CapsuleCollider>();
  c->SetCenter({0, 1, 0});
  // With its default size the capsule is 2 high and 0.5 in radius, so moving the centre up by 1
  // puts its lower end at 0 and its top at 2.
  EXPECT_NEAR(c->bounds().min().y, 0.0F, 1e-5F);
  EXPECT_NEAR(c->bounds().max().y, 2.0F, 1e-5F);
  EXPECT_NEAR(c->bounds().extents().x, 0.5F, 1e-5F);
  collider->SetEnabled(false);
  // A disabled collider reports an empty box instead of its last bounds.
  EXPECT_EQ(collider->bounds().size(), Vector3{});
}

TEST_F(PhysicsTest, DebugOutlinesAreListedOnlyWhileSwitchedOn) {
  Box("Box", {0, 0, 0}, Kind::Static);
  Box2D("Area", {0, 0}, Kind::Static, true);
  EXPECT_TRUE(PhysicsDebugDraw::CollectOutlines().empty());
  PhysicsDebugDraw::SetEnabled(true);
  const auto outlines = PhysicsDebugDraw::CollectOutlines();
  ASSERT_EQ(outlines.size(), 3U);  // a box's two faces, the area's polygon
  EXPECT_EQ(outlines[0].points.size(), 4U);
  // The colours tell solid and trigger colliders apart. The indices rely on 3D outlines being
  // listed before 2D ones.
  EXPECT_EQ(outlines[0].color, Color::green());
  EXPECT_EQ(outlines[2].color, Color::yellow());
  // The switch is static and outlives this test's objects, so it is turned off again for the tests
  // that follow.
  PhysicsDebugDraw::SetEnabled(false);
}

}  // namespace
}  // namespace physics_test
