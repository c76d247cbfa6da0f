// Contact and trigger events: which pairs report, enter/stay/exit, overlaps that reappear, and callbacks that
// destroy, deactivate, re-parent or change bodies during the dispatch.
#include <gtest/gtest.h>

#include <algorithm>

#include "physics_test_support.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics2d.h"
#include "platform/system/exceptions.h"

namespace physics_test {
namespace {

using namespace Engine;
using Strings = std::vector<std::string>;

// One row of the pair matrix: a body kind and a trigger flag for each side. Static stands for an
// object without any body, because Box and Box2D add a rigidbody only for the other two kinds.
struct PairCase {
  Kind kindA;
  bool triggerA;
  Kind kindB;
  bool triggerB;
};

// Builds the full cross product: 3 kinds times 2 flags give 6 variants a side, so 36 ordered
// pairs. A mixed pair appears in both orders, such as static/dynamic and dynamic/static, so
// results that depend on which object was created first are caught as well.
std::vector<PairCase> AllPairKinds() {
  std::vector<PairCase> cases;
  for (Kind ka : {Kind::Static, Kind::Kinematic, Kind::Dynamic}) {
    for (bool ta : {false, true}) {
      for (Kind kb : {Kind::Static, Kind::Kinematic, Kind::Dynamic}) {
        for (bool tb : {false, true}) cases.push_back({ka, ta, kb, tb});
      }
    }
  }
  return cases;
}

// Both sides hear of an overlap exactly when one of them has a body; a trigger on either side makes it a
// trigger event, otherwise a collision (kinematic-static and kinematic-kinematic included).
Strings Expected(const PairCase& c, const std::string& self, const std::string& other, const char* suffix) {
  // This check has to come before the trigger flags are looked at: two objects without bodies stay
  // silent even when one or both are triggers.
  if (c.kindA == Kind::Static && c.kindB == Kind::Static) return {};
  const std::string what = (c.triggerA || c.triggerB) ? "TriggerEnter" : "CollisionEnter";
  // The parts are joined in the order Recorder::Add writes them, so the result can be compared
  // directly with LogOf. For example self "A", other "B", suffix "2D" and one trigger give
  // "A:TriggerEnter2D:B".
  return {self + ":" + what + suffix + ":" + other};
}

std::string Describe(const PairCase& c) {
  return std::string(KindName(c.kindA)) + (c.triggerA ? " trigger" : "") + " vs " + KindName(c.kindB) +
         (c.triggerB ? " trigger" : "");
}

TEST_F(PhysicsTest, PairKindsReportAsThePairRulesSay3D) {
  for (const PairCase& c : AllPairKinds()) {
    SCOPED_TRACE(Describe(c));
    // All 36 cases run in one test body and reuse the names A and B at the same places, so
    // leftovers of one case would mix into the events of the next. The fixed step is set again
    // after the reset because the fixture's constructor set it only once for the whole test.
    FrameLoop::ResetAll();
    Time::SetFixedDeltaTime(static_cast<float>(kStep));
    log_.clear();
    Box("A", {0, 0, 0}, c.kindA, c.triggerA);
    // The unit boxes overlap from the start: A spans x from -0.5 to 0.5 and B from 0 to 1, so a
    // single step is enough for the enter.
    Box("B", {0.5F, 0, 0}, c.kindB, c.triggerB);
    Step();
    // The whole list is compared, so a stay or a second enter in the same step would fail too.
    // Self and other swap for the second check.
    EXPECT_EQ(LogOf("A"), Expected(c, "A", "B", ""));
    EXPECT_EQ(LogOf("B"), Expected(c, "B", "A", ""));
  }
}

TEST_F(PhysicsTest, PairKindsReportAsThePairRulesSay2D) {
  for (const PairCase& c : AllPairKinds()) {
    SCOPED_TRACE(Describe(c));
    FrameLoop::ResetAll();
    Time::SetFixedDeltaTime(static_cast<float>(kStep));
    log_.clear();
    Box2D("A", {0, 0}, c.kindA, c.triggerA);
    Box2D("B", {0.5F, 0}, c.kindB, c.triggerB);
    Step();
    // The recorder adds "2D" to calls from the flat world, so an event delivered through the 3D
    // callbacks would not match here.
    EXPECT_EQ(LogOf("A"), Expected(c, "A", "B", "2D"));
    EXPECT_EQ(LogOf("B"), Expected(c, "B", "A", "2D"));
  }
}

TEST_F(PhysicsTest, RestingContactEntersOnceThenStaysThenExitsWhenTeleportedAway) {
  Box("Floor", {0, -0.5F, 0}, Kind::Static, false, {10, 1, 10});
  // The floor's top face is at y = 0 and the ball's lower face at 0.52 - 0.5 = 0.02, so it starts
  // clear of the floor and has to fall into contact. Starting in contact would not test the
  // landing.
  GameObject* ball = Box("Ball", {0, 0.52F, 0}, Kind::Dynamic, false, {1, 1, 1}, true);
  Step(20);
  Strings ballLog = LogOf("Ball");
  // Calling front() or back() on an empty vector is undefined, so the test has to stop here if
  // nothing was recorded.
  ASSERT_FALSE(ballLog.empty());
  EXPECT_EQ(ballLog.front(), "Ball:CollisionEnter:Floor");
  // Exactly one enter in 20 steps means the contact does not break and start again while the ball
  // settles.
  EXPECT_EQ(std::count(ballLog.begin(), ballLog.end(), "Ball:CollisionEnter:Floor"), 1);
  EXPECT_EQ(ballLog.back(), "Ball:CollisionStay:Floor");
  log_.clear();
  ball->transform()->SetPosition({0, 10, 0});
  // One step is far too short for the ball to drop back from y = 10, so the exit must be the only
  // entry on both sides.
  Step();
  EXPECT_EQ(LogOf("Ball"), Strings{"Ball:CollisionExit:Floor"});
  EXPECT_EQ(LogOf("Floor"), Strings{"Floor:CollisionExit:Ball"});
}

// Behaviours that take one message each: the dispatch stops calling the messages a behaviour does not
// override, and must still call the one it does, whichever phase it is.
struct OnlyCollisionEnter : MonoBehaviour {
  int calls = 0;
  void OnCollisionEnter(Collision&) override { ++calls; }
};
struct OnlyCollisionStay : MonoBehaviour {
  int calls = 0;
  void OnCollisionStay(Collision&) override { ++calls; }
};
struct OnlyCollisionExit : MonoBehaviour {
  int calls = 0;
  void OnCollisionExit(Collision&) override { ++calls; }
};
struct OnlyTriggerEnter : MonoBehaviour {
  int calls = 0;
  void OnTriggerEnter(Collider&) override { ++calls; }
};
struct OnlyTriggerStay : MonoBehaviour {
  int calls = 0;
  void OnTriggerStay(Collider&) override { ++calls; }
};
struct OnlyTriggerExit : MonoBehaviour {
  int calls = 0;
  void OnTriggerExit(Collider&) override { ++calls; }
};
struct OnlyTriggerExit2D : MonoBehaviour {
  int calls = 0;
  void OnTriggerExit2D(Collider2D&) override { ++calls; }
};

TEST_F(PhysicsTest, BehavioursTakingOneMessageHearExactlyThatMessage) {
  // Three steps inside the overlap (one enter, two stays), then a teleport away (one exit).
  auto run = [this](bool trigger, bool flat, auto* probe) {
    FrameLoop::ResetAll();
    Time::SetFixedDeltaTime(static_cast<float>(kStep));
    GameObject* ball = flat ? Box2D("Ball", {0, 0}, Kind::Dynamic) : Box("Ball", {0, 0, 0}, Kind::Dynamic);
    if (flat) {
      Box2D("Zone", {0.5F, 0}, Kind::Static, trigger);
    } else {
      Box("Zone", {0.5F, 0, 0}, Kind::Static, trigger);
    }
    // The probe argument is a null pointer that carries only a type: decltype yields the pointer
    // type and remove_pointer_t the behaviour to add. It is never dereferenced. The ball also has
    // the Recorder that Box or Box2D gave it, so the listener is not the only behaviour in the
    // dispatch.
    auto* listener = ball->AddComponent<std::remove_pointer_t<decltype(probe)>>();
    Step(3);
    ball->transform()->SetPosition({20, 20, 0});
    // The exit is due in the first step after the teleport. The second step is there to catch an
    // exit that is delivered twice, which would raise the count to 2.
    Step(2);
    return listener->calls;
  };
  EXPECT_EQ(run(false, false, static_cast<OnlyCollisionEnter*>(nullptr)), 1) << "collision enter";
  EXPECT_EQ(run(false, false, static_cast<OnlyCollisionStay*>(nullptr)), 2) << "collision stay";
  EXPECT_EQ(run(false, false, static_cast<OnlyCollisionExit*>(nullptr)), 1) << "collision exit";
  EXPECT_EQ(run(true, false, static_cast<OnlyTriggerEnter*>(nullptr)), 1) << "trigger enter";
  EXPECT_EQ(run(true, false, static_cast<OnlyTriggerStay*>(nullptr)), 2) << "trigger stay";
  EXPECT_EQ(run(true, false, static_cast<OnlyTriggerExit*>(nullptr)), 1) << "trigger exit";
  EXPECT_EQ(run(true, true, static_cast<OnlyTriggerExit2D*>(nullptr)), 1) << "2D trigger exit";
}

TEST_F(PhysicsTest, CollisionCarriesTheOtherSideAndContactPoints) {
  struct Probe : MonoBehaviour {
    Collision seen;
    bool called = false;
    void OnCollisionEnter(Collision& c) override {
      // The contact is assigned to a member because the checks run after Step has returned,
      // outside the call that supplied the reference.
      seen = c;
      called = true;
    }
  };
  GameObject* floor = Box("Floor", {0, -0.5F, 0}, Kind::Static, false, {10, 1, 10});
  // The ball's lower face starts 0.1 above the floor, so it has gained downward speed by the time
  // it lands. Without that gap the relative velocity check below would have nothing to measure.
  GameObject* ball = Box("Ball", {0, 0.6F, 0}, Kind::Dynamic, false, {1, 1, 1}, true);
  auto* probe = ball->AddComponent<Probe>();
  Step(20);
  ASSERT_TRUE(probe->called);
  EXPECT_EQ(probe->seen.gameObject(), floor);
  EXPECT_EQ(probe->seen.collider(), floor->GetComponent<BoxCollider>());
  // The floor is static and so has a collider but no body to report.
  EXPECT_EQ(probe->seen.rigidbody(), nullptr);
  ASSERT_GT(probe->seen.contactCount(), 0);
  // Normals point towards the receiver (up, out of the floor); the ball was falling onto a still floor.
  EXPECT_GT(probe->seen.GetContact(0).normal.y, 0.9F);
  EXPECT_NEAR(probe->seen.GetContact(0).point.y, 0.0F, 0.05F);
  EXPECT_GT(probe->seen.relativeVelocity().y, 0.0F);
  // Valid indices run from 0 to contactCount() - 1, so the count itself is the first one that must
  // be refused.
  EXPECT_THROW(probe->seen.GetContact(probe->seen.contactCount()), System::ArgumentOutOfRangeException);
}

TEST_F(PhysicsTest, KinematicBodyRidingAMovingParentTouchesAStaticCollider) {
  GameObject* tray = GameObject::Create("Tray");
  GameObject* rider = Box("Rider", {0, 0, 0}, Kind::Kinematic);
  rider->transform()->SetParent(tray->transform(), false);
  Box("Saw", {3, 0, 0}, Kind::Static);
  int enteredAt = -1;
  // The loop stops at the first entry in the rider's log. If no contact comes by frame 12, where
  // the tray is at x = 3, enteredAt keeps its -1 and the check below fails.
  for (int frame = 1; frame <= 12 && enteredAt < 0; ++frame) {
    // Only the parent is moved; the rider's own local position stays at zero. Multiples of 0.25
    // are exact in binary floating point, so frame 8 gives exactly 2.0 and the faces meet without
    // rounding error. Touching faces already count as contact.
    tray->transform()->SetPosition({0.25F * static_cast<float>(frame), 0, 0});
    Step();
    if (!LogOf("Rider").empty()) enteredAt = frame;
  }
  // The rider's right face reaches the saw's left face (x = 2.5) when the tray is at x = 2.
  EXPECT_EQ(enteredAt, 8);
  EXPECT_EQ(LogOf("Rider"), Strings{"Rider:CollisionEnter:Saw"});
  EXPECT_EQ(LogOf("Saw"), Strings{"Saw:CollisionEnter:Rider"});
  // The body's position has to follow the parent's movement, although nothing wrote to the rider
  // or its body.
  EXPECT_FLOAT_EQ(rider->GetComponent<Rigidbody>()->position().x, 2.0F);
}

TEST_F(PhysicsTest, ColliderReEnabledInsideAnOverlapEntersAgain) {
  for (bool sameFrame : {false, true}) {
    SCOPED_TRACE(sameFrame ? "off and on within one frame" : "off for a step");
    FrameLoop::ResetAll();
    Time::SetFixedDeltaTime(static_cast<float>(kStep));
    log_.clear();
    GameObject* zone = Box("Zone", {0, 0, 0}, Kind::Static, true, {3, 3, 3});
    Box("Ball", {0, 0, 0}, Kind::Dynamic);
    Step(2);
    EXPECT_EQ(LogOf("Zone"), (Strings{"Zone:TriggerEnter:Ball", "Zone:TriggerStay:Ball"}));
    log_.clear();
    auto* collider = zone->GetComponent<BoxCollider>();
    collider->SetEnabled(false);
    if (!sameFrame) {
      Step();
      EXPECT_TRUE(log_.empty());  // leaving by being disabled is silent
    }
    // In the same-frame case no step runs between switching off and on, so the collider is enabled
    // at both steps around the change. The pair must still begin anew with an enter instead of
    // carrying on with a stay.
    collider->SetEnabled(true);
    Step();
    EXPECT_EQ(LogOf("Zone"), Strings{"Zone:TriggerEnter:Ball"});
    EXPECT_EQ(LogOf("Ball"), Strings{"Ball:TriggerEnter:Zone"});
  }
}

TEST_F(PhysicsTest, ColliderAppearingInsideAnOverlapEnters2D) {
  Box2D("Arrow", {0, 0}, Kind::Kinematic, true);
  // This step runs with the arrow alone, so the area is added to a world that is already being
  // simulated.
  Step();
  GameObject* area = Box2D("Area", {0, 0}, Kind::Static, true, {2, 2});
  Step();
  EXPECT_EQ(LogOf("Area"), Strings{"Area:TriggerEnter2D:Arrow"});
  log_.clear();
  area->SetActive(false);
  Step();
  area->SetActive(true);
  Step();
  // The log was cleared before the area was deactivated, so this one entry also shows that
  // deactivating the object logged no exit for the arrow.
  EXPECT_EQ(LogOf("Arrow"), Strings{"Arrow:TriggerEnter2D:Area"});
}

// Destroys its own object on the first contact; the behaviours after it on the object must not be called.
struct SelfDestroyer : MonoBehaviour {
  void OnCollisionEnter(Collision&) override { Object::Destroy(gameObject()); }
};

TEST_F(PhysicsTest, CallbackDestroyingItsOwnObjectStopsItsCallsButNotTheOtherSides) {
  // Runs with either object created first, since the result must not depend on which side of the
  // pair the bomb is on.
  for (bool bombFirst : {true, false}) {
    SCOPED_TRACE(bombFirst ? "bomb enabled first" : "wall enabled first");
    FrameLoop::ResetAll();
    Time::SetFixedDeltaTime(static_cast<float>(kStep));
    log_.clear();
    auto makeBomb = [&] {
      GameObject* bomb = GameObject::Create("Bomb");
      bomb->AddComponent<Rigidbody>()->SetUseGravity(false);
      bomb->AddComponent<BoxCollider>();
      // The destroyer is added before the recorder, so the recorder is the later behaviour on the
      // object. Its empty log is what proves that the remaining calls were dropped; in the other
      // order it would log the enter first.
      bomb->AddComponent<SelfDestroyer>();
      bomb->AddComponent<Recorder>()->log = &log_;
      return bomb;
    };
    // A Ref tests false once its object is destroyed, which is what the check after the step
    // relies on. A raw pointer would still be non-null.
    Ref<GameObject> bomb;
    if (bombFirst) bomb = makeBomb();
    Box("Wall", {0.5F, 0, 0}, Kind::Static);
    if (!bombFirst) bomb = makeBomb();
    Step();
    EXPECT_FALSE(bomb);
    EXPECT_TRUE(LogOf("Bomb").empty());
    // The recorder on the wall reads the other object's name, so the bomb must still be readable
    // when the wall's call comes, even though it has already been destroyed by then.
    EXPECT_EQ(LogOf("Wall"), Strings{"Wall:CollisionEnter:Bomb"});
    log_.clear();
    Step(3);  // the bomb is freed; its pair ends silently
    EXPECT_TRUE(log_.empty());
  }
}

// Re-parents the entering object under a holder and makes its body kinematic.
struct Grabber : MonoBehaviour {
  Transform* holder = nullptr;
  void OnTriggerEnter(Collider& other) override {
    other.transform()->SetParent(holder);
    // The entering collider must belong to a body, because the result of attachedRigidbody() is
    // used directly.
    other.attachedRigidbody()->SetIsKinematic(true);
  }
};

TEST_F(PhysicsTest, CallbackReParentingTheOtherObjectAndChangingItsBodyIsSafe) {
  GameObject* holder = GameObject::Create("Holder");
  holder->transform()->SetPosition({0, 0, 0});
  GameObject* hand = Box("Hand", {0, 0, 0}, Kind::Static, true, {2, 2, 2});
  hand->AddComponent<Grabber>()->holder = holder->transform();
  GameObject* ball = Box("Ball", {0.5F, 0, 0}, Kind::Dynamic);
  ball->GetComponent<Rigidbody>()->SetVelocity({1, 0, 0});
  Step();
  EXPECT_EQ(ball->transform()->parent(), holder->transform());
  EXPECT_EQ(LogOf("Ball"), Strings{"Ball:TriggerEnter:Hand"});
  log_.clear();
  holder->transform()->SetPosition({0.25F, 0, 0});
  Step();
  // The new parent and the kinematic switch must not restart the pair: a stay, with no exit or
  // second enter around it.
  EXPECT_EQ(LogOf("Ball"), Strings{"Ball:TriggerStay:Hand"});
  EXPECT_TRUE(ball->GetComponent<Rigidbody>()->isKinematic());
  // The ball moves for one step before it is grabbed: 0.5 + 1/64 = 0.515625. The holder is at the
  // origin then, and its later move adds 0.25, giving 0.765625. Any velocity left after the switch
  // would push it further.
  EXPECT_NEAR(ball->GetComponent<Rigidbody>()->position().x, 0.25F + 0.5F + 1.0F / 64.0F, 1e-4F);
}

// Deactivates the other object: its own notification of the same contact is skipped.
struct Deactivator : MonoBehaviour {
  void OnTriggerEnter(Collider& other) override { other.gameObject()->SetActive(false); }
};

TEST_F(PhysicsTest, ObjectsDeactivatedEarlierInTheDispatchAreSkipped) {
  GameObject* zone = Box("Zone", {0, 0, 0}, Kind::Static, true);
  // Box has already added the recorder, so the zone logs its enter before this behaviour
  // deactivates the ball. The expectation also relies on the zone being notified before the ball.
  zone->AddComponent<Deactivator>();
  Box("Ball", {0, 0, 0}, Kind::Dynamic);
  Step();
  EXPECT_EQ(LogOf("Zone"), Strings{"Zone:TriggerEnter:Ball"});
  EXPECT_TRUE(LogOf("Ball").empty());
}

TEST_F(PhysicsTest, IgnoredLayerPairsNeitherTouchNorReport) {
  // The 3D and 2D worlds are each told separately. The fixture's constructor restores the default
  // settings, so the ignored pair does not leak into the next test.
  Physics::IgnoreLayerCollision(8, 9);
  Physics2D::IgnoreLayerCollision(8, 9);
  Box("A", {0, 0, 0}, Kind::Dynamic)->SetLayer(8);
  Box("B", {0.5F, 0, 0}, Kind::Static)->SetLayer(9);
  // C overlaps A just as B does but on a layer that is not ignored, which shows that A still
  // reports contacts in general.
  Box("C", {-0.5F, 0, 0}, Kind::Static)->SetLayer(10);
  Box2D("A2", {0, 0}, Kind::Dynamic)->SetLayer(8);
  Box2D("B2", {0.5F, 0}, Kind::Static)->SetLayer(9);
  Step();
  EXPECT_EQ(LogOf("A"), Strings{"A:CollisionEnter:C"});
  EXPECT_TRUE(LogOf("A2").empty());
  // The arguments are swapped on purpose: the setting must hold for both orders of the pair.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  EXPECT_THROW(Physics::IgnoreLayerCollision(32, 0), System::ArgumentOutOfRangeException);
}

TEST_F(PhysicsTest, ExitsComeBeforeEntersWithinAStep2D) {
  // An arrow slides right across two areas; when it leaves one and enters the next in the same step, the exit is
  // delivered first, so "the last area entered" is always the one it is in.
  Box2D("AreaA", {0, 0}, Kind::Static, true, {1, 1});
  Box2D("AreaB", {1.2F, 0}, Kind::Static, true, {1, 1});
  // AreaA ends at x = 0.5 and AreaB begins at 0.7, while the arrow is only 0.1 wide. It can never
  // touch both, so the jump to 1.2 makes the exit and the enter fall in the same step.
  GameObject* arrow = Box2D("Arrow", {0, 0}, Kind::Kinematic, true, {0.1F, 0.1F});
  Step();
  log_.clear();
  arrow->transform()->SetPosition({1.2F, 0, 0});
  Step();
  EXPECT_EQ(LogOf("Arrow"), (Strings{"Arrow:TriggerExit2D:AreaA", "Arrow:TriggerEnter2D:AreaB"}));
}

}  // namespace
}  // namespace physics_test
