// Guarded engine calls and the application focus, pause and quit order.
#include "recorder.h"

namespace EngineTest {
namespace {

using Engine::FrameLoop;
using Engine::LogType;

using AppEvents = EngineFixture;

// The engine guards each call separately. A throw ends that one Update, while B's Update and even
// A's own LateUpdate still run in the same frame.
TEST_F(AppEvents, AThrowingBehaviourIsLoggedAndTheNextOneStillRuns) {
  Recorder* a = Make("A");
  Make("B");
  a->onUpdate = [](Recorder&) { throw System::InvalidOperationException("boom"); };
  driver.Step(1, 0.005);
  auto lines = TakeJournal();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "B:Update"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "A:LateUpdate"), lines.end());
  EXPECT_TRUE(log.Contains(LogType::Exception, "InvalidOperationException: boom"));
}

TEST_F(AppEvents, ThrowsFromCreationHooksAndForeignTypesAreContained) {
  auto* object = Engine::GameObject::Create("A");
  // The raw pointer is kept so that onAwake can be set before AddComponent runs Awake. Ownership
  // then passes to the object through the unique_ptr.
  auto* a = new Recorder();
  // An int does not derive from std::exception, so it carries no message and is logged as unknown.
  // OnEnable still follows the failed Awake.
  a->onAwake = [](Recorder&) { throw 42; };
  object->AddComponent(std::unique_ptr<Engine::Component>(a));
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"A:Awake", "A:OnEnable"}));
  EXPECT_TRUE(log.Contains(LogType::Exception, "Exception: unknown exception"));
  FrameLoop::AddHook(Engine::FramePhase::TweenPackage, [] { throw std::runtime_error("hook"); });
  driver.Step(1, 0.005);
  EXPECT_TRUE(log.Contains(LogType::Exception, "hook"));
}

TEST_F(AppEvents, BackgroundAndForegroundOrder) {
  Make("A");
  Make("B");
  Recorder* off = Make("Off");
  off->SetEnabled(false);
  TakeJournal();
  // Focus loss reaches every enabled behaviour before the first pause call. Coming back mirrors
  // this: unpause everyone first, then give focus. The disabled one hears neither.
  FrameLoop::Background();
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"A:Focus(false)", "B:Focus(false)", "A:Pause(true)",
                                                     "B:Pause(true)"}));
  FrameLoop::Foreground();
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"A:Pause(false)", "B:Pause(false)", "A:Focus(true)",
                                                     "B:Focus(true)"}));
}

TEST_F(AppEvents, QuitReachesEveryBehaviourBeforeAnythingIsDisabled) {
  Recorder* a = Make("A");
  Make("B", a->transform());
  Recorder* kept = Make("K");
  // The kept object is torn down after the scene's objects, so its OnDisable and OnDestroy close
  // the list.
  Engine::Object::DontDestroyOnLoad(kept);
  driver.Step(1, 0.005);
  TakeJournal();
  // Quit runs in passes: the quit call for all, then disabling the scene's behaviours, then
  // destroying them. A quit handler can therefore still use other behaviours that are enabled.
  FrameLoop::Quit();
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"A:Quit", "B:Quit", "K:Quit", "A:OnDisable", "B:OnDisable",
                                                     "A:OnDestroy", "B:OnDestroy", "K:OnDisable", "K:OnDestroy"}));
  EXPECT_TRUE(FrameLoop::isQuitting());
  driver.Step(1);  // a quit loop runs no more frames
  EXPECT_TRUE(TakeJournal().empty());
}

}  // namespace
}  // namespace EngineTest
