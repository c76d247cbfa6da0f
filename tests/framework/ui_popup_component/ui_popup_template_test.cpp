// A popup template found by the manager under the label "ui_popup" and addressed by the component's class name.
#include "framework/ui/popups/popup_root_holder.h"
#include "platform/assets/asset_paths.h"
#include "platform/assets/resources.h"
#include "platform/async/addressables.h"
#include "platform/engine/input.h"
#include "platform/ui/ui_registration.h"
#include "ui_popup_fixture.h"

namespace UIPopupTest {
namespace {

// Takes one popup template through a whole life: loading it by type, the opening scale animation,
// closing by the back key, and a second show that returns the same object. The fixture registers
// the component types and switches the asset root to the test tree before the test body runs, then
// puts the previous root back in its destructor. Loading is asynchronous, so the test pumps frames
// until the callback has delivered the popup, and uses fixed frame counts only to sample the
// animation.
class UIPopupTemplateTest : public UIPopupFixture {
 protected:
  UIPopupTemplateTest() {
    previousRoot_ = Engine::AssetPaths::Root();
    Engine::UI::RegisterUIComponents();
    Zelvane::UI::RegisterPopupManagerComponents();
    Zelvane::UI::RegisterUIPopupComponents();
    UseAssets(UI_POPUP_FIXTURES);
  }
  ~UIPopupTemplateTest() override { UseAssets(previousRoot_); }

  // The root is set first so that the index reload reads the new tree. Clearing the cache keeps
  // assets loaded under the old root from being returned.
  void UseAssets(const std::filesystem::path& root) {
    Engine::AssetPaths::SetRoot(root);
    Engine::Resources::ClearCache();
    Engine::Addressables::ReloadIndex();
  }

  std::filesystem::path previousRoot_;
};

TEST_F(UIPopupTemplateTest, TemplatePopupShowsWithItsFieldsAndClosesByTheBackKey) {
  Engine::GameObject::Create("PopupRoot")->AddComponent<Zelvane::UI::PopupRootHolder>();
  UIPopup* shown = nullptr;
  Popup::Show<UIPopup>([&](UIPopup* popup) { shown = popup; });
  ASSERT_TRUE(PumpUntil([&] { return shown != nullptr; }));
  EXPECT_EQ(shown->Id(), "01HZX3Q7Y2TEMPLATEPOPUP001");
  ASSERT_EQ(shown->GetClosePopupButtons().size(), 1u);
  EXPECT_EQ(shown->GetClosePopupButtons()[0]->gameObject()->name(), "Close");
  EXPECT_NE(shown->GraphicRaycaster(), nullptr);  // added with the component
  EXPECT_EQ(shown->Canvas()->sortingOrder(), 10);

  Engine::UI::RectTransform* container = shown->ContainerTransform();
  ASSERT_NE(container, nullptr);
  Step(16);  // half of the 0.5 s display
  // The tolerance is there because 16 whole frames need not land exactly on the midpoint; the
  // later check after 20 more frames is exact.
  EXPECT_NEAR(container->localScale().x, 0.5F, 0.05F);
  Step(20);
  EXPECT_FLOAT_EQ(container->localScale().x, 1.0F);

  driver.Key(Engine::KeyCode::Escape);
  // Waits for the slide to begin before waiting for deactivation, so a popup that vanished without
  // moving would fail here.
  ASSERT_TRUE(PumpUntil([&] { return container->localPosition().y < -1.0F; }));
  ASSERT_TRUE(PumpUntil([&] { return !shown->Active(); }));
  EXPECT_FLOAT_EQ(container->localPosition().y, -200.0F);
  EXPECT_TRUE(OpenIds().empty());

  // The instance is reused by the next show.
  UIPopup* again = nullptr;
  Popup::Show<UIPopup>([&](UIPopup* popup) { again = popup; });
  ASSERT_TRUE(PumpUntil([&] { return again != nullptr; }));
  EXPECT_EQ(again, shown);
  EXPECT_TRUE(again->Active());
}

}  // namespace
}  // namespace UIPopupTest
