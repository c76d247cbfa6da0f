// The order of one frame and the fixed-step accounting, compared against tables of engine calls.
#include "recorder.h"
#include "support/param_names.h"

namespace EngineTest {
namespace {

using Engine::FrameLoop;
using Engine::FramePhase;
using Engine::Object;
using Engine::Time;

using FrameOrder = EngineFixture;

// Pins down the sequence of calls inside a frame by having phase hooks and recording behaviours
// write into one shared journal. A test steps the headless driver by a chosen frame length, then
// takes the journal and compares it with the expected lines. Taking the journal also empties it,
// so a comparison covers what happened since the previous take. Frame lengths are chosen against
// the fixed step of 0.02 s, which decides whether fixed updates and physics phases appear at all.
const char* PhaseName(FramePhase phase) {
  switch (phase) {
    case FramePhase::AfterInput: return "AfterInput";
    case FramePhase::FixedStepBegin: return "FixedStepBegin";
    case FramePhase::AfterFixedUpdate: return "AfterFixedUpdate";
    case FramePhase::PhysicsStep: return "PhysicsStep";
    case FramePhase::ContactDispatch: return "ContactDispatch";
    case FramePhase::AfterPhysics: return "AfterPhysics";
    case FramePhase::RoutinesResume: return "RoutinesResume";
    case FramePhase::SchedulerUpdate: return "SchedulerUpdate";
    case FramePhase::AsyncPoll: return "AsyncPoll";
    case FramePhase::TweenPackage: return "TweenPackage";
    case FramePhase::LateHooks: return "LateHooks";
    case FramePhase::Render: return "Render";
    case FramePhase::EndOfFrame: return "EndOfFrame";
    // Count marks the end of the enumeration and is not a phase. With no default label, compilers
    // can warn when a new phase is missing from this switch.
    case FramePhase::Count: break;
  }
  return "?";
}

void HookEveryPhase() {
  for (int p = 0; p < static_cast<int>(FramePhase::Count); ++p) {
    auto phase = static_cast<FramePhase>(p);
    // The phase is captured by value, because the hook runs long after this loop iteration has
    // ended.
    FrameLoop::AddHook(phase, [phase] { Journal().push_back(std::string("hook:") + PhaseName(phase)); });
  }
}

TEST_F(FrameOrder, LifecycleOfOneBehaviourAcrossAFrameMatchesTheTable) {
  HookEveryPhase();
  Recorder* a = Make("A");
  // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the next frame.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"A:Awake", "A:OnEnable"}));

  driver.Step(1, 0.02);  // exactly one fixed step
  // Start comes before the fixed steps, so the first FixedUpdate already sees a started behaviour.
  // No Render line appears because rendering is off unless a test enables it.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{
                               "hook:AfterInput", "A:Start", "hook:FixedStepBegin", "A:FixedUpdate",
                               "hook:AfterFixedUpdate", "hook:PhysicsStep", "hook:ContactDispatch", "hook:AfterPhysics",
                               "A:Update", "hook:RoutinesResume", "hook:SchedulerUpdate", "hook:AsyncPoll",
                               "hook:TweenPackage", "A:LateUpdate", "hook:LateHooks", "hook:EndOfFrame"}));

  Object::Destroy(a->gameObject());
  driver.Step(1, 0.01);  // no fixed step: the accumulator holds half a step
  // Destruction has two stages: the behaviour gets no Update or LateUpdate in this frame, but
  // OnDisable and OnDestroy wait until after the EndOfFrame hooks.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"hook:AfterInput", "hook:RoutinesResume",
                                                     "hook:SchedulerUpdate", "hook:AsyncPoll", "hook:TweenPackage",
                                                     "hook:LateHooks", "hook:EndOfFrame", "A:OnDisable",
                                                     "A:OnDestroy"}));
}

TEST_F(FrameOrder, RenderPhaseRunsOnlyWhenEnabled) {
  HookEveryPhase();
  FrameLoop::SetRenderEnabled(true);
  driver.Step(1, 0.01);
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"hook:AfterInput", "hook:RoutinesResume",
                                                     "hook:SchedulerUpdate", "hook:AsyncPoll", "hook:TweenPackage",
                                                     "hook:LateHooks", "hook:Render", "hook:EndOfFrame"}));
}

struct FixedCase {
  const char* label;
  double frameSeconds;
  float timeScale;
  int expectedSteps;
};

// GoogleTest finds this function by argument lookup and prints the label instead of the raw bytes
// of the case.
void PrintTo(const FixedCase& c, std::ostream* out) { *out << c.label; }

class FixedSteps : public EngineFixture, public ::testing::WithParamInterface<FixedCase> {};

TEST_P(FixedSteps, FrameRunsTheStepsItsScaledTimeHolds) {
  const FixedCase& c = GetParam();
  Recorder* a = Make("A");
  // An impossible delta, so a callback that did not run cannot pass for one that read 0.02.
  float stepDelta = -1.0f;
  bool flagged = false;
  a->onFixedUpdate = [&](Recorder&) {
    // Inside a fixed step deltaTime() gives the step length, not the frame length. It has to be
    // read in the callback, since it changes back afterwards.
    stepDelta = Time::deltaTime();
    flagged = Time::inFixedTimeStep();
  };
  Time::SetTimeScale(c.timeScale);
  driver.Step(1, c.frameSeconds);
  auto lines = TakeJournal();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "A:FixedUpdate"), c.expectedSteps) << c.label;
  if (c.expectedSteps > 0) {
    EXPECT_FLOAT_EQ(stepDelta, 0.02f);
    EXPECT_TRUE(flagged);
  }
  EXPECT_FALSE(Time::inFixedTimeStep());
}

// Steps are the whole multiples of 0.02 s in the scaled, capped frame time: 0.05 s holds 2, and
// the cap of 0.3333 s holds 16. The last case fixes the order: 0.5 s * 2 = 1 s is cut to 0.3333 s,
// giving 16 steps, whereas capping first would give 0.6666 s and 33 steps.
INSTANTIATE_TEST_SUITE_P(
    Accumulator, FixedSteps,
    ::testing::Values(FixedCase{"half a step", 0.01, 1.0f, 0}, FixedCase{"one step", 0.02, 1.0f, 1},
                      FixedCase{"two and a half", 0.05, 1.0f, 2}, FixedCase{"five", 0.1, 1.0f, 5},
                      FixedCase{"time scale 0", 0.1, 0.0f, 0}, FixedCase{"half speed", 0.1, 0.5f, 2},
                      FixedCase{"capped at 0.3333 s", 1.0, 1.0f, 16}, FixedCase{"capped after scaling", 0.5, 2.0f, 16}),
    TestSupport::NameBy<&FixedCase::label>());

TEST_F(FrameOrder, LeftoverTimeCarriesIntoTheNextFrame) {
  Recorder* a = Make("A");
  (void)a;
  driver.Step(1, 0.01);
  driver.Step(1, 0.01);
  auto lines = TakeJournal();
  // The journal spans both frames: neither 0.01 s frame holds a step alone, but together they
  // reach 0.02 s and run one.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "A:FixedUpdate"), 1);
}

TEST_F(FrameOrder, ClocksFollowScaledAndUnscaledTime) {
  // Four frames of 0.25 s make 1 s unscaled and 0.5 s scaled. The real-time clock follows the
  // driver's frames here, so it reads 1 s as well.
  Time::SetTimeScale(0.5f);
  driver.Step(4, 0.25);
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.0f);
  EXPECT_FLOAT_EQ(Time::time(), 0.5f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.125f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 1.0f);
  EXPECT_EQ(Time::frameCount(), 4);
  // Moves the zero point of timeSinceLevelLoad() to now. That clock is scaled, so the next frame
  // adds 0.25 * 0.5 = 0.125 s.
  Time::MarkLevelLoaded();
  driver.Step(1, 0.25);
  EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad(), 0.125f);
  EXPECT_THROW(Time::SetTimeScale(-1.0f), System::ArgumentOutOfRangeException);
  // The rejected negative scale must leave the previous one in force.
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
}

TEST_F(FrameOrder, UpdateOrderIsEnableOrder) {
  Recorder* a = Make("A");
  Make("B");
  a->SetEnabled(false);
  a->SetEnabled(true);  // A re-enters behind B
  TakeJournal();
  driver.Step(1, 0.01);
  auto lines = TakeJournal();
  std::vector<std::string> updates;
  for (const auto& line : lines) {
    // The colon matters: without it, "A:FixedUpdate" and "A:LateUpdate" would match too.
    if (line.ends_with(":Update")) updates.push_back(line);
  }
  EXPECT_EQ(updates, (std::vector<std::string>{"B:Update", "A:Update"}));
}

TEST_F(FrameOrder, ComponentAddedDuringUpdateStartsNextFrame) {
  Recorder* a = Make("A");
  bool added = false;
  a->onUpdate = [&](Recorder&) {
    // The callback runs in each frame, so the flag limits it to creating one C.
    if (added) return;
    added = true;
    Make("C");
  };
  TakeJournal();
  driver.Step(1, 0.005);  // frames without fixed steps
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"A:Start", "A:Update", "C:Awake", "C:OnEnable", "A:LateUpdate"}));
  driver.Step(1, 0.005);
  // C missed both Update and LateUpdate in the frame that created it. Its Start now runs ahead of
  // A's Update, not just ahead of its own.
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"C:Start", "A:Update", "C:Update", "A:LateUpdate", "C:LateUpdate"}));
}

TEST_F(FrameOrder, ComponentAddedDuringAFixedStepStartsBeforeThatFramesUpdate) {
  Recorder* a = Make("A");
  // Gets A's Start out of the way and leaves 0.01 s in the accumulator. With the 0.04 s frame
  // below that makes 0.05 s: two steps, with 0.01 s left over.
  driver.Step(1, 0.01);
  TakeJournal();
  bool added = false;
  a->onFixedUpdate = [&](Recorder&) {
    if (added) return;
    added = true;
    Make("C");
  };
  driver.Step(1, 0.04);  // two fixed steps; C is not started in the second one
  EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"A:FixedUpdate", "C:Awake", "C:OnEnable", "A:FixedUpdate",
                                                     "C:Start", "A:Update", "C:Update", "A:LateUpdate",
                                                     "C:LateUpdate"}));
}

TEST_F(FrameOrder, IdleSlotsAreDroppedAfterOneCall) {
  auto* only = Engine::GameObject::Create("U")->AddComponent<UpdateOnly>();
  driver.Step(3, 0.02);
  EXPECT_EQ(only->updates, 3);
  // The behaviour left the fixed and late slots; toggling it must not put it back.
  only->SetEnabled(false);
  only->SetEnabled(true);
  driver.Step(1, 0.02);
  // Three updates plus one: toggling neither loses the update slot nor enters it twice.
  EXPECT_EQ(only->updates, 4);
}

TEST_F(FrameOrder, HooksCanBeRemovedWhileTheirPhaseRuns) {
  std::vector<int> calls;
  // Declared ahead of the first hook, which captures it by reference. Its real value is assigned
  // below, before any frame runs the hook.
  FrameLoop::HookToken second = 0;
  FrameLoop::HookToken first = FrameLoop::AddHook(FramePhase::EndOfFrame, [&] {
    calls.push_back(1);
    FrameLoop::RemoveHook(first);   // itself
    FrameLoop::RemoveHook(second);  // a later one
    FrameLoop::AddHook(FramePhase::EndOfFrame, [&] { calls.push_back(3); });  // runs from the next frame
  });
  second = FrameLoop::AddHook(FramePhase::EndOfFrame, [&] { calls.push_back(2); });
  driver.Step(1);
  // The second hook is removed before its turn comes, and the one added during the phase waits for
  // the next frame.
  EXPECT_EQ(calls, (std::vector<int>{1}));
  driver.Step(1);
  EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

}  // namespace
}  // namespace EngineTest
