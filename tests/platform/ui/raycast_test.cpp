// UI ray casts: every hit under a point, top first (canvas sorting order, then drawing order); canvas groups that
// stop blocking, masks, disabled targets; the "pointer over UI" query with a layer left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/layer_mask.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "tests/platform/ui/ui_fixture.h"

namespace Engine::UI::Testing {
namespace {

class RaycastTest : public UITest {};

std::vector<std::string> Names(const std::vector<RaycastResult>& hits) {
  std::vector<std::string> names;
  for (const RaycastResult& hit : hits) names.push_back(hit.gameObject->name());
  return names;
}

TEST_F(RaycastTest, HitsAreOrderedByCanvasOrderThenDrawingOrder) {
  Canvas* low = MakeCanvas("Low", 0);
  Canvas* high = MakeCanvas("High", 10);
  Image* back = MakeBox("Back", low->transform(), 0, 0, 200, 200);
  MakeBox("Front", back->transform(), 0, 0, 100, 100);  // a child draws over its parent
  MakeBox("Popup", high->transform(), 50, 50, 100, 100);
  MakeBox("Later sibling", low->transform(), 0, 0, 60, 60);

  EXPECT_EQ(Names(RaycastAll({55, 55})), (std::vector<std::string>{"Popup", "Later sibling", "Front", "Back"}));
  EXPECT_EQ(Names(RaycastAll({150, 150})), (std::vector<std::string>{"Popup", "Back"}));
  EXPECT_EQ(Names(RaycastAll({180, 20})), (std::vector<std::string>{"Back"}));
  EXPECT_TRUE(RaycastAll({300, 250}).empty());

  // Raising the low canvas above the popup's reverses the canvases.
  low->SetSortingOrder(20);
  EXPECT_EQ(Names(RaycastAll({55, 55})), (std::vector<std::string>{"Later sibling", "Front", "Back", "Popup"}));
}

TEST_F(RaycastTest, CanvasGroupsMasksAndTargetsDecideWhatIsHit) {
  Canvas* canvas = MakeCanvas("Canvas", 0);
  Image* panel = MakeBox("Panel", canvas->transform(), 0, 0, 200, 200);
  Image* button = MakeBox("Button", panel->transform(), 10, 10, 50, 50);
  Canvas* top = MakeCanvas("Top", 5);
  Image* overlay = MakeBox("Overlay", top->transform(), 0, 0, 400, 300);

  EXPECT_EQ(Names(RaycastAll({20, 20})), (std::vector<std::string>{"Overlay", "Button", "Panel"}));

  auto* fade = top->gameObject()->AddComponent<CanvasGroup>();
  fade->SetBlocksRaycasts(false);  // a fading screen lets presses through
  EXPECT_EQ(Names(RaycastAll({20, 20})), (std::vector<std::string>{"Button", "Panel"}));

  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  group->SetBlocksRaycasts(false);
  EXPECT_TRUE(RaycastAll({20, 20}).empty());
  // A group below that ignores its parents blocks again.
  auto* inner = button->gameObject()->AddComponent<CanvasGroup>();
  inner->SetIgnoreParentGroups(true);
  EXPECT_EQ(Names(RaycastAll({20, 20})), (std::vector<std::string>{"Button"}));
  group->SetBlocksRaycasts(true);

  button->SetRaycastTarget(false);
  EXPECT_EQ(Names(RaycastAll({20, 20})), (std::vector<std::string>{"Panel"}));
  button->SetRaycastTarget(true);

  // A mask clips its children's hits to its rectangle.
  panel->rectTransform()->SetSizeDelta({30, 30});
  panel->gameObject()->AddComponent<RectMask2D>();
  EXPECT_EQ(Names(RaycastAll({20, 20})), (std::vector<std::string>{"Button", "Panel"}));
  EXPECT_TRUE(RaycastAll({50, 50}).empty());

  // Inactive objects, and canvases without a ray caster, are never hit.
  overlay->gameObject()->SetActive(false);
  fade->SetBlocksRaycasts(true);
  EXPECT_EQ(Names(RaycastAll({20, 20})), (std::vector<std::string>{"Button", "Panel"}));
  Object::DestroyImmediate(canvas->GetComponent<GraphicRaycaster>());
  EXPECT_TRUE(RaycastAll({20, 20}).empty());
}

TEST_F(RaycastTest, PointerOverUIReportsLayersAndCanLeaveOneOut) {
  LayerMask::SetLayerName(8, "BackGround");
  Canvas* canvas = MakeCanvas("Canvas");
  Image* background = MakeBox("Background", canvas->transform(), 0, 0, 400, 300);
  background->gameObject()->SetLayer(LayerMask::NameToLayer("BackGround"));
  Image* button = MakeBox("Button", canvas->transform(), 10, 10, 50, 50);
  button->gameObject()->SetLayer(5);

  const auto hits = RaycastAll({20, 20});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].layer, 5);
  EXPECT_EQ(hits[1].layer, 8);
  EXPECT_TRUE(IsPointerOverUI({20, 20}, 8));
  EXPECT_FALSE(IsPointerOverUI({200, 200}, 8));
  EXPECT_TRUE(IsPointerOverUI({200, 200}));

  EventSystem* system = MakeEventSystem();
  driver.PointerMove(20, 20);
  driver.Step(1);
  EXPECT_TRUE(system->IsPointerOverGameObject());
  canvas->gameObject()->SetActive(false);
  EXPECT_FALSE(system->IsPointerOverGameObject());
}

}  // namespace
}  // namespace Engine::UI::Testing
