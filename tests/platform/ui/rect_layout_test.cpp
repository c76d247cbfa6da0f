// Rect layout arithmetic: rectangles from anchors, pivots and sizes inside a parent; offsets; sizing with the
// current anchors; children keeping their anchored positions; the canvas fitting the screen and its scaler.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/ui/ui_fixture.h"

namespace Engine::UI::Testing {
namespace {

// Compares rectangles, positions and offsets with figures worked out by hand. Most tests build a
// bare parent and child, set anchors, pivot and size through the setters, and read derived values
// back at once. No test here steps a frame, so the getters must already reflect the latest setter
// calls. The last two tests start from a root canvas instead, where the 400 x 300 screen supplies
// the outer size.
class RectLayoutTest : public UITest {};

// Inputs come first and expected results after them. sizeDelta is the size beyond the span of the
// anchors, so with point anchors it is the size itself and with stretched anchors zero means the
// parent's full extent.
struct LayoutCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  Rect expectedRect;       // local rect
  Vector2 expectedLocal;   // local position (x, y) in a 200 x 100 parent with pivot (0.5, 0.5)
  // Each offset runs from an anchor corner to the matching corner of the rectangle, so an inset of
  // 10 on both sides reads as 10 in offsetMin.x and -10 in offsetMax.x.
  Vector2 offsetMin, offsetMax;
};

TEST_F(RectLayoutTest, RectAndPositionFollowAnchorsPivotAndSize) {
  // Worked example, "top stretch, pivot top": the anchors span 200 x 0, so the size is 200 x 30.
  // The rect starts at minus pivot times size, (-100, -30). The anchors lie at y = 50 from the
  // parent's centre, and -5 from there gives local y 45. offsetMin.y is -5 - 30 = -35 and
  // offsetMax.y stays -5.
  const LayoutCase cases[] = {
      {"centred point anchors", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 20}, {0, 0},
       {-20, -10, 40, 20}, {0, 0}, {-20, -10}, {20, 10}},
      {"bottom-left corner, pivot at corner", {0, 0}, {0, 0}, {0, 0}, {40, 20}, {10, 5},
       {0, 0, 40, 20}, {-90, -45}, {10, 5}, {50, 25}},
      {"stretched full parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0},
       {-100, -50, 200, 100}, {0, 0}, {0, 0}, {0, 0}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0},
       {-90, -45, 180, 90}, {0, 0}, {10, 5}, {-10, -5}},
      {"top stretch, pivot top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 30}, {0, -5},
       {-100, -30, 200, 30}, {0, 45}, {0, -35}, {0, -5}},
      {"right edge, pivot right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {50, 20}, {-4, 0},
       {-50, -10, 50, 20}, {96, 0}, {-54, -10}, {-4, 10}},
  };
  GameObject* parentObject = GameObject::Create("Parent");
  auto* parent = parentObject->AddComponent<RectTransform>();
  parent->SetSizeDelta({200, 100});
  for (const LayoutCase& c : cases) {
    // A failed EXPECT does not end the loop, so the trace tells which case it came from.
    SCOPED_TRACE(c.name);
    auto* rect = GameObject::Create(c.name, parent)->AddComponent<RectTransform>();
    rect->SetAnchorMin(c.anchorMin);
    rect->SetAnchorMax(c.anchorMax);
    rect->SetPivot(c.pivot);
    rect->SetSizeDelta(c.sizeDelta);
    rect->SetAnchoredPosition(c.anchoredPosition);
    const Rect r = rect->rect();
    EXPECT_FLOAT_EQ(r.x, c.expectedRect.x);
    EXPECT_FLOAT_EQ(r.y, c.expectedRect.y);
    EXPECT_FLOAT_EQ(r.width, c.expectedRect.width);
    EXPECT_FLOAT_EQ(r.height, c.expectedRect.height);
    EXPECT_FLOAT_EQ(rect->localPosition().x, c.expectedLocal.x);
    EXPECT_FLOAT_EQ(rect->localPosition().y, c.expectedLocal.y);
    EXPECT_FLOAT_EQ(rect->offsetMin().x, c.offsetMin.x);
    EXPECT_FLOAT_EQ(rect->offsetMin().y, c.offsetMin.y);
    EXPECT_FLOAT_EQ(rect->offsetMax().x, c.offsetMax.x);
    EXPECT_FLOAT_EQ(rect->offsetMax().y, c.offsetMax.y);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, c.anchoredPosition.x);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, c.anchoredPosition.y);
  }
}

TEST_F(RectLayoutTest, SetSizeWithCurrentAnchorsGivesThatRectSize) {
  auto* parent = GameObject::Create("Parent")->AddComponent<RectTransform>();
  parent->SetSizeDelta({200, 100});
  auto* rect = GameObject::Create("Child", parent)->AddComponent<RectTransform>();
  rect->SetAnchorMin({0.25f, 0.0f});
  rect->SetAnchorMax({0.75f, 1.0f});
  // The anchors span half of 200, which is 100, so a width of 30 needs a sizeDelta of 30 - 100 =
  // -70. Vertically they span the full 100, and 103 leaves 3.
  rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 30);
  rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 103);
  EXPECT_FLOAT_EQ(rect->rect().width, 30);
  EXPECT_FLOAT_EQ(rect->rect().height, 103);
  EXPECT_FLOAT_EQ(rect->sizeDelta().x, -70);
  EXPECT_FLOAT_EQ(rect->sizeDelta().y, 3);
}

TEST_F(RectLayoutTest, OffsetSettersMoveOneCornerOnly) {
  auto* parent = GameObject::Create("Parent")->AddComponent<RectTransform>();
  parent->SetSizeDelta({200, 100});
  auto* rect = GameObject::Create("Child", parent)->AddComponent<RectTransform>();
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetSizeDelta({0, 0});
  // Moving the top-right corner must change size and anchored position together, or the
  // bottom-left corner would drift from (0, 0).
  rect->SetOffsetMax({-10, -20});
  EXPECT_FLOAT_EQ(rect->offsetMin().x, 0);
  EXPECT_FLOAT_EQ(rect->offsetMin().y, 0);
  EXPECT_FLOAT_EQ(rect->rect().width, 190);
  EXPECT_FLOAT_EQ(rect->rect().height, 80);
  rect->SetOffsetMin({5, 5});
  EXPECT_FLOAT_EQ(rect->offsetMax().x, -10);
  EXPECT_FLOAT_EQ(rect->rect().width, 185);
  // The parent is centred on the world origin and reaches from (-100, -50) to (100, 50). Offsets
  // of (5, 5) and (-10, -20) therefore put the corners at (-95, -45) and (90, 30).
  const auto corners = rect->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
  EXPECT_FLOAT_EQ(corners[0].x, -95);
  EXPECT_FLOAT_EQ(corners[0].y, -45);
  EXPECT_FLOAT_EQ(corners[2].x, 90);
  EXPECT_FLOAT_EQ(corners[2].y, 30);
}

TEST_F(RectLayoutTest, ChildrenKeepAnchoredPositionsWhenTheParentResizes) {
  auto* parent = GameObject::Create("Parent")->AddComponent<RectTransform>();
  parent->SetSizeDelta({200, 100});
  auto* corner = GameObject::Create("Corner", parent)->AddComponent<RectTransform>();
  corner->SetAnchorMin({1, 1});
  corner->SetAnchorMax({1, 1});
  corner->SetAnchoredPosition({-10, -10});
  // The top-right anchor moves from (100, 50) to (200, 150) in the parent's space. The child's
  // local position has to follow to (190, 140) for its anchored position to stay at (-10, -10).
  parent->SetSizeDelta({400, 300});
  EXPECT_FLOAT_EQ(corner->anchoredPosition().x, -10);
  EXPECT_FLOAT_EQ(corner->localPosition().x, 190);
  EXPECT_FLOAT_EQ(corner->localPosition().y, 140);
  parent->SetPivot({0, 0});  // the parent's rect now starts at its origin
  EXPECT_FLOAT_EQ(corner->localPosition().x, 390);
}

TEST_F(RectLayoutTest, ReplacingTheTransformKeepsTreeAndIdentityAnglesReadZero) {
  GameObject* parent = GameObject::Create("Parent");
  GameObject* object = GameObject::Create("Object", parent->transform());
  object->transform()->SetLocalPosition({3, 4, 5});
  // Adding a RectTransform replaces the plain transform, so the pointer from transform() must be
  // fetched again. Parent link and depth have to carry over.
  auto* rect = object->AddComponent<RectTransform>();
  EXPECT_EQ(object->transform(), rect);
  EXPECT_EQ(rect->parent(), parent->transform());
  EXPECT_FLOAT_EQ(rect->localPosition().z, 5);
  const Vector3 euler = rect->localEulerAngles();
  // These comparisons are exact, so even a tiny rounding residue in an angle fails, also after
  // turning to 30 degrees and back.
  EXPECT_EQ(euler.x, 0.0f);
  EXPECT_EQ(euler.y, 0.0f);
  EXPECT_EQ(euler.z, 0.0f);
  rect->SetLocalEulerAngles({0, 0, 30});
  rect->SetLocalEulerAngles({0, 0, 0});
  EXPECT_EQ(rect->localEulerAngles().z, 0.0f);
}

TEST_F(RectLayoutTest, RootCanvasCoversTheScreenInPixels) {
  Canvas* canvas = MakeCanvas("Canvas");
  Image* box = MakeBox("Box", canvas->transform(), 10, 20, 30, 40);
  const Rect world = box->rectTransform()->WorldRect();
  EXPECT_FLOAT_EQ(world.x, 10);
  EXPECT_FLOAT_EQ(world.y, 20);
  EXPECT_FLOAT_EQ(world.width, 30);
  EXPECT_FLOAT_EQ(canvas->rectTransform()->rect().width, 400);
  EXPECT_FLOAT_EQ(canvas->rectTransform()->rect().height, 300);
}

TEST_F(RectLayoutTest, CanvasScalerBlendsWidthAndHeightRatios) {
  // The 400 x 300 screen against a reference of 800 x 1200 gives ratios of 0.5 for width and 0.25
  // for height. Match 0 takes the first and 1 the second. Halfway is their geometric mean, about
  // 0.354, where a plain average would give 0.375.
  struct Case {
    float match, expected;
  } const cases[] = {{0.0f, 0.5f}, {1.0f, 0.25f}, {0.5f, std::sqrt(0.5f * 0.25f)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.match);
    GameObject* object = GameObject::Create("Scaled");
    auto* canvas = object->AddComponent<Canvas>();
    auto* scaler = object->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({800, 1200});
    scaler->SetMatchWidthOrHeight(c.match);
    // Applies the scaler's settings now, since no frame runs before the checks.
    canvas->UpdateRootLayout();
    EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-5f);
    // The canvas's own units shrink or grow against the scale: at 0.5 it is 800 units wide, and
    // its lossy scale brings that back to 400 pixels.
    EXPECT_NEAR(canvas->rectTransform()->rect().width, 400.0f / c.expected, 1e-2f);
    EXPECT_NEAR(canvas->rectTransform()->lossyScale().x, c.expected, 1e-5f);
    Object::DestroyImmediate(object);
  }
  auto* scaler = GameObject::Create("Clamp")->AddComponent<CanvasScaler>();
  // Values outside 0 to 1 are clamped when set, so 3 reads back as 1.
  scaler->SetMatchWidthOrHeight(3.0f);
  EXPECT_EQ(scaler->matchWidthOrHeight(), 1.0f);
}

}  // namespace
}  // namespace Engine::UI::Testing
