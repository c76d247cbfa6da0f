// TweenExtension on a rect transform: which property each member drives, one-component re-reads, and the size
// kept against the current anchors.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/tween/shortcuts/tween_extension.h"
#include "framework/tween_core/tween_fixture.h"
#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"

namespace TweenShortcutsTest {
namespace {

using namespace Zelvane::Tween;
using Engine::GameObject;
using Engine::Vector2;
using Engine::UI::RectTransform;

// The expected numbers in these tests rest on the fixture's clock: one Frame() moves a one-second
// tween on by a quarter and Half() by a half, with progress running evenly.
class RectTransformShortcutsTest : public TweenCoreTest::TweenFixture {
protected:
  void SetUp() override {
    TweenFixture::SetUp();
    // A 200 x 100 parent (anchors together, size from the size delta) holding a child stretched over it.
    parent = GameObject::Create("Parent", nullptr)->AddComponent<RectTransform>();
    parent->SetSizeDelta({200, 100});
    rect = NewChild();
  }
  // With the anchors at the parent's corners and a size delta of 0 the child is exactly as large
  // as the parent, 200 x 100. Anchored position and offsets start at 0, so the expected values in
  // the tables can be worked out from these settings.
  RectTransform* NewChild() {
    auto* child = GameObject::Create("Child", parent)->AddComponent<RectTransform>();
    child->SetAnchorMin({0, 0});
    child->SetAnchorMax({1, 1});
    child->SetSizeDelta({0, 0});
    child->SetPivot({0.5F, 0.5F});
    child->SetAnchoredPosition({0, 0});
    return child;
  }
  RectTransform* parent = nullptr;
  RectTransform* rect = nullptr;
};

void ExpectNear(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3F);
  EXPECT_NEAR(actual.y, expected.y, 1e-3F);
}

// The actual size, which depends on the parent and the anchors, unlike the size delta, which is 0
// for a freshly made child.
Vector2 Size(const RectTransform* r) { return {r->rect().width, r->rect().height}; }

// Each row names a member, builds its tween, reads back the property it should drive and gives the
// values at half time and at the end. The read returns both components, so a one-component member
// that disturbs the other shows up: TweenAnchorMaxX must end at {0.5, 1}.
TEST_F(RectTransformShortcutsTest, EachMemberDrivesItsOwnProperty) {
  struct Case {
    std::string name;
    std::function<std::shared_ptr<ITween>(RectTransform*)> make;
    std::function<Vector2(RectTransform*)> read;
    Vector2 half;
    Vector2 end;
  };
  auto anchorMax = [](RectTransform* r) { return r->anchorMax(); };
  auto anchorMin = [](RectTransform* r) { return r->anchorMin(); };
  auto anchored = [](RectTransform* r) { return r->anchoredPosition(); };
  auto sizeDelta = [](RectTransform* r) { return r->sizeDelta(); };
  auto offsetMax = [](RectTransform* r) { return r->offsetMax(); };
  // Half values are the midpoint between the child's starting state and the destination. The size
  // members start from 200 x 100, so a destination of 300 x 50 reads 250 x 75 half way.
  const std::vector<Case> cases = {
      {"TweenAnchorMax", [](RectTransform* r) { return TweenAnchorMax(r, {0.5F, 0.5F}, 1); }, anchorMax,
       {0.75F, 0.75F}, {0.5F, 0.5F}},
      {"TweenAnchorMaxX", [](RectTransform* r) { return TweenAnchorMaxX(r, 0.5F, 1); }, anchorMax, {0.75F, 1},
       {0.5F, 1}},
      {"TweenAnchorMaxY", [](RectTransform* r) { return TweenAnchorMaxY(r, 0.5F, 1); }, anchorMax, {1, 0.75F},
       {1, 0.5F}},
      {"TweenAnchorMin", [](RectTransform* r) { return TweenAnchorMin(r, {0.5F, 0.5F}, 1); }, anchorMin,
       {0.25F, 0.25F}, {0.5F, 0.5F}},
      {"TweenAnchorMinX", [](RectTransform* r) { return TweenAnchorMinX(r, 0.5F, 1); }, anchorMin, {0.25F, 0},
       {0.5F, 0}},
      {"TweenAnchorMinY", [](RectTransform* r) { return TweenAnchorMinY(r, 0.5F, 1); }, anchorMin, {0, 0.25F},
       {0, 0.5F}},
      {"TweenAnchoredPosition", [](RectTransform* r) { return TweenAnchoredPosition(r, {20, -10}, 1); }, anchored,
       {10, -5}, {20, -10}},
      {"TweenAnchoredPositionX", [](RectTransform* r) { return TweenAnchoredPositionX(r, 20, 1); }, anchored,
       {10, 0}, {20, 0}},
      {"TweenAnchoredPositionY", [](RectTransform* r) { return TweenAnchoredPositionY(r, 20, 1); }, anchored,
       {0, 10}, {0, 20}},
      {"TweenPivot", [](RectTransform* r) { return TweenPivot(r, {0, 1}, 1); },
       [](RectTransform* r) { return r->pivot(); }, {0.25F, 0.75F}, {0, 1}},
      {"TweenSizeDelta", [](RectTransform* r) { return TweenSizeDelta(r, {40, 20}, 1); }, sizeDelta, {20, 10},
       {40, 20}},
      {"TweenSizeDeltaX", [](RectTransform* r) { return TweenSizeDeltaX(r, 40, 1); }, sizeDelta, {20, 0}, {40, 0}},
      {"TweenSizeDeltaY", [](RectTransform* r) { return TweenSizeDeltaY(r, 40, 1); }, sizeDelta, {0, 20}, {0, 40}},
      {"TweenOffsetMax", [](RectTransform* r) { return TweenOffsetMax(r, {8, 4}, 1); }, offsetMax, {4, 2}, {8, 4}},
      {"TweenOffsetMaxX", [](RectTransform* r) { return TweenOffsetMaxX(r, 8, 1); }, offsetMax, {4, 0}, {8, 0}},
      {"TweenOffsetMaxY", [](RectTransform* r) { return TweenOffsetMaxY(r, 8, 1); }, offsetMax, {0, 4}, {0, 8}},
      {"TweenSizeWithCurrentAnchors", [](RectTransform* r) { return TweenSizeWithCurrentAnchors(r, {300, 50}, 1); },
       Size, {250, 75}, {300, 50}},
      {"TweenSizeXWithCurrentAnchors", [](RectTransform* r) { return TweenSizeXWithCurrentAnchors(r, 300, 1); }, Size,
       {250, 100}, {300, 100}},
      {"TweenSizeYWithCurrentAnchors", [](RectTransform* r) { return TweenSizeYWithCurrentAnchors(r, 50, 1); }, Size,
       {200, 75}, {200, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new child for each row, since the tween before has left its own target with changed
    // anchors, pivot or size.
    RectTransform* target = NewChild();
    const Vector2 before = c.read(target);
    auto tween = c.make(target);
    // Time passes before Play to show that making the tween neither starts it nor writes to the
    // target.
    Half();
    ExpectNear(c.read(target), before);
    tween->Play();
    Half();
    ExpectNear(c.read(target), c.half);
    Half();
    ExpectNear(c.read(target), c.end);
    EXPECT_TRUE(tween->IsCompleted());
  }
}

// The destination has a different value on each axis, and z is read through the 3D property
// because the two-component one would not show it.
TEST_F(RectTransformShortcutsTest, AnchoredPosition3DDrivesDepthToo) {
  auto tween = TweenAnchoredPosition3D(rect, {10, 20, 30}, 1);
  tween->Play();
  Half();
  const Engine::Vector3 half = rect->anchoredPosition3D();
  EXPECT_NEAR(half.x, 5, 1e-3F);
  EXPECT_NEAR(half.y, 10, 1e-3F);
  EXPECT_NEAR(half.z, 15, 1e-3F);
}

// The height runs from 0 to 40, so it is 10 after one frame and 20 after two. The width set in
// between must survive, which means the tween reads the width again for its write and doesn't keep
// the one from the start.
TEST_F(RectTransformShortcutsTest, SizeDeltaYWritesTheWidthTheRectHasAtThatMoment) {
  auto tween = TweenSizeDeltaY(rect, 40, 1);
  tween->Play();
  Frame();
  // Passes the current height back in, so that the width is the one thing changed from outside.
  rect->SetSizeDelta({15, rect->sizeDelta().y});
  Frame();
  ExpectNear(rect->sizeDelta(), {15, 20});
}

// The size kept against the anchors ends at the size asked for even when the anchors move meanwhile.
TEST_F(RectTransformShortcutsTest, SizeWithCurrentAnchorsFollowsAnchorChanges) {
  // The width starts at 200 and heads for 100. Halving the anchors' span makes the stretched part
  // 100 wide, so the final size delta must be 0. A delta of -100 worked out against the old
  // anchors would leave a width of 0.
  auto tween = TweenSizeXWithCurrentAnchors(rect, 100, 1);
  tween->Play();
  Frame();
  rect->SetAnchorMax({0.5F, 1});
  // With the frame before, this and the next frame add up to the full second.
  Half();
  Frame();
  EXPECT_NEAR(rect->rect().width, 100, 1e-3F);
}

// Losing the target counts as completion, not as an error.
TEST_F(RectTransformShortcutsTest, DestroyedRectEndsTheTweenAsCompleted) {
  auto tween = TweenSizeWithCurrentAnchors(rect, {10, 10}, 1);
  int completions = 0;
  tween->OnComplete([&] { ++completions; });
  tween->Play();
  Frame();
  Engine::Object::Destroy(rect->gameObject());
  // Half of the duration has passed by now, so the completion can't come from the tween running
  // its course.
  Frame();
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(tween->IsCompleted());
}

}  // namespace
}  // namespace TweenShortcutsTest
