// The loading screen over a scene change: virtual and real progress, the caller's wait, the press-any-key stage,
// backgrounds, hints and animators, a sub-scene, and a scene that does not exist.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>
#include <utility>
#include <string>
#include <vector>

#include "framework/ui/loader/loading.h"
#include "framework/ui/loader/loading_component.h"
#include "framework/ui/loader/loading_utility.h"
#include "framework/helpers/c.h"
#include "platform/anim/anim_registration.h"
#include "platform/anim/animator.h"
#include "platform/assets/asset_paths.h"
#include "platform/assets/resources.h"
#include "platform/assets/scene_manager.h"
#include "platform/async/async_runtime.h"
#include "platform/engine/engine.h"
#include "platform/engine/headless_driver.h"
#include "platform/log/debug.h"
#include "platform/log/log_capture.h"
#include "platform/math/random.h"
#include "platform/render/render_registration.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_registration.h"
#include "support/param_names.h"

namespace LoaderTest {
namespace {

using Zelvane::Loader::Loading;
using Zelvane::Loader::LoadingComponent;

// One second is 16 frames. Timings given as multiples of 1/16 s therefore need no rounding margin
// in the test.
constexpr double kFrame = 1.0 / 16.0;  // exact in binary, so the timings below land on whole frames

class LoadingTest : public ::testing::Test {
 protected:
  // The old asset root is read before it is replaced, so that the destructor can restore it. The
  // cache is cleared after the switch, which keeps assets loaded under another root out of the
  // test. The launcher is created after "Start" is loaded and gets its template from the fixture
  // assets.
  LoadingTest() {
    Engine::Debug::SetQuiet(true);
    Engine::AsyncRuntime::Reset();
    Engine::UI::RegisterUIComponents();
    Engine::RegisterRenderComponents();
    Zelvane::Loader::RegisterLoaderComponents();
    previousRoot_ = Engine::AssetPaths::Root();
    Engine::AssetPaths::SetRoot(UI_LOADER_FIXTURES);
    Engine::Resources::ClearCache();
    Engine::SceneManager::Reset();
    Engine::SceneManager::LoadScene("Start");
    launcher = Engine::GameObject::Create("Launcher")->AddComponent<Loading>();
    launcher->prefabLoading = Engine::Resources::Load<LoadingComponent>("Loading/Screen");
    launcher->onBeginEvents.AddListener([this] { ++begins; });
    launcher->onFinishEvents.AddListener([this] { ++finishes; });
  }
  // The cache is cleared again so that no fixture asset stays behind for tests that use the
  // restored root.
  ~LoadingTest() override {
    Engine::SceneManager::Reset();
    Engine::AssetPaths::SetRoot(previousRoot_);
    Engine::Resources::ClearCache();
    Engine::AsyncRuntime::Reset();
  }

  // Starts loading "Next"; `configure` adjusts the screen before its first frame.
  template <class Configure>
  LoadingComponent* Start(Configure configure, LoadingComponent::Predicate waiting = {}) {
    // The screen exists as soon as LoadScene returns, before any frame has run. That gap is what
    // lets configure change its settings in time.
    EXPECT_TRUE(launcher->LoadScene("Next", std::move(waiting), [this] { ++prepares; }));
    LoadingComponent* screen = LoadingComponent::instance();
    EXPECT_NE(screen, nullptr);
    if (screen != nullptr) configure(*screen);
    return screen;
  }
  // Seconds of frames of 1/16 s.
  void Run(double seconds) { driver.Step(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
  static std::string Status(const Engine::Ref<LoadingComponent>& screen) { return screen->txtStatus->text(); }
  static std::string ActiveScene() { return Engine::SceneManager::GetActiveScene().name(); }

  // Virtual progress long enough that the screen stays up for the whole test.
  static void KeepLoading(LoadingComponent& s) {
    s.enableVirtualLoading = true;
    s.virtualLoadTime = 100.0F;
  }
  // Pictures to pick backgrounds from.
  static std::vector<Engine::Sprite*> Pictures(int count) {
    std::vector<Engine::Sprite*> pictures;
    for (int i = 0; i < count; ++i) {
      pictures.push_back(Engine::Sprite::Create(Engine::Texture2D::Create(4, 4), Engine::Rect(0, 0, 4, 4), {0.5F, 0.5F}));
    }
    return pictures;
  }
  // An animator on `object` with the given states (name, seconds, loops) and exit-time transitions (from, to);
  // the first state plays first.
  static Engine::Animator* AddAnimator(Engine::GameObject* object,
                                       const std::vector<std::tuple<std::string, float, bool>>& states,
                                       const std::vector<std::pair<std::string, std::string>>& exits = {}) {
    Engine::CreationBatch batch;  // Awake reads the states
    auto* animator = object->AddComponent<Engine::Animator>();
    for (const auto& [name, length, loop] : states) {
      Engine::AnimatorState state;
      state.name = name;
      state.length = length;
      state.loop = loop;
      animator->states.push_back(state);
    }
    for (const auto& [from, to] : exits) {
      Engine::AnimatorTransition transition;
      transition.from = from;
      transition.to = to;
      transition.hasExitTime = true;
      animator->transitions.push_back(transition);
    }
    return animator;
  }
  static std::string StateOf(const Engine::Animator* animator) { return animator->GetCurrentAnimatorStateInfo(0).name; }

  // What the screen should show after a frame that drew from the random source starting at `before`: one pick,
  // and a second one when the first repeats what was shown.
  template <class T>
  static T ExpectedPick(const std::vector<T>& from, const T& shown, const Engine::Random::State& before) {
    const Engine::Random::State after = Engine::Random::state();
    Engine::Random::SetState(before);
    T pick = Zelvane::C::PickRandom(from);
    if (pick == shown) pick = Zelvane::C::PickRandom(from);
    Engine::Random::SetState(after);
    return pick;
  }
  // Runs `seconds` frame by frame; `onDraw(time, before)` hears each frame that drew from the random source.
  void RunWatchingDraws(double seconds, double& clock,
                        const std::function<void(double time, const Engine::Random::State& before)>& onDraw) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) {
      const Engine::Random::State before = Engine::Random::state();
      driver.Step(1, kFrame);
      clock += kFrame;
      if (!(Engine::Random::state() == before)) onDraw(clock, before);
    }
  }

  Engine::HeadlessDriver driver;
  Engine::LogCapture log;
  std::filesystem::path previousRoot_;
  Loading* launcher = nullptr;
  int begins = 0;
  int finishes = 0;
  int prepares = 0;
};

TEST_F(LoadingTest, VirtualProgressRunsSlowToFortyPercentThenLetsTheSceneActivate) {
  // The Ref tests false once the screen is destroyed, which the later checks rely on. A plain
  // pointer would dangle there.
  Engine::Ref<LoadingComponent> screen(Start([](LoadingComponent& s) { s.enableVirtualLoading = true; }, [] { return true; }));
  ASSERT_TRUE(screen);
  EXPECT_TRUE(LoadingComponent::processLoading);
  EXPECT_EQ(begins, 1);
  auto operation = screen->LoadingOperation();
  EXPECT_FALSE(operation->allowSceneActivation());

  // These 96 frames cover the slow phase. The numbers fit a clock at a third of real speed: 6 s
  // become 2 s, which is 40% of the 5 s total.
  Run(6.0);
  EXPECT_EQ(Status(screen), "Loading 40%");
  EXPECT_FLOAT_EQ(screen->canvasGroup->alpha(), 1.0F);  // faded in meanwhile
  // The virtual clock reaches 5 s at 9 s of real time (within a frame: the steps are not exact in binary, so
  // the slow phase may take one frame more).
  Run(2.875);
  EXPECT_FALSE(operation->allowSceneActivation());
  EXPECT_EQ(prepares, 0);
  // With one extra slow frame the clock stands at 97/16/3 = 2.021 s, and 45 full-speed frames add
  // 2.8125 s, giving 4.833 s. Without the extra frame it would be 4.875 s, still inside the
  // tolerance.
  EXPECT_NEAR(screen->CurrentTimeLoading(), 4.833F, 0.05F);
  // Three frames add 0.1875 s, which takes the clock from 4.833 s past 5 s. Two would stop at
  // 4.958 s.
  Run(kFrame * 3);
  EXPECT_EQ(Status(screen), "Loading 100%");
  EXPECT_TRUE(operation->allowSceneActivation());
  EXPECT_EQ(prepares, 1);

  Run(1.0);  // the scene activates, the screen fades out (2 alpha per second) and goes
  EXPECT_EQ(ActiveScene(), "Next");
  EXPECT_FALSE(screen);
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(prepares, 1);
  EXPECT_EQ(begins, 1);
}

TEST_F(LoadingTest, VirtualProgressWaitsForTheCallerWithoutTimeLimit) {
  bool ready = false;
  Engine::Ref<LoadingComponent> screen(Start([](LoadingComponent& s) { s.enableVirtualLoading = true; },
                                             [&ready] { return ready; }));
  // Far longer than the 9 s that the virtual progress needs, so only the caller's predicate can
  // still hold the scene back.
  Run(30.0);
  ASSERT_TRUE(screen);
  EXPECT_EQ(Status(screen), "Loading 100%");
  EXPECT_FALSE(screen->LoadingOperation()->allowSceneActivation());
  EXPECT_EQ(ActiveScene(), "Start");
  EXPECT_EQ(prepares, 1);  // started once, however long the wait
  EXPECT_EQ(finishes, 0);

  ready = true;
  Run(1.0);
  EXPECT_EQ(ActiveScene(), "Next");
  EXPECT_FALSE(screen);
  EXPECT_EQ(finishes, 1);
}

TEST_F(LoadingTest, RealProgressFadesInCompletelyBeforeActivation) {
  Engine::Ref<LoadingComponent> screen(Start([](LoadingComponent&) {}));
  auto operation = screen->LoadingOperation();
  Run(0.25);
  EXPECT_LT(screen->canvasGroup->alpha(), 1.0F);
  EXPECT_FALSE(operation->allowSceneActivation());
  EXPECT_EQ(Status(screen), "Loading 90%");  // the held load stops at nine tenths
  // Eight frames in all: the fade reaches full alpha at 0.5 s, and only then may the scene
  // activate. Activating earlier would show the scene change through a half-transparent screen.
  Run(0.25);
  EXPECT_FLOAT_EQ(screen->canvasGroup->alpha(), 1.0F);
  EXPECT_TRUE(operation->allowSceneActivation());
  Run(1.0);
  EXPECT_EQ(ActiveScene(), "Next");
  EXPECT_FALSE(screen);
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(prepares, 0);  // real progress uses neither the caller's wait nor its action
}

TEST_F(LoadingTest, PressAnyKeyStageEndsByCountdownOrKeyWithOrWithoutASlider) {
  // The cases cross two choices: whether the countdown slider is present, and whether a key or the
  // countdown ends the stage.
  struct Case {
    const char* name;
    bool keepSlider;
    bool pressKey;
  };
  const Case cases[] = {
      {"countdown", true, false},
      {"key", true, true},
      {"countdown without slider", false, false},
      {"key without slider", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The counter belongs to the fixture and would otherwise add up over the four cases.
    finishes = 0;
    // The previous case ended in "Next", so each case returns to "Start" and sets up a new
    // launcher with its own listener.
    Engine::SceneManager::LoadScene("Start");
    launcher = Engine::GameObject::Create("Launcher")->AddComponent<Loading>();
    launcher->prefabLoading = Engine::Resources::Load<LoadingComponent>("Loading/Screen");
    launcher->onFinishEvents.AddListener([this] { ++finishes; });
    Engine::Ref<LoadingComponent> screen(Start([&](LoadingComponent& s) {
      s.enablePressAnyKey = true;
      // With no slider the countdown must still run, as Countdown() and the text show below.
      if (!c.keepSlider) s.sliderCountdownPak = nullptr;
    }));
    Run(1.0);  // faded in, activated
    EXPECT_EQ(ActiveScene(), "Next");
    // The countdown starts at 5 s, and half a second of it has passed: 5 - 0.5 = 4.5.
    EXPECT_FLOAT_EQ(screen->Countdown(), 4.5F);  // the stage began when the scene was ready, at 0.5 s
    ASSERT_TRUE(screen);
    EXPECT_EQ(finishes, 1);  // raised when the stage begins
    EXPECT_FALSE(screen->IsFading());
    if (c.pressKey) {
      driver.Key(Engine::KeyCode::Return);
      Run(kFrame * 2);
    } else {
      // 4.5 - 3.5 leaves 1 s, so the text reads "1" and the fade has not begun. The next second
      // brings the countdown to zero.
      Run(3.5);
      EXPECT_FALSE(screen->IsFading());
      EXPECT_EQ(screen->txtCountdownPak->text(), "1");
      Run(1.0);
    }
    EXPECT_TRUE(screen->IsFading());
    EXPECT_FALSE(screen->canvasGroup->blocksRaycasts());
    // The two runs bracket the 1.5 s: after 1.25 s the screen must still exist, and after 1.75 s
    // it must be gone.
    Run(1.25);
    EXPECT_TRUE(screen);  // gone 1.5 s after the fade began
    Run(0.5);
    EXPECT_FALSE(screen);
    // The finish event was already raised when the stage began, so the end of the fade must not
    // raise it again.
    EXPECT_EQ(finishes, 1);
  }
}

TEST_F(LoadingTest, OnlyTheChosenKeyEndsTheStageWithASpecificKey) {
  Engine::Ref<LoadingComponent> screen(Start([](LoadingComponent& s) {
    s.enablePressAnyKey = true;
    s.useSpecificKey = true;  // Space by default
  }));
  Run(1.0);
  // The stage has been running since 0.5 s, so this key is ignored because it is the wrong one and
  // not because it came too early.
  driver.Key(Engine::KeyCode::Return);
  Run(kFrame * 2);
  EXPECT_FALSE(screen->IsFading());
  driver.Key(Engine::KeyCode::Space);
  Run(kFrame * 2);
  EXPECT_TRUE(screen->IsFading());
}

TEST_F(LoadingTest, FirstFrameShowsAHintAndTheSingleBackground) {
  Engine::Ref<LoadingComponent> screen(Start([](LoadingComponent& s) { s.isHints = true; }));
  Run(kFrame);
  const std::string hint = screen->txtHints->text();
  // The hint may be either of the two, so both are accepted and the actual text is printed on
  // failure.
  EXPECT_TRUE(hint == "Draw a line to save the dog" || hint == "Bees sting") << hint;
  EXPECT_EQ(screen->background->sprite(), nullptr);  // random backgrounds off: the single sprite (none here)
}

TEST_F(LoadingTest, AutomaticBackgroundChangeWaitsForTheFadeOutToEnd) {
  const std::vector<Engine::Sprite*> pictures = Pictures(3);
  Engine::Animator* animator = nullptr;
  Engine::Ref<LoadingComponent> screen(Start([&](LoadingComponent& s) {
    KeepLoading(s);
    s.enableRandomBackground = true;
    s.isAutoChangeBg = true;
    s.timeAutoChangeBg = 1.0F;
    s.backgroundCollection = pictures;
    animator = AddAnimator(s.background->gameObject(),
                           {{"bg_fadein", 1.0F, true}, {"bg_fadeout", 0.5F, false}, {"bg_wait", 0.5F, true}},
                           {{"bg_fadeout", "bg_wait"}, {"bg_wait", "bg_fadein"}});
    s.backgroundAnimator = animator;
  }));
  double clock = 0.0;
  std::vector<double> changes;
  Engine::Sprite* shown = nullptr;
  bool first = true;
  const auto watch = [&](double time, const Engine::Random::State& before) {
    if (first) {  // the first frame picks the starting picture
      first = false;
      shown = screen->background->sprite();
      EXPECT_NE(std::find(pictures.begin(), pictures.end(), shown), pictures.end());
      return;
    }
    EXPECT_EQ(StateOf(animator), "bg_wait") << "a change while the picture is still showing, at " << time;
    EXPECT_EQ(screen->background->sprite(), ExpectedPick(pictures, shown, before));
    shown = screen->background->sprite();
    changes.push_back(time);
  };
  RunWatchingDraws(1.0, clock, watch);
  // The timer has run out while the picture shows: it fades out first and changes nothing yet.
  EXPECT_EQ(StateOf(animator), "bg_fadeout");
  EXPECT_TRUE(changes.empty());
  RunWatchingDraws(1.25, clock, watch);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_GE(changes[0], 1.5);  // once the fade-out has ended
  // The timer starts again at the change: nothing more for the next second.
  RunWatchingDraws(changes[0] + 0.9 - clock, clock, watch);
  EXPECT_EQ(changes.size(), 1u);
}

TEST_F(LoadingTest, WithoutAutomaticChangeTheRandomBackgroundIsChosenOnce) {
  const std::vector<Engine::Sprite*> pictures = Pictures(3);
  Engine::Animator* animator = nullptr;
  Engine::Ref<LoadingComponent> screen(Start([&](LoadingComponent& s) {
    KeepLoading(s);
    s.enableRandomBackground = true;
    s.backgroundCollection = pictures;
    s.background->SetColor(Engine::Color(1.0F, 0.0F, 0.0F, 0.5F));
    animator = AddAnimator(s.background->gameObject(), {{"bg_fadein", 1.0F, true}});
    s.backgroundAnimator = animator;
  }));
  Run(kFrame);
  EXPECT_NE(std::find(pictures.begin(), pictures.end(), screen->background->sprite()), pictures.end());
  EXPECT_TRUE(screen->background->color() == Engine::Color::white());
  EXPECT_FALSE(animator->enabled());
  EXPECT_FALSE(screen->enableRandomBackground);
  // Later frames leave the picture alone: no more draws at all.
  Engine::Sprite* chosen = screen->background->sprite();
  double clock = 0.0;
  RunWatchingDraws(3.0, clock, [](double time, const Engine::Random::State&) { ADD_FAILURE() << "a draw at " << time; });
  EXPECT_EQ(screen->background->sprite(), chosen);
}

TEST_F(LoadingTest, HintsChangeWhenTheirTimerRunsOut) {
  const std::vector<std::string> hints{"Draw a line to save the dog", "Bees sting"};
  Engine::Ref<LoadingComponent> screen(Start([](LoadingComponent& s) {
    KeepLoading(s);
    s.isHints = true;
    s.isChangeHintsWithTimer = true;
    s.hintsLifeTime = 1.0F;
  }));
  double clock = 0.0;
  std::vector<double> changes;
  std::string shown;
  RunWatchingDraws(2.5, clock, [&](double time, const Engine::Random::State& before) {
    if (shown.empty()) {  // the first frame's hint
      shown = screen->txtHints->text();
      return;
    }
    EXPECT_EQ(screen->txtHints->text(), ExpectedPick(hints, shown, before));
    shown = screen->txtHints->text();
    changes.push_back(time);
  });
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_NEAR(changes[0], 1.0, 1e-9);  // the timer counts from the first frame, which showed the first hint
  EXPECT_NEAR(changes[1], 2.0, 1e-9);
}

// The main animator's state before the press-any-key stage, and the state it shows once the stage is reached.
class LoadingAnimatorTest : public LoadingTest,
                            public ::testing::WithParamInterface<std::pair<std::string, std::string>> {};

TEST_P(LoadingAnimatorTest, TheMainAnimatorSwitchesOnlyFromItsStartState) {
  const auto [first, afterTheStage] = GetParam();
  Engine::Animator* animator = nullptr;
  Engine::Ref<LoadingComponent> screen(Start([&](LoadingComponent& s) {
    s.enableVirtualLoading = true;
    s.virtualLoadTime = 1.0F;
    s.enablePressAnyKey = true;
    animator = AddAnimator(s.gameObject(), {{first, 1.0F, true}, {"main_switch_pak", 1.0F, true}, {"main_start", 1.0F, true}});
    s.mainLoadingAnimator = animator;
  }, [] { return true; }));
  Run(1.5);  // the virtual clock is still below its 1 s
  EXPECT_EQ(StateOf(animator), first);
  Run(0.5);  // the press-any-key stage has begun
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(StateOf(animator), afterTheStage);
  driver.Key(Engine::KeyCode::Space);
  Run(3.0);
  EXPECT_FALSE(screen);
}

INSTANTIATE_TEST_SUITE_P(StartStates, LoadingAnimatorTest,
                         ::testing::Values(std::pair<std::string, std::string>{"main_start", "main_switch_pak"},
                                           std::pair<std::string, std::string>{"main_idle", "main_idle"}),
                         [](const auto& info) { return TestSupport::Identifier(info.param.first); });

TEST_F(LoadingTest, ASubSceneLoadsAlongsideWhileTheMainSceneWaits) {
  ASSERT_TRUE(launcher->LoadScene("Next", "Extra", {}, {}));
  Engine::Ref<LoadingComponent> screen(LoadingComponent::instance());
  ASSERT_TRUE(screen);
  EXPECT_EQ(begins, 1);
  ASSERT_NE(screen->LoadingOperationSubScene(), nullptr);
  EXPECT_TRUE(screen->LoadingOperationSubScene()->allowSceneActivation());
  EXPECT_FALSE(screen->LoadingOperation()->allowSceneActivation());
  Run(kFrame * 2);
  // The sub-scene is in while the main scene is held until the screen covers everything.
  EXPECT_TRUE(Engine::SceneManager::GetSceneByName("Extra").isLoaded());
  EXPECT_EQ(ActiveScene(), "Start");
  Run(2.0);
  EXPECT_EQ(ActiveScene(), "Next");
  EXPECT_EQ(finishes, 1);
}

TEST_F(LoadingTest, AMissingSceneTakesTheScreenAwayWithoutFinishing) {
  // The launcher accepts the request even though the scene does not exist. The failure only shows
  // later, as a logged error and the removal of the screen, so a true result does not mean that
  // the scene will load.
  EXPECT_TRUE(launcher->LoadScene("Nowhere"));
  Engine::Ref<LoadingComponent> screen(LoadingComponent::instance());
  Run(1.0);
  EXPECT_FALSE(screen);
  EXPECT_EQ(finishes, 0);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Nowhere"));
  EXPECT_EQ(ActiveScene(), "Start");
}

TEST_F(LoadingTest, LauncherWithoutTemplateRefusesAndUtilityWrapsTheSceneManager) {
  launcher->prefabLoading = nullptr;
  EXPECT_FALSE(launcher->LoadScene("Next"));
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "no loading-screen template"));

  int loaded = 0;
  // The handler is kept in a variable because the same object is needed again to unregister it.
  Zelvane::Loader::LoadingUtility::LoadedHandler handler([&loaded](Engine::Scene, Engine::LoadSceneMode) { ++loaded; });
  Zelvane::Loader::LoadingUtility::RegisterOnLoaded(handler);
  // Additive loading keeps "Start" loaded beside the new scene. Index 1 is "Next" in the fixtures,
  // as the unload by name below confirms.
  auto operation = Zelvane::Loader::LoadingUtility::LoadAsync(1, Engine::LoadSceneMode::Additive);
  ASSERT_NE(operation, nullptr);
  Run(0.25);
  EXPECT_TRUE(operation->isDone());
  EXPECT_EQ(loaded, 1);
  Zelvane::Loader::LoadingUtility::UnRegisterOnLoaded(handler);
  EXPECT_TRUE(Zelvane::Loader::LoadingUtility::UnloadAsync("Next"));
  // Unloading reports false when there is nothing to unload: "Next" is already gone, and no scene
  // is loaded under index 7.
  EXPECT_FALSE(Zelvane::Loader::LoadingUtility::UnloadAsync("Next"));
  EXPECT_FALSE(Zelvane::Loader::LoadingUtility::UnloadAsync(7));
  EXPECT_EQ(loaded, 1);
}

}  // namespace
}  // namespace LoaderTest
