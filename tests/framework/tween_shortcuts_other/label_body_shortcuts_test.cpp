// TweenExtension on a text label's byte face colour and visible-character count, on 3D and 2D physics bodies
// (writes are move requests that land at the next physics step) and on a scroll view.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/time.h"
#include "platform/math/quaternion.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/scroll_rect.h"
#include "framework/tween_shortcuts_other/shortcuts_fixture.h"

namespace TweenShortcutsOtherTest {
namespace {

using Engine::Color32;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

class LabelShortcutsTest : public ShortcutsFixture {};

TEST_F(LabelShortcutsTest, FaceColourChannelsStoreClampedAndRoundedHalfToEven) {
  struct Case {
    float channel;
    std::uint8_t stored;
  };
  // Converting a NaN, an infinity or another out-of-range float to an integer is undefined in C++,
  // so these inputs must be brought into range before the byte is made. NaN needs a rule of its
  // own, since it compares false with both limits; the expected result is 0.
  const std::vector<Case> cases = {
      {0.5F, 128},  // 127.5 goes to the even neighbour
      {1.0F, 255},
      {0.0F, 0},
      {-0.25F, 0},
      {1.75F, 255},
      {std::numeric_limits<float>::quiet_NaN(), 0},
      {std::numeric_limits<float>::infinity(), 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.channel);
    // Clearing the bytes first means that an expected 128 or 255 comes from this case's own write
    // and not from the case before.
    text->SetFaceColor(Color32(0, 0, 0, 0));
    // A zero duration writes the destination when the tween starts.
    TweenFaceColor(text, Color(c.channel, c.channel, c.channel, c.channel), 0)->Play();
    const Color32 face = text->faceColor();
    EXPECT_EQ(face.r, c.stored);
    EXPECT_EQ(face.a, c.stored);
  }
}

TEST_F(LabelShortcutsTest, FaceColourTweensFromTheStoredBytes) {
  text->SetFaceColor(Color32(0, 255, 100, 255));
  // Blue starts and ends at 100/255, so its byte must survive the trip to float and back unchanged
  // while the other channels move.
  auto tween = TweenFaceColor(text, Color(1, 0, 100.0F / 255.0F, 0), 1);
  tween->Play();
  Half();
  const Color32 half = text->faceColor();
  // Red rises from 0 to 1 and green and alpha fall from 1 to 0, so all three pass 0.5 here; 0.5 *
  // 255 = 127.5, which is stored as 128.
  EXPECT_EQ(half.r, 128);
  EXPECT_EQ(half.g, 128);
  EXPECT_EQ(half.b, 100);
  EXPECT_EQ(half.a, 128);
  Half();
  EXPECT_EQ(text->faceColor(), Color32(255, 0, 100, 0));
}

TEST_F(LabelShortcutsTest, FaceAlphaLeavesRedGreenAndBlueBytesAsTheyWere) {
  // Red, green and blue have three different values, so a swapped or rewritten channel would show
  // up in the comparisons below.
  text->SetFaceColor(Color32(7, 128, 201, 255));
  auto tween = TweenFaceColorAlpha(text, 0, 1);
  tween->Play();
  Half();
  EXPECT_EQ(text->faceColor(), Color32(7, 128, 201, 128));  // started at 1.0, halfway 0.5
  Half();
  EXPECT_EQ(text->faceColor(), Color32(7, 128, 201, 0));
}

TEST_F(LabelShortcutsTest, VisibleCharactersStepThroughWholeCounts) {
  text->SetMaxVisibleCharacters(0);
  auto tween = TweenMaxVisibleCharacters(text, 10, 1);
  tween->Play();
  // An explicit frame length places the sample between two whole counts: 0.45 of the way from 0 to
  // 10 is 4.5. The 0.55 s frame below then fills up the 1-second duration.
  Frame(0.45);
  EXPECT_EQ(text->maxVisibleCharacters(), 4);  // 4.5 cut toward zero
  Frame(0.55);
  EXPECT_EQ(text->maxVisibleCharacters(), 10);
  EXPECT_TRUE(tween->IsCompleted());
}

class BodyShortcutsTest : public ShortcutsFixture {
protected:
  void SetUp() override {
    ShortcutsFixture::SetUp();
    // Fixed steps of 0.02 s fit about twelve times into a 0.25 s frame, so each default frame runs
    // physics steps that can carry out a waiting move request.
    Engine::Time::SetFixedDeltaTime(0.02F);
  }
  // Places the object before the rigidbody is added, so the body starts out at the requested pose.
  // It is kinematic, so forces and gravity do not disturb the positions the tests compare. The
  // returned pointer belongs to the game object and dies with it.
  Engine::Rigidbody* Body3D(Vector3 position, Vector3 euler = {}) {
    GameObject* object = GameObject::Create("Body", nullptr);
    object->transform()->SetPosition(position);
    object->transform()->SetEulerAngles(euler);
    auto* body = object->AddComponent<Engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    object->AddComponent<Engine::BoxCollider>();
    return body;
  }
  Engine::Rigidbody2D* Body2D(Vector2 position) {
    GameObject* object = GameObject::Create("Body2D", nullptr);
    object->transform()->SetPosition(position);
    auto* body = object->AddComponent<Engine::Rigidbody2D>();
    body->SetIsKinematic(true);
    object->AddComponent<Engine::BoxCollider2D>();
    return body;
  }
};

// Compares axis by axis with an absolute tolerance, so a failure names the component that is off.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3F) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(BodyShortcutsTest, PositionWritesAreMovesThatLandAtTheNextPhysicsStep) {
  Engine::Rigidbody* body = Body3D({0, 0, 0});
  Frame();
  auto tween = TweenPosition(body, {4, 0, 0}, 1);
  tween->Play();
  Frame();
  // The update asked to move to x = 1; no physics step has run since.
  ExpectNear(body->position(), {0, 0, 0});
  // Within a frame the physics steps come before the tween update. This frame therefore first
  // lands the request for x = 1 and then asks for x = 2, which is not visible yet.
  Frame();
  ExpectNear(body->position(), {1, 0, 0});
  // These two frames bring the tween to 0.75 s and 1 s, and the second one asks for x = 4. The
  // single frame after them is needed to run the steps that land it.
  Half();
  Frame();
  ExpectNear(body->position(), {4, 0, 0});
  EXPECT_TRUE(tween->IsCompleted());
}

TEST_F(BodyShortcutsTest, TwoDimensionalPositionMovesTheBody) {
  Engine::Rigidbody2D* body = Body2D({0, 0});
  Frame();
  auto tween = TweenPosition(body, Vector2(4, 2), 1);
  tween->Play();
  Frame();
  EXPECT_NEAR(body->position().x, 0, 1e-4F);
  // Four more frames make 1.25 s in all: the tween ends on the third, and the fourth lands its
  // last request.
  Half();
  Half();
  EXPECT_NEAR(body->position().x, 4, 1e-4F);
  EXPECT_NEAR(body->position().y, 2, 1e-4F);
}

TEST_F(BodyShortcutsTest, RotationRunsStraightFromTheAnglesReadToTheDestination) {
  Engine::Rigidbody* body = Body3D({0, 0, 0}, {0, 0, 30});
  Frame();
  auto tween = TweenRotation(body, Vector3(0, 0, 90), 1);
  tween->Play();
  Half();
  Frame();  // the halfway request lands at this frame's steps
  // Halfway from 30 to 90 degrees is 60. The same frame has already asked for 75, but that lands
  // only in the next one.
  EXPECT_NEAR(body->rotation().eulerAngles().z, 60, 1e-2F);
  // This frame lands 75 degrees and brings the tween to its end, where it asks for 90.
  Frame();
  Frame();  // the end write lands
  EXPECT_NEAR(body->rotation().eulerAngles().z, 90, 1e-2F);
}

TEST_F(BodyShortcutsTest, TwoAngleRotationWritesZeroForZ) {
  Engine::Rigidbody* body = Body3D({0, 0, 0}, {0, 0, 30});
  Frame();
  auto tween = TweenRotation(body, Vector2(20, 0), 1);
  tween->Play();
  Frame();
  Frame();  // the first write (x = 5) has landed
  const Quaternion expected = Quaternion::Euler(5, 0, 0);
  // A quaternion and its negation describe the same rotation, hence the absolute value. Had the
  // starting z of 30 degrees survived, the dot product would be cos(15 degrees), about 0.966, far
  // outside the tolerance.
  EXPECT_NEAR(std::fabs(Quaternion::Dot(expected, body->rotation())), 1.0F, 1e-5F);
}

TEST_F(BodyShortcutsTest, DestroyedBodyIsNeverMoved) {
  Engine::Rigidbody* body = Body3D({0, 0, 0});
  Frame();
  auto tween = TweenPosition(body, {4, 0, 0}, 1);
  int completions = 0;
  tween->OnComplete([&completions] { ++completions; });
  tween->Play();
  Frame();
  // Destroying the game object takes the rigidbody with it a quarter of the way through, so the
  // body pointer must not be used from here on.
  Engine::Object::Destroy(body->gameObject());
  Half();
  Half();
  // Losing the target does not stop the tween: it runs out its time and completes. The four frames
  // since then reach 1.25 s, one frame past the end, so the count also shows that the callback
  // does not fire again.
  EXPECT_TRUE(tween->IsCompleted());
  EXPECT_EQ(completions, 1);
}

class ScrollShortcutsTest : public ShortcutsFixture {
protected:
  void SetUp() override {
    ShortcutsFixture::SetUp();
    GameObject* canvas = GameObject::Create("Canvas", nullptr);
    canvas->AddComponent<Engine::UI::Canvas>();
    GameObject* view = GameObject::Create("View", canvas->transform());
    auto* viewRect = view->AddComponent<Engine::UI::RectTransform>();
    // With both anchors on one point, the size delta is the rectangle's actual size.
    viewRect->SetAnchorMin({0, 0});
    viewRect->SetAnchorMax({0, 0});
    viewRect->SetPivot({0, 0});
    viewRect->SetSizeDelta({200, 100});
    GameObject* content = GameObject::Create("Content", view->transform());
    auto* contentRect = content->AddComponent<Engine::UI::RectTransform>();
    contentRect->SetAnchorMin({0, 0});
    contentRect->SetAnchorMax({0, 0});
    contentRect->SetPivot({0, 0});
    // The content exceeds the 200 by 100 view by 800 and 400 units. Without that overflow there
    // would be nothing to scroll, and a normalised position would have no range to map to.
    contentRect->SetSizeDelta({1000, 500});
    scroll = view->AddComponent<Engine::UI::ScrollRect>();
    scroll->SetContent(contentRect);
    // Set after the content is attached, because the position is relative to it. The first tween
    // reads its start from here.
    scroll->SetNormalizedPosition({0, 0});
  }
  Engine::UI::ScrollRect* scroll = nullptr;
};

TEST_F(ScrollShortcutsTest, NormalisedPositionMembersDriveBothAxesOrOne) {
  auto both = TweenNormalizedPosition(scroll, {1, 0.5F}, 1);
  both->Play();
  Half();
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5F, 1e-3F);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25F, 1e-3F);
  Half();

  // The first tween ended at (1, 0.5), so horizontal runs from 1 back to 0 while vertical must
  // stay at 0.5.
  auto horizontal = TweenHorizontalNormalizedPosition(scroll, 0, 1);
  horizontal->Play();
  Half();
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5F, 1e-3F);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5F, 1e-3F);
  Half();

  // Vertical goes from 0.5 to 1 and is at 0.75 halfway; horizontal must keep the 0 that the
  // previous tween left.
  auto vertical = TweenVerticalNormalizedPosition(scroll, 1, 1);
  vertical->Play();
  Half();
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.0F, 1e-3F);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75F, 1e-3F);
}

}  // namespace
}  // namespace TweenShortcutsOtherTest
