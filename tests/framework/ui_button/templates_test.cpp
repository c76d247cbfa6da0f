// A button made from a template: its fields, references and motion data load; an image is added when the
// object has none; and the resting scale is the affected object's.
#include "platform/assets/asset_paths.h"
#include "platform/assets/resources.h"
#include "platform/assets/template_instantiate.h"
#include "tests/framework/ui_button/button_fixture.h"

namespace UIButtonTest {
namespace {

using Zelvane::UI::UIButtonTMP;

TEST_F(ButtonTest, TemplateButtonLoadsItsFieldsAndGetsAnImage) {
  Engine::AssetPaths::SetRoot(ZELVANE_SOURCE_DIR "/tests/framework/ui_button/fixtures");
  auto source = Engine::Resources::Load<UIButtonTMP>("Buttons/TabButton");
  ASSERT_TRUE(source);
  UIButtonTMP* tab = Engine::Instantiate(source, canvas->transform());
  ASSERT_NE(tab, nullptr);

  EXPECT_NE(tab->GetComponent<Engine::UI::Image>(), nullptr);
  EXPECT_EQ(tab->targetGraphic(), tab->GetComponent<Engine::UI::Image>());
  ASSERT_NE(tab->Label(), nullptr);
  EXPECT_EQ(tab->Label()->text(), "WORLD");
  Engine::Transform* arrow = tab->transform()->Find("Arrow");
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(tab->AffectObject(), arrow);
  EXPECT_FALSE(tab->IsAffectToSelf());
  EXPECT_EQ(tab->DefaultScale(), (Engine::Vector3{1.5F, 1.5F, 1.0F}));

  EXPECT_EQ(tab->clickType, EButtonClickType::Delayed);
  EXPECT_FALSE(tab->allowMultipleClick);
  EXPECT_FLOAT_EQ(tab->doubleClickInterval, 0.3F);
  EXPECT_TRUE(tab->isMotion);
  EXPECT_EQ(tab->motionData.motion, EButtonMotion::Immediate);
  EXPECT_FLOAT_EQ(tab->motionData.scale.x, 0.8F);
  EXPECT_EQ(tab->motionData.interpolatorDown.ease, Zelvane::Tween::Ease::OutBack);
  EXPECT_FLOAT_EQ(tab->motionData.durationUp, 0.1F);  // not in the file: the default stays
  EXPECT_EQ(tab->motionDataUnableInteract.motion, EButtonMotion::Late);
  EXPECT_FLOAT_EQ(tab->motionDataUnableInteract.scale.y, 1.15F);
  EXPECT_EQ(tab->onClick().GetPersistentEventCount(), 1);

  // The template's click listener runs one window after a lone click.
  tab->GetComponent<Engine::UI::RectTransform>()->SetAnchoredPosition({kOnX, kOnY});
  button->gameObject()->SetActive(false);
  Step();
  Tap();
  EXPECT_TRUE(arrow->gameObject()->activeSelf());
  Step(8);
  EXPECT_FALSE(arrow->gameObject()->activeSelf());
}

}  // namespace
}  // namespace UIButtonTest
