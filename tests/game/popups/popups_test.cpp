// The popup base and registry over small templates (grow/shrink, flip/fade, no animation): start-up order and
// lookups, show and hide with their hooks and animations, a show during a hide, and the pressable button.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/data/config_controller.h"
#include "game/popups/button_custom.h"
#include "game/popups/popup_controller.h"
#include "game/popups/popup_registration.h"
#include "game/popups/popup_ui.h"
#include "game/setup/game_setup.h"
#include "game/services/sound/sound_controller.h"
#include "platform/anim/tween/tween.h"
#include "platform/assets/asset_paths.h"
#include "platform/assets/component_registration.h"
#include "platform/assets/resources.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "game/data/data.h"
#include "platform/engine/engine.h"
#include "platform/engine/headless_driver.h"
#include "platform/log/log_capture.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_registration.h"

namespace {

// Three small popup classes write the names of their hooks into one shared list, gHooks, so a test
// can compare the exact order of calls with an expected vector. The fixture prepares process-wide
// state (preferences, component types, asset root, configs), MakeRegistry assembles a controller
// whose start-up creates the popups, and Step moves simulated time forward. Tests then call the
// controller and look at hooks, active flags, scale and alpha. gHooks outlives a single popup and
// a single test, so the fixture empties it at the start, and tests empty it again between phases.
std::vector<std::string> gHooks;

// The name is a template argument so that each instantiation is a separate class with its own
// label. The argument must be a named array with static storage, such as kA, because C++ does not
// accept a string literal there.
template <const char* Name>
class RecordingPopup : public Popup {
public:
  // The suffix records whether the object was already switched on when the hook ran. A normal show
  // gives "A.BeforeShow", since activation comes later; a show that interrupts a hide gives
  // "A.BeforeShow(active)".
  void BeforeShow() override { gHooks.push_back(std::string(Name) + ".BeforeShow" + (gameObject()->activeSelf() ? "(active)" : "")); }
  void AfterShown() override { gHooks.push_back(std::string(Name) + ".AfterShown"); }
  void BeforeHide() override { gHooks.push_back(std::string(Name) + ".BeforeHide"); }
  // Without the suffix, the object was already inactive when this ran, and that is the order the
  // tests expect.
  void AfterHidden() override { gHooks.push_back(std::string(Name) + ".AfterHidden" + (gameObject()->activeSelf() ? "(active)" : "")); }
};
constexpr char kA[] = "A";
constexpr char kB[] = "B";
constexpr char kC[] = "C";

}  // namespace

// The registry keys popups by exact class, so each template needs a distinct type even though the
// bodies are empty. GrowShrink carries TestPopupA, FlipFade TestPopupB and Plain TestPopupC.
class TestPopupA : public RecordingPopup<kA> {};
class TestPopupB : public RecordingPopup<kB> {};
class TestPopupC : public RecordingPopup<kC> {};

ZELVANE_COMPONENT(TestPopupA) { AddPopupFields(fields); }
ZELVANE_COMPONENT(TestPopupB) { AddPopupFields(fields); }
ZELVANE_COMPONENT(TestPopupC) { AddPopupFields(fields); }

class PopupTest : public ::testing::Test {
protected:
  PopupTest() {
    Engine::Debug::SetQuiet(true);
    Engine::PlayerPrefs::OpenInMemory();
    Engine::UI::RegisterUIComponents();
    RegisterPopupComponents();
    ZELVANE_USE_COMPONENT(TestPopupA);
    ZELVANE_USE_COMPONENT(TestPopupB);
    ZELVANE_USE_COMPONENT(TestPopupC);
    Engine::AssetPaths::SetRoot(ZELVANE_SOURCE_DIR "/tests/game/popups/fixtures");
    Tweening::Reset();
    ConfigController::Game = std::make_shared<GameConfig>();
    // Half a second is eight frames of Step, so the animated tests run nine frames to get past the
    // end and four to look at the middle.
    ConfigController::Game->DurationPopup = 0.5f;
    gHooks.clear();
  }
  // Tweens, configs and preferences are static and would carry over into the next test. This body
  // runs before the driver member is destroyed, so they are dropped while the engine still exists.
  ~PopupTest() override {
    Tweening::Reset();
    ConfigController::Game.reset();
    ConfigController::Sound.reset();
    Engine::PlayerPrefs::Close();
  }

  // A registry over the given templates, under a canvas below its own object, with a main camera of that aspect.
  PopupController* MakeRegistry(const std::vector<std::string>& templates, float aspect = 0.5f) {
    auto* cameraObject = Engine::GameObject::Create("Main Camera", nullptr);
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Engine::Camera>()->SetAspect(aspect);
    // Holds back the start-up of the objects made below until the function returns.
    // PopupController therefore starts with its canvas, scaler and template list already filled,
    // and callers can read the finished dictionary without stepping a frame.
    Engine::CreationBatch batch;
    auto* root = Engine::GameObject::Create("PopupController", nullptr);
    auto* canvas = Engine::GameObject::Create("Canvas", root->transform());
    auto* scaler = canvas->AddComponent<Engine::UI::CanvasScaler>();
    // Start-up sets this to 0 or 1, so a remaining 0.5 proves that it never got that far.
    scaler->SetMatchWidthOrHeight(0.5f);
    auto* registry = root->AddComponent<PopupController>();
    registry->CanvasTransform = Engine::Ref<Engine::Transform>(canvas->transform());
    registry->CanvasScaler = Engine::Ref<Engine::UI::CanvasScaler>(scaler);
    for (const auto& name : templates) registry->Popups.push_back(Engine::Resources::Load<Popup>("Popups/" + name));
    return registry;
  }
  // A sixteenth of a second is exact in binary, so frame times add up without rounding: 8 frames
  // are exactly 0.5 s.
  void Step(int frames = 1) { driver.Step(frames, 1.0 / 16); }  // 16 frames = 1 s

  Engine::HeadlessDriver driver;
  Engine::LogCapture log;
};

// No frame is stepped here: the popups exist as soon as MakeRegistry returns. The empty hook list
// further down also shows that creating them hidden does not count as a hide.
TEST_F(PopupTest, StartUpMakesEveryTemplateHiddenInListOrderKeyedByExactClass) {
  PopupController* registry = MakeRegistry({"GrowShrink", "FlipFade", "Plain"});
  ASSERT_EQ(registry->dictionary.size(), 3u);
  Engine::Transform* canvas = registry->CanvasTransform.Get();
  ASSERT_EQ(canvas->childCount(), 3);
  std::vector<Popup*> made{registry->Get<TestPopupA>(), registry->Get<TestPopupB>(), registry->Get<TestPopupC>()};
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(made[i], nullptr);
    EXPECT_EQ(made[i]->transform()->parent(), canvas);
    EXPECT_FALSE(made[i]->gameObject()->activeSelf());
    EXPECT_EQ(made[i]->Canvas()->sortingOrder(), i) << "the first template draws lowest";
  }
  EXPECT_EQ(made[0]->gameObject()->name(), "GrowShrink");
  EXPECT_EQ(registry->Get<Popup>(), nullptr) << "the lookup is by exact class, not by base";
  EXPECT_EQ(registry->Get<PopupUI>(), nullptr);
  registry->Show<PopupUI>();  // unregistered: nothing
  EXPECT_TRUE(gHooks.empty());
  EXPECT_EQ(Singleton<PopupController>::Instance(), registry);
  EXPECT_EQ(registry->gameObject()->scene().name(), "DontDestroyOnLoad");
}

TEST_F(PopupTest, CanvasScalerMatchFollowsTheCameraAspect) {
  struct Case { float aspect; float match; };
  // The switch lies just above 0.7: that aspect still matches the width (0), while 0.71 already
  // matches the height (1).
  for (Case c : {Case{0.5f, 0.0f}, Case{0.7f, 0.0f}, Case{0.71f, 1.0f}, Case{1.78f, 1.0f}}) {
    Engine::HeadlessDriver fresh;
    PopupController* registry = MakeRegistry({"Plain"}, c.aspect);
    EXPECT_EQ(registry->CanvasScaler->matchWidthOrHeight(), c.match) << c.aspect;
  }
}

// Plain is stored under TestPopupC, then PlainAgain has the same class and the insertion fails.
// The failure reaches the log instead of the caller, the first popup stays usable, and neither
// GrowShrink nor the scaler step is reached.
TEST_F(PopupTest, SecondTemplateOfOneClassEndsTheStartUpThere) {
  PopupController* registry = MakeRegistry({"Plain", "PlainAgain", "GrowShrink"});
  EXPECT_TRUE(log.Contains("An item with the same key has already been added"));
  EXPECT_NE(registry->Get<TestPopupC>(), nullptr);
  EXPECT_EQ(registry->Get<TestPopupA>(), nullptr) << "later templates are not made";
  EXPECT_EQ(registry->CanvasScaler->matchWidthOrHeight(), 0.5f) << "the scaler is not set";
}

TEST_F(PopupTest, ShowHideAndHideAllWithoutAnimations) {
  PopupController* registry = MakeRegistry({"Plain", "GrowShrink"});
  Popup* plain = registry->Get<TestPopupC>();
  registry->Show<TestPopupC>();
  EXPECT_EQ(gHooks, (std::vector<std::string>{"C.BeforeShow", "C.AfterShown"})) << "all inside the call";
  EXPECT_TRUE(plain->gameObject()->activeSelf());
  registry->Show<TestPopupC>();
  EXPECT_EQ(gHooks.size(), 2u) << "an open popup is not shown again";

  gHooks.clear();
  registry->HideAll();
  EXPECT_EQ(gHooks, (std::vector<std::string>{"C.BeforeHide", "C.AfterHidden"})) << "inactive popups are skipped";
  EXPECT_FALSE(plain->gameObject()->activeSelf());
  gHooks.clear();
  // Hiding a popup that is already inactive must not run its hooks a second time.
  registry->Hide<TestPopupC>();
  EXPECT_TRUE(gHooks.empty());
}

TEST_F(PopupTest, GrowInAndShrinkOutTakeThePopupDuration) {
  PopupController* registry = MakeRegistry({"GrowShrink"});
  Popup* popup = registry->Get<TestPopupA>();
  Engine::Transform* container = popup->Container->transform();
  registry->Show<TestPopupA>();
  EXPECT_EQ(gHooks, std::vector<std::string>{"A.BeforeShow"});
  // One frame is 0.0625 s of the 0.5 s, so the panel is still growing; the next eight bring the
  // total to 0.5625 s, past the end, and only then does AfterShown run.
  Step();
  EXPECT_LT(container->localScale().x, 1.0f);
  Step(8);
  EXPECT_EQ(gHooks.back(), "A.AfterShown");
  EXPECT_EQ(container->localScale(), (Engine::Vector3{1, 1, 1}));

  gHooks.clear();
  registry->Hide<TestPopupA>();
  Step(4);
  EXPECT_TRUE(popup->gameObject()->activeSelf()) << "active while closing";
  Step(5);
  EXPECT_EQ(gHooks, (std::vector<std::string>{"A.BeforeHide", "A.AfterHidden"}));
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_EQ(container->localScale(), (Engine::Vector3{0.7f, 0.7f, 0.7f}));

  // Shown without animation, the popup keeps the shrunk panel.
  popup->UseShowAnimation = false;
  registry->Show<TestPopupA>();
  EXPECT_EQ(container->localScale(), (Engine::Vector3{0.7f, 0.7f, 0.7f}));
}

// The flip starts turned about the y axis and ends at zero. The fade lowers the group's alpha,
// which must return to 1 after the hide, or a later show without a fade would be invisible.
TEST_F(PopupTest, FlipInAndFadeOutLeaveTheGroupOpaqueOnceHidden) {
  PopupController* registry = MakeRegistry({"FlipFade"});
  Popup* popup = registry->Get<TestPopupB>();
  Engine::Transform* container = popup->Container->transform();
  registry->Show<TestPopupB>();
  Step();
  EXPECT_GT(container->localEulerAngles().y, 1.0f);
  Step(8);
  EXPECT_EQ(gHooks.back(), "B.AfterShown");
  EXPECT_NEAR(container->localEulerAngles().y, 0.0f, 1e-3f);

  registry->Hide<TestPopupB>();
  Step(4);
  EXPECT_LT(popup->CanvasGroup()->alpha(), 1.0f);
  Step(5);
  EXPECT_EQ(gHooks.back(), "B.AfterHidden");
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_EQ(popup->CanvasGroup()->alpha(), 1.0f);
}

// A popup asked to show while it is still closing used to be ignored and then switched off by its hide; the
// show now cancels the hide, so a restarted level keeps its HUD.
TEST_F(PopupTest, ShowDuringAHideCancelsTheHideAndASecondHideIsIgnored) {
  PopupController* registry = MakeRegistry({"GrowShrink", "FlipFade"});
  for (bool fade : {false, true}) {
    gHooks.clear();
    // The two lookups return unrelated pointer types, so one branch is cast to give the
    // conditional a common type.
    Popup* popup = fade ? static_cast<Popup*>(registry->Get<TestPopupB>()) : registry->Get<TestPopupA>();
    // The show then finishes inside its call, which leaves the hide as the only animation running
    // when the second show arrives.
    popup->UseShowAnimation = false;
    popup->Show();
    registry->HideAll();
    Step(3);
    ASSERT_TRUE(popup->IsHiding());
    registry->HideAll();  // closing already: not hidden twice
    if (fade) registry->Show<TestPopupB>(); else registry->Show<TestPopupA>();
    // A full second passes, well beyond the 0.5 s hide. If the cancelled hide were still alive, it
    // would switch the popup off here and add an AfterHidden entry.
    Step(16);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_FALSE(popup->IsHiding());
    std::string n = fade ? "B" : "A";
    std::vector<std::string> own;
    // In the second pass the first popup is still open, so HideAll hides it too and its hooks land
    // in the same list. The filter keeps entries that begin with this popup's letter.
    for (const auto& hook : gHooks)
      if (hook.rfind(n, 0) == 0) own.push_back(hook);
    EXPECT_EQ(own, (std::vector<std::string>{n + ".BeforeShow", n + ".AfterShown", n + ".BeforeHide",
                                                n + ".BeforeShow(active)", n + ".AfterShown"}));
    if (fade) {
      EXPECT_EQ(popup->CanvasGroup()->alpha(), 1.0f) << "a cut-short fade is undone";
    }
  }
}

TEST_F(PopupTest, ButtonClicksOnReleaseOverItWithTheClickSound) {
  Engine::AudioClip::Create("click", 0.2f);
  auto sound = std::make_shared<SoundConfig>();
  sound->SoundDatas = {SoundData{SoundType::ClickButton, {"click"}}};
  ConfigController::Sound = sound;
  auto* soundRoot = Engine::GameObject::Create("Sound", nullptr);
  auto* fx = Engine::GameObject::Create("Fx", soundRoot->transform())->AddComponent<Engine::AudioSource>();
  soundRoot->AddComponent<SoundController>()->FxAudio = Engine::Ref<Engine::AudioSource>(fx);
  Engine::AudioDevice::ClearRecord();

  auto* object = Engine::GameObject::Create("Button", nullptr);
  // A starting scale other than 1 shows that the button returns to its own size, here 2 to 1.9 and
  // back to 2, rather than to a fixed one.
  object->transform()->SetLocalScale({2, 2, 2});
  auto* button = object->AddComponent<ButtonCustom>();
  int clicks = 0, presses = 0;
  button->OnClick.AddListener([&clicks] { ++clicks; });
  button->OnPress.AddListener([&presses] { ++presses; });
  Engine::UI::PointerEventData data;

  button->CanClick = false;
  button->OnPointerDown(data);
  Step(2);
  button->OnPointerUp(data);
  EXPECT_EQ(object->transform()->localScale(), (Engine::Vector3{2, 2, 2}));
  EXPECT_EQ(clicks + presses, 0);
  EXPECT_TRUE(Engine::AudioDevice::Played().empty());

  button->CanClick = true;
  button->OnPointerDown(data);
  Step(2);
  EXPECT_EQ(object->transform()->localScale(), (Engine::Vector3{1.9f, 1.9f, 1.9f}));
  button->OnPointerExit(data);
  button->OnPointerUp(data);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(clicks, 0) << "released off the button";
  EXPECT_EQ(object->transform()->localScale(), (Engine::Vector3{2, 2, 2}));

  // No frame runs between press and release, so the press tween has been created but has not moved
  // anything yet. The release has to stop it, otherwise the following Step would shrink the button
  // to 1.9 with nothing left to restore it.
  button->OnPointerDown(data);
  button->OnPointerExit(data);
  button->OnPointerEnter(data);
  button->OnPointerUp(data);  // before the press tween's first update
  Step(2);
  EXPECT_EQ(clicks, 1) << "dragged back on before the release";
  EXPECT_EQ(object->transform()->localScale(), (Engine::Vector3{2, 2, 2})) << "the press tween does not shrink it again";
  // There were two accepted presses but one click, so a single entry shows that the sound belongs
  // to the click and not to the press.
  ASSERT_EQ(Engine::AudioDevice::Played().size(), 1u);
  EXPECT_EQ(Engine::AudioDevice::Played()[0].clip, "click");
}

TEST_F(PopupTest, CurrencyOverlayDebuggingAddsAHundredCoins) {
  auto* object = Engine::GameObject::Create("PopupUI", nullptr);
  auto* overlay = object->AddComponent<PopupUI>();
  Data::SetCurrencyTotal(40);
  overlay->Debugging();
  EXPECT_EQ(Data::CurrencyTotal(), 140);
}

TEST_F(PopupTest, ShippedPlainPopupTemplatesLoadIntoTheRegistry) {
  GameSetup::RegisterAllTypes();  // the coin overlay carries the screens' coin counter
  // Replaces the fixture templates' root set by the constructor, so the names below resolve to the
  // game's own popups.
  Engine::AssetPaths::SetRoot(ZELVANE_SOURCE_DIR "/assets");
  PopupController* registry = MakeRegistry({"PopupBackground", "PopupUI"});
  ASSERT_NE(registry->Get<PopupBackground>(), nullptr);
  ASSERT_NE(registry->Get<PopupUI>(), nullptr);
  EXPECT_EQ(registry->Get<PopupUI>()->Canvas()->sortingOrder(), 1);
  registry->Show<PopupUI>();
  EXPECT_TRUE(registry->Get<PopupUI>()->gameObject()->activeSelf());
}
