// TweenExtension on a transform: which property each member drives, one-axis re-reads, rotation destinations by
// mode, timing of the reads, and a destroyed target.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "framework/tween/shortcuts/tween_extension.h"
#include "framework/tween_core/tween_fixture.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace TweenShortcutsTest {
namespace {

using namespace Zelvane::Tween;
using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;

// Gives each test a fresh object without a parent, so its world and local values agree. Tests that
// need the two to differ build their own hierarchy.
class TransformShortcutsTest : public TweenCoreTest::TweenFixture {
protected:
  void SetUp() override {
    TweenFixture::SetUp();
    transform = GameObject::Create("Target", nullptr)->transform();
  }
  Transform* transform = nullptr;
};

// Compares plain numbers, so 0 and 360 count as far apart here; angles that may land on either
// side of zero go through AngleGap instead.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3F);
  EXPECT_NEAR(actual.y, expected.y, 1e-3F);
  EXPECT_NEAR(actual.z, expected.z, 1e-3F);
}

// The angle difference folded into [0, 360), so 359.9999 and 0 compare as neighbours.
float AngleGap(float a, float b) {
  // For 359.9999 and 0 the gap is 359.9999, and the smaller of it and 360 minus it is 0.0001.
  const float gap = std::fmod(std::fabs(a - b), 360.0F);
  return std::fmin(gap, 360.0F - gap);
}

// Runs each position and scale member over a fresh parent and child. The whole vector is read
// back, so a one-axis member must also leave the other two axes alone: TweenPositionX ends at {4,
// 0, 0}, and TweenPositionY keeps x at 10.
TEST_F(TransformShortcutsTest, EachMemberDrivesItsOwnProperty) {
  struct Case {
    std::string name;
    std::function<std::shared_ptr<ITween>(Transform*)> make;
    std::function<Vector3(Transform*)> read;
    Vector3 half;
    Vector3 end;
  };
  auto position = [](Transform* t) { return t->position(); };
  auto localPosition = [](Transform* t) { return t->localPosition(); };
  auto scale = [](Transform* t) { return t->localScale(); };
  const std::vector<Case> cases = {
      {"TweenPosition", [](Transform* t) { return TweenPosition(t, {4, 2, -2}, 1); }, position, {7, 1, -1}, {4, 2, -2}},
      {"TweenPositionX", [](Transform* t) { return TweenPositionX(t, 4, 1); }, position, {7, 0, 0}, {4, 0, 0}},
      {"TweenPositionY", [](Transform* t) { return TweenPositionY(t, 4, 1); }, position, {10, 2, 0}, {10, 4, 0}},
      {"TweenPositionZ", [](Transform* t) { return TweenPositionZ(t, 4, 1); }, position, {10, 0, 2}, {10, 0, 4}},
      {"TweenLocalPosition", [](Transform* t) { return TweenLocalPosition(t, {2, 4, 6}, 1); }, localPosition,
       {1, 2, 3}, {2, 4, 6}},
      {"TweenLocalPositionX", [](Transform* t) { return TweenLocalPositionX(t, 6, 1); }, localPosition, {3, 0, 0},
       {6, 0, 0}},
      {"TweenLocalPositionY", [](Transform* t) { return TweenLocalPositionY(t, 6, 1); }, localPosition, {0, 3, 0},
       {0, 6, 0}},
      {"TweenLocalPositionZ", [](Transform* t) { return TweenLocalPositionZ(t, 6, 1); }, localPosition, {0, 0, 3},
       {0, 0, 6}},
      {"TweenLocalScale", [](Transform* t) { return TweenLocalScale(t, {3, 5, 7}, 1); }, scale, {2, 3, 4}, {3, 5, 7}},
      {"TweenLocalScaleX", [](Transform* t) { return TweenLocalScaleX(t, 3, 1); }, scale, {2, 1, 1}, {3, 1, 1}},
      {"TweenLocalScaleY", [](Transform* t) { return TweenLocalScaleY(t, 3, 1); }, scale, {1, 2, 1}, {1, 3, 1}},
      {"TweenLocalScaleZ", [](Transform* t) { return TweenLocalScaleZ(t, 3, 1); }, scale, {1, 1, 2}, {1, 1, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The parent sits at x = 10, so world and local positions differ and a member wired to the wrong one shows;
    // the child starts at the parent's origin with unit scale.
    Transform* parent = GameObject::Create("Parent", nullptr)->transform();
    // World x starts at 10, so a world tween to 4 reads 7 half way. If the member wrote the local
    // position instead, the world x would end at 14.
    parent->SetPosition({10, 0, 0});
    Transform* target = GameObject::Create("Child", parent)->transform();
    const Vector3 before = c.read(target);
    auto tween = c.make(target);
    Half();
    ExpectNear(c.read(target), before);  // nothing moves before Play
    tween->Play();
    Half();
    ExpectNear(c.read(target), c.half);
    Half();
    ExpectNear(c.read(target), c.end);
    EXPECT_TRUE(tween->IsCompleted());
  }
}

// The scale is 1 when the tween is made and 2 when it is played. Half way to 3 is therefore 2.5; a
// start taken at the call would give 2.
TEST_F(TransformShortcutsTest, StartsFromTheValueAtPlayNotAtTheCall) {
  auto tween = TweenLocalScale(transform, {3, 3, 3}, 1);
  EXPECT_EQ(transform->localScale().x, 1.0F);
  transform->SetLocalScale({2, 2, 2});
  // Time running before Play must not count towards the tween or overwrite the value set from
  // outside.
  Half();
  EXPECT_EQ(transform->localScale().x, 2.0F);
  tween->Play();
  Half();
  ExpectNear(transform->localScale(), {2.5F, 2.5F, 2.5F});
}

// X runs from 1 to 5 in quarters: 2, 3, then 5 after the last half. Y is changed from 2 to 4 on
// the way and has to stay at 4, so the other axes are read again for each write rather than kept
// from the start.
TEST_F(TransformShortcutsTest, OneAxisMemberCarriesChangesToTheOtherAxes) {
  transform->SetLocalScale({1, 2, 3});
  auto tween = TweenLocalScaleX(transform, 5, 1);
  tween->Play();
  Frame();
  ExpectNear(transform->localScale(), {2, 2, 3});
  // Keeps x at the 2 the tween has just written, so that y is the one real change.
  transform->SetLocalScale({2, 4, 3});
  Frame();
  ExpectNear(transform->localScale(), {3, 4, 3});
  Half();
  ExpectNear(transform->localScale(), {5, 4, 3});
}

TEST_F(TransformShortcutsTest, LocalRotationZDestinationByMode) {
  struct Case {
    float from;
    float to;
    RotationMode mode;
    float half;  // angle reached halfway
    float end;
  };
  // Angles are compared modulo 360. From 10 to -30 the fast way passes -10, which is 350, and ends
  // at 330. In the last row the start is read back as 270, so half way down to 0 is 135 rather
  // than -45.
  const std::vector<Case> cases = {
      {350, 10, RotationMode::Fast, 0, 10},        // 20 degrees forwards through 360
      {350, 10, RotationMode::Beyond360, 180, 10}, // 340 degrees backwards
      {10, -30, RotationMode::Fast, 350, 330},     // 40 degrees backwards
      {0, 180, RotationMode::Fast, 90, 180},       // exactly 180 turns forwards
      {0, 90, RotationMode::Beyond360, 45, 90},
      {-90, 0, RotationMode::Beyond360, 135, 0},   // -90 reads as 270
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << " -> " << c.to << " mode " << static_cast<int>(c.mode));
    // One transform serves all rows, so the start angle is set again before each tween is played
    // and reads it.
    transform->SetLocalEulerAngles({0, 0, c.from});
    auto tween = TweenLocalRotationZ(transform, c.to, 1, c.mode);
    tween->Play();
    Half();
    EXPECT_LT(AngleGap(transform->localEulerAngles().z, c.half), 1e-2F) << transform->localEulerAngles().z;
    Half();
    EXPECT_LT(AngleGap(transform->localEulerAngles().z, c.end), 1e-2F) << transform->localEulerAngles().z;
  }
}

// From 350 to 10 the short way passes 0 at half time; the long way would pass 180 there. The
// object has no parent, so setting the local angles also sets up the world rotation case.
TEST_F(TransformShortcutsTest, WholeRotationMembersTurnTheShorterWayUnderFast) {
  struct Case {
    std::string name;
    std::function<std::shared_ptr<ITween>(Transform*)> make;
    std::function<Vector3(Transform*)> read;
  };
  const std::vector<Case> cases = {
      {"TweenRotation", [](Transform* t) { return TweenRotation(t, {0, 0, 10}, 1, RotationMode::Fast); },
       [](Transform* t) { return t->eulerAngles(); }},
      {"TweenLocalRotation", [](Transform* t) { return TweenLocalRotation(t, {0, 0, 10}, 1, RotationMode::Fast); },
       [](Transform* t) { return t->localEulerAngles(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    transform->SetLocalEulerAngles({0, 0, 350});
    auto tween = c.make(transform);
    tween->Play();
    Half();
    EXPECT_LT(AngleGap(c.read(transform).z, 0), 1e-2F) << c.read(transform).z;
    Half();
    EXPECT_LT(AngleGap(c.read(transform).z, 10), 1e-2F) << c.read(transform).z;
  }
}

// X turns from 0 to 30 while y holds 40. These angles stay below 90 on x, where reading Euler
// angles back gives the numbers that were written, so they can be compared directly.
TEST_F(TransformShortcutsTest, OneAxisRotationKeepsTheOtherAnglesAsTheyStand) {
  transform->SetEulerAngles({0, 40, 0});
  auto tween = TweenRotationX(transform, 30, 1, RotationMode::Fast);
  tween->Play();
  Half();
  ExpectNear(transform->eulerAngles(), {15, 40, 0});
  Half();
  ExpectNear(transform->eulerAngles(), {30, 40, 0});
}

// Past 90 degrees on the middle Euler axis the angles read back differ from those written; the tween must still
// end at the rotation asked for.
TEST_F(TransformShortcutsTest, OneAxisRotationPastNinetyEndsAtTheRotationAskedFor) {
  // Euler angles are not unique: (120, 0, 0) and (60, 180, 180) describe the same rotation. A
  // tween that took x from the angles read back along the way could end up somewhere else.
  auto tween = TweenRotationX(transform, 120, 1, RotationMode::Beyond360);
  tween->Play();
  for (int i = 0; i < 4; ++i) Frame();
  const Engine::Quaternion expected = Engine::Quaternion::Euler(120, 0, 0);
  const Engine::Quaternion actual = transform->rotation();
  // A quaternion and its negative stand for the same rotation, so the sign of the dot product is
  // dropped; 1 then means equal rotations.
  EXPECT_NEAR(std::fabs(Engine::Quaternion::Dot(expected, actual)), 1.0F, 1e-4F);
}

// With nothing to wait for, Play itself writes the destination and completes the tween, without a
// frame in between. A negative duration behaves like zero.
TEST_F(TransformShortcutsTest, ZeroOrNegativeDurationWritesAtStart) {
  for (float duration : {0.0F, -2.0F}) {
    SCOPED_TRACE(duration);
    // The pass before has left the position at the destination, so without this reset the second
    // duration would pass without a write.
    transform->SetLocalPosition({0, 0, 0});
    auto tween = TweenLocalPosition(transform, {1, 2, 3}, duration);
    tween->Play();
    ExpectNear(transform->localPosition(), {1, 2, 3});
    EXPECT_TRUE(tween->IsCompleted());
  }
}

// Covers a target that is null from the start and one destroyed at three different moments. In
// each case the tween ends normally, with one completion callback.
TEST_F(TransformShortcutsTest, GoneTargetEndsTheTweenAsCompletedWithoutError) {
  enum class When { NullTarget, BeforeStart, MidRun, BeforeComplete };
  for (When when : {When::NullTarget, When::BeforeStart, When::MidRun, When::BeforeComplete}) {
    SCOPED_TRACE(static_cast<int>(when));
    GameObject* owner = GameObject::Create("Doomed", nullptr);
    Transform* target = when == When::NullTarget ? nullptr : owner->transform();
    // Making a tween over a null target must work too; the missing target is dealt with later,
    // once the tween is played.
    auto tween = TweenLocalScale(target, {3, 3, 3}, 1);
    int completions = 0;
    tween->OnComplete([&] { ++completions; });
    if (when == When::BeforeStart) Engine::Object::Destroy(owner);
    tween->Play();
    Frame();
    if (when == When::MidRun) Engine::Object::Destroy(owner);
    // Complete() asks for the final value at once, and by then there is no transform to write it
    // to.
    if (when == When::BeforeComplete) {
      Engine::Object::Destroy(owner);
      tween->Complete();
    }
    // Three frames are three quarters of the duration, so the tween must have ended because the
    // target was gone. The extra frame also shows that the callback doesn't fire twice.
    Frame();
    Frame();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(tween->IsCompleted());
    EXPECT_FALSE(tween->IsPlaying());
  }
}

}  // namespace
}  // namespace TweenShortcutsTest
