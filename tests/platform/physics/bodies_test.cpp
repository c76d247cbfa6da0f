// 3D bodies: gravity, teleports, constraints, kinematic moves and flag changes, and the exact repeat of a run.
#include <gtest/gtest.h>

#include <bit>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "physics_test_support.h"
#include "platform/physics/physics.h"
#include "platform/system/exceptions.h"

namespace physics_test {
namespace {

using namespace Engine;

TEST_F(PhysicsTest, DynamicBodyFallsUnderGravityAndAnUnweightedOneStays) {
  GameObject* falling = Box("Falling", {0, 0, 0}, Kind::Dynamic, false, {1, 1, 1}, true);
  GameObject* floating = Box("Floating", {5, 0, 0}, Kind::Dynamic, false, {1, 1, 1}, false);
  // The fixed step is 1/64 second, so 64 steps make one second.
  Step(64);
  // One second of free fall: v = g t, y = g t^2 / 2 (semi-implicit steps land within a step's worth).
  EXPECT_NEAR(falling->GetComponent<Rigidbody>()->velocity().y, -9.81F, 1e-3F);
  // With semi-implicit steps the fall is 9.81 * (64 * 65 / 2) / 64^2, about 4.98, which is 0.08
  // beyond the exact 4.905 and explains the tolerance of 0.1.
  EXPECT_NEAR(falling->transform()->position().y, -4.905F, 0.1F);
  // The extra parentheses are needed: without them the macro would take the commas inside the
  // braces as argument separators.
  EXPECT_EQ(floating->transform()->position(), (Vector3{5, 0, 0}));
}

TEST_F(PhysicsTest, TransformWriteTeleportsADynamicBodyAndKeepsItsVelocity) {
  GameObject* ball = Box("Ball", {0, 0, 0}, Kind::Dynamic);
  auto* rb = ball->GetComponent<Rigidbody>();
  rb->SetVelocity({2, 0, 0});
  Step();
  // Written between steps, so the next step has to take the new position over from the transform
  // before it moves the body.
  ball->transform()->SetPosition({10, 3, 0});
  Step();
  // The step starts from the written 10 and adds one step of the kept velocity, 2 / 64 = 0.03125.
  EXPECT_NEAR(ball->transform()->position().x, 10.0F + 2.0F / 64.0F, 1e-5F);
  EXPECT_NEAR(ball->transform()->position().y, 3.0F, 1e-6F);
  EXPECT_NEAR(rb->velocity().x, 2.0F, 1e-5F);
}

TEST_F(PhysicsTest, ConstraintsKeepTheBodyInThePlaneAndUpright) {
  GameObject* ball = Box("Ball", {0, 0, 0}, Kind::Dynamic, false, {1, 1, 1}, true);
  // The slope leans about both x and z, so landing on it would push the ball along z and tip it
  // over if the constraints did not hold.
  Box("Ramp", {0, -2, 0}, Kind::Static, false, {10, 1, 10})->transform()->SetEulerAngles({20, 0, 30});
  auto* rb = ball->GetComponent<Rigidbody>();
  rb->SetConstraints(RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX |
                     RigidbodyConstraints::FreezeRotationY);
  rb->SetVelocity({1, 0, 4});
  // The frozen component is dropped as soon as the velocity is set, before any step runs.
  EXPECT_EQ(rb->velocity().z, 0.0F);
  Step(64);
  EXPECT_EQ(ball->transform()->position().z, 0.0F);
  // This is the body's own z axis in world space. Turning about z leaves it unchanged, while any
  // tilt about x or y would bring its z component below 1.
  const Vector3 up = ball->transform()->rotation() * Vector3{0, 0, 1};
  EXPECT_NEAR(up.z, 1.0F, 1e-4F);  // only rotation about z
}

TEST_F(PhysicsTest, MovePositionTakesEffectAtTheNextStepAndTheLastRequestWins) {
  GameObject* mover = Box("Mover", {0, 0, 0}, Kind::Kinematic);
  auto* rb = mover->GetComponent<Rigidbody>();
  Step();
  rb->MovePosition({1, 0, 0});
  rb->MovePosition({2, 1, 0});
  // Position and rotation requests are kept separately, so this one does not replace the move
  // above.
  rb->MoveRotation(Quaternion::Euler(0, 0, 90));
  // Nothing may move before the step; the requests are only stored.
  EXPECT_EQ(mover->transform()->position(), (Vector3{0, 0, 0}));
  Step();
  EXPECT_NEAR(mover->transform()->position().x, 2.0F, 1e-6F);
  EXPECT_NEAR(mover->transform()->position().y, 1.0F, 1e-6F);
  EXPECT_NEAR(mover->transform()->eulerAngles().z, 90.0F, 1e-3F);
  // The body and its transform must agree after the step.
  EXPECT_NEAR(rb->position().x, 2.0F, 1e-6F);
}

TEST_F(PhysicsTest, KinematicMoverPushesADynamicBody) {
  GameObject* pusher = Box("Pusher", {0, 0, 0}, Kind::Kinematic);
  GameObject* crate = Box("Crate", {1.05F, 0, 0}, Kind::Dynamic);
  for (int i = 1; i <= 16; ++i) {
    // The targets are absolute and a new one is given before each step. The last is x = 0.8, at a
    // speed of 0.05 * 64 = 3.2 units per second.
    pusher->GetComponent<Rigidbody>()->MovePosition({0.05F * static_cast<float>(i), 0, 0});
    Step();
  }
  // The crate started at 1.05 and has no velocity of its own, so it gets past 1.5 only by being
  // pushed.
  EXPECT_GT(crate->transform()->position().x, 1.5F);
}

TEST_F(PhysicsTest, SwitchingKinematicOffStartsFallingFromRest) {
  GameObject* body = Box("Body", {0, 0, 0}, Kind::Kinematic, false, {1, 1, 1}, true);
  auto* rb = body->GetComponent<Rigidbody>();
  // Gravity is on for this body, but while it is kinematic it must neither move nor gather speed.
  Step(10);
  EXPECT_EQ(body->transform()->position().y, 0.0F);
  EXPECT_EQ(rb->velocity(), Vector3{});
  rb->SetIsKinematic(false);
  Step();
  // Exactly one step of gravity, about -0.153. Had the ten kinematic steps built up speed as well,
  // it would be near -1.69.
  EXPECT_NEAR(rb->velocity().y, -9.81F / 64.0F, 1e-4F);
}

TEST_F(PhysicsTest, BouncyMaterialsBounceAndDullOnesDoNot) {
  for (float bounciness : {0.0F, 1.0F}) {
    SCOPED_TRACE(bounciness);
    // Clears the previous round's objects so that each bounciness gets its own scene, then sets
    // the step length again.
    FrameLoop::ResetAll();
    Time::SetFixedDeltaTime(static_cast<float>(kStep));
    GameObject* floor = Box("Floor", {0, -0.5F, 0}, Kind::Static, false, {10, 1, 10});
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({0, 2, 0});
    ball->AddComponent<Rigidbody>();
    auto* sphere = ball->AddComponent<SphereCollider>();
    PhysicMaterial material;
    material.bounciness = bounciness;
    sphere->SetMaterial(material);
    float highestAfterImpact = -1.0F;
    bool hit = false;
    for (int i = 0; i < 128; ++i) {
      Step();
      // A ball that only falls never moves upwards, so a clear upward speed means it has bounced.
      // Heights count only from then on; otherwise the starting height of 2 would be the highest.
      if (ball->GetComponent<Rigidbody>()->velocity().y > 0.5F) hit = true;
      if (hit) highestAfterImpact = std::max(highestAfterImpact, ball->transform()->position().y);
    }
    (void)floor;
    // Average combine: 0.5 against the floor's 0 when the ball's is 1.
    EXPECT_EQ(hit, bounciness > 0.0F);
    if (bounciness > 0.0F) {
      // For a radius of 0.5 the ball falls 1.5 units. A combined bounciness of 0.5 keeps half the
      // speed and a quarter of the height, about 0.375, so it peaks near 0.875.
      EXPECT_GT(highestAfterImpact, 0.7F);
    }
  }
}

TEST_F(PhysicsTest, InvalidMassIsRefused) {
  auto* rb = GameObject::Create("Body")->AddComponent<Rigidbody>();
  EXPECT_THROW(rb->SetMass(0.0F), System::ArgumentOutOfRangeException);
  // NaN fails every ordered comparison, so a plain test for mass <= 0 would let it through.
  EXPECT_THROW(rb->SetMass(std::numeric_limits<float>::quiet_NaN()), System::ArgumentOutOfRangeException);
  // A refused value must leave the earlier mass in place.
  EXPECT_EQ(rb->mass(), 1.0F);
}

// A level-like scene: falling boxes and spheres, a kinematic sweeper, a rotating static paddle; the trajectory
// as raw float bits.
std::vector<std::uint32_t> ScriptedRun() {
  // Both runs must begin from the same empty state, or leftovers of the first would change the
  // second.
  FrameLoop::ResetAll();
  Time::SetFixedDeltaTime(1.0F / 64.0F);
  HeadlessDriver driver;
  // Set again once the driver exists, so the run uses 1/64 whatever the driver's set-up leaves
  // behind.
  Time::SetFixedDeltaTime(1.0F / 64.0F);
  GameObject* floor = GameObject::Create("Floor");
  floor->transform()->SetPosition({0, -1, 0});
  floor->AddComponent<BoxCollider>()->SetSize({20, 1, 4});
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 4; ++i) {
    GameObject* go = GameObject::Create("Body");
    // Each body starts one unit further right, 0.7 higher and 17 degrees more turned than the
    // last, so they land at different times and angles.
    go->transform()->SetPosition({-1.5F + static_cast<float>(i), 2.0F + 0.7F * static_cast<float>(i), 0});
    go->transform()->SetEulerAngles({0, 0, 17.0F * static_cast<float>(i)});
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetConstraints(RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX |
                       RigidbodyConstraints::FreezeRotationY);
    if (i % 2 == 0) {
      go->AddComponent<BoxCollider>();
    } else {
      go->AddComponent<SphereCollider>();
    }
    // The pointers are used only within this run; the next reset clears the scene, and what is
    // returned holds plain numbers.
    bodies.push_back(rb);
  }
  GameObject* sweeper = GameObject::Create("Sweeper");
  sweeper->transform()->SetPosition({-4, 0, 0});
  sweeper->AddComponent<Rigidbody>()->SetIsKinematic(true);
  sweeper->AddComponent<CapsuleCollider>();
  GameObject* paddle = GameObject::Create("Paddle");
  paddle->AddComponent<BoxCollider>()->SetSize({2, 0.2F, 1});
  std::vector<std::uint32_t> trace;
  for (int frame = 0; frame < 150; ++frame) {
    // Moves right by 0.05 a frame, from -4 to 3.45 in the last frame, through the area where the
    // bodies fall.
    sweeper->GetComponent<Rigidbody>()->MovePosition({-4.0F + 0.05F * static_cast<float>(frame), 0, 0});
    // The paddle has a collider but no Rigidbody, so it is turned through its transform, 3 degrees
    // a frame, which also brings changes to static shapes into the run.
    paddle->transform()->SetEulerAngles({0, 0, 3.0F * static_cast<float>(frame)});
    driver.Step(1, 1.0 / 64.0);
    for (Rigidbody* rb : bodies) {
      const Vector3 p = rb->transform()->position();
      const Quaternion q = rb->transform()->rotation();
      // Seven values per body and 28 per frame, 4200 in all. Comparing bits is stricter than
      // comparing floats: 0.0 and -0.0 count as different.
      for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) trace.push_back(std::bit_cast<std::uint32_t>(v));
    }
  }
  return trace;
}

TEST(PhysicsDeterminism, TheSameScriptedRunTwiceGivesTheSameTrajectoryBitForBit) {
  const std::vector<std::uint32_t> first = ScriptedRun();
  const std::vector<std::uint32_t> second = ScriptedRun();
  // Stops here if the lengths differ, since the indexing below relies on a full trace.
  ASSERT_EQ(first.size(), second.size());
  EXPECT_TRUE(first == second);
  // The run did move things (a frozen scene would pass trivially).
  EXPECT_NE(first.front(), first[first.size() - 7 * 4]);
}

}  // namespace
}  // namespace physics_test
