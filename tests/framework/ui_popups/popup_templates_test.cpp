// Showing popups from addressable templates: the label lookup, one instance per template, release, and failures.
#include <stdexcept>

#include "framework/ui/popups/popup_root_holder.h"
#include "platform/assets/asset_paths.h"
#include "platform/assets/component_registration.h"
#include "platform/assets/resources.h"
#include "platform/async/addressables.h"
#include "platform/engine/transform.h"
#include "popup_fixture.h"

// Drives the template path of Popup: Show finds the type's name among the labelled addressable
// locations, instantiates that template under the scene's PopupRootHolder, puts the popup on the
// stack, runs the caller's callback and then the popup's own Show. The fixture points the asset
// root at test assets and registers the component types before a test begins, and restores the
// root afterwards. Lookup and loading finish over several frames, so tests step the engine before
// they check instances, log lines or the order kept in PopupCalls.
ZELVANE_COMPONENT(PopupAlpha) {}
ZELVANE_COMPONENT(PopupBeta) {}

static void RegisterTestPopups() {
  ZELVANE_USE_COMPONENT(PopupAlpha);
  ZELVANE_USE_COMPONENT(PopupBeta);
}

namespace {

using Zelvane::UI::Popup;
using Zelvane::UI::PopupRootHolder;

class PopupTemplateTest : public PopupTest {
 protected:
  PopupTemplateTest() {
    // Has to be read before UseAssets replaces it; the destructor puts it back, because the root
    // is shared by the whole process.
    previousRoot_ = Engine::AssetPaths::Root();
    UseAssets(POPUP_FIXTURES);
    RegisterTestPopups();
    Zelvane::UI::RegisterPopupManagerComponents();
  }
  ~PopupTemplateTest() override { UseAssets(previousRoot_); }

  void UseAssets(const std::filesystem::path& root) {
    // The root is set first, since the cache and the index still hold what came from the old one;
    // without dropping both, a test could be served assets of the previous root.
    Engine::AssetPaths::SetRoot(root);
    Engine::Resources::ClearCache();
    Engine::Addressables::ReloadIndex();
  }
  PopupRootHolder* MakeRoot() { return Engine::GameObject::Create("PopupRoot")->AddComponent<PopupRootHolder>(); }

  std::filesystem::path previousRoot_;
};

TEST_F(PopupTemplateTest, FirstShowWaitsForTheLookupThenInstantiatesUnderTheRoot) {
  PopupRootHolder* root = MakeRoot();
  // Get only reads the table and does not start a lookup.
  EXPECT_FALSE(Popup::Get<PopupAlpha>().has_value());  // no lookup yet
  PopupAlpha* seen = nullptr;
  Popup::Show<PopupAlpha>([&](PopupAlpha* popup) {
    seen = popup;
    PopupCalls().push_back("callback");
  });
  EXPECT_FALSE(Popup::instance()->IsDoneFindAllPopupLightWeight());
  Step(4);
  ASSERT_NE(seen, nullptr);
  EXPECT_TRUE(Popup::instance()->IsDoneFindAllPopupLightWeight());
  EXPECT_EQ(seen->transform()->parent(), root->transform());
  // The callback runs after the sorting order is set and before Show, so a caller can fill in the
  // popup before it is displayed.
  EXPECT_EQ(PopupCalls(), (std::vector<std::string>{"PopupAlpha.Sort 10", "callback", "PopupAlpha.Show"}));

  const auto location = Popup::Get<PopupAlpha>();
  ASSERT_TRUE(location.has_value());
  EXPECT_EQ(location->PrimaryKey(), "PopupAlpha");
  // Only labelled locations are in the table.
  struct Unlabelled : RecordingPopup {};
  // The lookup is done by now, so an empty answer means the type is not in the table, unlike the
  // empty answer at the start of the test.
  EXPECT_FALSE(Popup::Get<Unlabelled>().has_value());

  // The instance is reused for later shows.
  Popup::Close();
  PopupAlpha* again = nullptr;
  Popup::Show<PopupAlpha>([&](PopupAlpha* popup) { again = popup; });
  // Fewer frames than for the first show: the table is filled and the instance exists.
  Step(2);
  EXPECT_EQ(again, seen);
}

TEST_F(PopupTemplateTest, OfTwoTemplatesWithTheSameAddressTheLaterOneIsShown) {
  MakeRoot();
  PopupBeta* seen = nullptr;
  Popup::Show<PopupBeta>([&](PopupBeta* popup) { seen = popup; });
  Step(4);
  ASSERT_NE(seen, nullptr);
  const auto location = Popup::Get<PopupBeta>();
  ASSERT_TRUE(location.has_value());
  // Both entries share one key in the table, and the later one replaces the earlier without an
  // error line.
  EXPECT_EQ(location->InternalId(), "Popups/PopupBetaLater");
  EXPECT_NE(seen->transform()->Find("Later"), nullptr);  // built from the later template
  EXPECT_FALSE(log.Contains(Engine::LogType::Error, "listed twice"));
}

// A caller's callback that throws: the popup is already on the stack and its own Show does not run. Called
// directly, the error reaches the caller; from the template lookup, it ends that operation as an error line.
TEST_F(PopupTemplateTest, AThrowingCallbackStopsBeforeThePopupsShow) {
  MakeRoot();
  // Passing an existing instance needs neither the lookup nor the root holder.
  auto* direct = MakePopup<PopupBeta>("Direct");
  EXPECT_THROW(Popup::Show<PopupBeta>(direct, [](PopupBeta*) { throw std::runtime_error("callback failed"); }),
               std::runtime_error);
  EXPECT_EQ(PopupCalls(), (std::vector<std::string>{"Direct.Sort 10"}));
  EXPECT_EQ(Popup::OpenPopups(), (std::vector<Zelvane::UI::IPopup*>{direct}));

  PopupCalls().clear();
  Popup::Show<PopupAlpha>([](PopupAlpha*) { throw std::runtime_error("template callback failed"); });
  Step(4);
  // "Direct" stayed on the stack after its failed callback, so it is collapsed like any covered
  // popup and the new one is sorted one step of 10 above it: 10, then 20.
  EXPECT_EQ(PopupCalls(), (std::vector<std::string>{"Direct.Collapse", "PopupAlpha.Sort 20"}));
  EXPECT_EQ(Popup::OpenPopups().size(), 2u);
  EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "template callback failed"));
}

TEST_F(PopupTemplateTest, TwoShowsWhileTheTemplateLoadsMakeOneInstance) {
  MakeRoot();
  std::vector<PopupAlpha*> seen;
  // Both shows are requested before the lookup has finished, so neither finds an instance yet;
  // they must still end up sharing one.
  Popup::Show<PopupAlpha>([&](PopupAlpha* popup) { seen.push_back(popup); });
  Popup::Show<PopupAlpha>([&](PopupAlpha* popup) { seen.push_back(popup); });
  Step(5);
  // The second show found the same instance already on top and was ignored.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(Engine::Object::FindObjectsOfType<PopupAlpha>().size(), 1u);
  EXPECT_TRUE(log.Contains("[Popup] you trying show popup is already displayed!"));
}

TEST_F(PopupTemplateTest, ReleaseDestroysTheInstanceAndTheNextShowMakesANewOne) {
  MakeRoot();
  Popup::Release<PopupAlpha>();  // before any lookup: nothing, not even a log line
  EXPECT_EQ(log.Count(Engine::LogType::Error), 0u);

  PopupAlpha* first = nullptr;
  Popup::Show<PopupAlpha>([&](PopupAlpha* popup) { first = popup; });
  Step(4);
  ASSERT_NE(first, nullptr);
  // Taken while the instance is alive: the reference turns false on destruction, whereas the raw
  // pointer would dangle and could not be tested.
  Engine::Ref<PopupAlpha> firstRef(first);
  Popup::Release<PopupAlpha>();
  // Checked without a step, so Release has to destroy the instance and take it off the stack
  // before it returns.
  EXPECT_FALSE(firstRef);
  EXPECT_TRUE(Popup::OpenPopups().empty());

  PopupAlpha* second = nullptr;
  Popup::Show<PopupAlpha>([&](PopupAlpha* popup) { second = popup; });
  Step(4);
  ASSERT_NE(second, nullptr);
  // The new pointer is not compared with the first, because a new object may get the address of
  // the destroyed one.
  EXPECT_TRUE(Engine::Ref<PopupAlpha>(second));
}

TEST_F(PopupTemplateTest, AnInstanceDestroyedWithItsSceneIsInstantiatedAgain) {
  MakeRoot();
  PopupBeta* first = nullptr;
  Popup::Show<PopupBeta>([&](PopupBeta* popup) { first = popup; });
  Step(4);
  ASSERT_NE(first, nullptr);
  // The popup was instantiated under this root and is destroyed with it, without Release being
  // called, so the manager must notice by itself that its instance is gone.
  Engine::Object::Destroy(PopupRootHolder::instance()->gameObject());  // the scene's popup root goes away
  Step();
  MakeRoot();
  PopupBeta* second = nullptr;
  Popup::Show<PopupBeta>([&](PopupBeta* popup) { second = popup; });
  Step(4);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(Engine::Ref<PopupBeta>(second));
  // The destroyed popup must have left the stack too, or a dangling pointer would remain in this
  // list.
  EXPECT_EQ(Popup::OpenPopups(), (std::vector<Zelvane::UI::IPopup*>{second}));
}

TEST_F(PopupTemplateTest, FailuresAreLogLinesAndShowNothing) {
  PopupRootHolder* root = MakeRoot();
  Popup::Show<PopupUnknown>();
  Step(4);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[Popup] Can not find popup in addressable with key 'PopupUnknown'"));
  Popup::Release<PopupUnknown>();
  // Once the lookup is done, Release reports an unknown key as Show does, which makes two lines;
  // before any lookup it stays silent.
  EXPECT_EQ(log.Count(Engine::LogType::Error, "[Popup] Can not find popup in addressable with key 'PopupUnknown'"), 2u);

  // A template without the popup component is released again; a missing template is reported.
  Popup::Show<PopupBare>();
  Popup::Show<PopupGone>();
  Step(4);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[Popup] Template 'PopupBare' has no popup component of that type"));
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[Popup] Can not instantiate popup 'PopupGone'"));
  // One more frame for the rejected PopupBare instance to go before the root's children are
  // counted.
  Step();
  EXPECT_EQ(root->transform()->childCount(), 0);
  EXPECT_TRUE(Popup::OpenPopups().empty());
}

TEST_F(PopupTemplateTest, WithoutARootHolderNothingIsInstantiated) {
  Popup::Show<PopupAlpha>();
  Step(4);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[Popup] No PopupRootHolder in the scene to put popup 'PopupAlpha' under"));
  // The instance must not be left at the top of the scene for lack of a parent.
  EXPECT_TRUE(Engine::Object::FindObjectsOfType<PopupAlpha>().empty());
}

TEST_F(PopupTemplateTest, AFailedLookupReportsNoContainerAndIsTriedAgain) {
  MakeRoot();
  // Replaces the assets chosen by the fixture before the first Show, because that is what starts
  // the lookup.
  UseAssets(POPUP_FIXTURES_NO_LABEL);
  Popup::Show<PopupAlpha>();
  Step(4);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[Popup] Finding popups with label 'ui_popup' failed"));
  EXPECT_TRUE(log.Contains(Engine::LogType::Log, "[Popup] container null. Please check again!"));
  // The flag stays false after a failure, so the next Show looks again instead of relying on an
  // empty table.
  EXPECT_FALSE(Popup::instance()->IsDoneFindAllPopupLightWeight());

  UseAssets(POPUP_FIXTURES);
  PopupAlpha* shown = nullptr;
  Popup::Show<PopupAlpha>([&](PopupAlpha* popup) { shown = popup; });
  Step(4);
  EXPECT_NE(shown, nullptr);
}

}  // namespace
