// The frame-hook registry and the tween scheduler: hook order and one-shots, slot passes, queueing rules.
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "tween_fixture.h"

namespace TweenCoreTest {
namespace {

using Zelvane::UpdateMode;

// Steps a headless engine frame by frame and checks when hook subscribers run and how the tween
// manager queues, advances and drops tweens. Tests subscribe closures to the static hooks of
// RuntimeUtilities or play probe tweens, call Frame, and then compare logs, counters and values.
// Playing starts a tween at once, while its value moves only in a later pass of the slot chosen by
// its update mode. A default frame lasts 0.25 s, so a probe going to 10 in one second stands at
// 2.5 after its first pass. Hooks and time scales are shared state, so expected numbers depend on
// what the same test set before.
class SchedulerTest : public TweenFixture {};

TEST_F(SchedulerTest, HooksRunOncePerOccurrenceAndOneShotsOnlyOnce) {
  std::vector<std::string> log;
  // Kept in a variable because the removal below has to name the same action that was added.
  FrameHook::Action update([&] { log.push_back("update"); });
  RuntimeUtilities::update += update;
  RuntimeUtilities::unitedUpdate += FrameHook::Action([&] { log.push_back("united"); });
  RuntimeUtilities::lateUpdate += FrameHook::Action([&] { log.push_back("late"); });
  RuntimeUtilities::waitForEndOfFrame += FrameHook::Action([&] { log.push_back("end"); });
  RuntimeUtilities::updateOnce += FrameHook::Action([&] { log.push_back("updateOnce"); });
  Frame(0.01);  // shorter than a fixed step: no physics step this frame
  // The order comes from the points of the frame and not from subscribing: updateOnce was added
  // last, yet it runs before late and end.
  EXPECT_EQ(log, (std::vector<std::string>{"update", "united", "updateOnce", "late", "end"}));

  log.clear();
  RuntimeUtilities::update -= update;
  RuntimeUtilities::update -= update;  // removing an action that is not subscribed changes nothing
  Frame(0.01);
  // "updateOnce" is missing although nobody removed it, because its single run used it up in the
  // frame before.
  EXPECT_EQ(log, (std::vector<std::string>{"united", "late", "end"}));
}

TEST_F(SchedulerTest, OneShotSubscribedDuringItsOwnRaiseRunsAtTheNextOccurrence) {
  int inner = 0;
  RuntimeUtilities::updateOnce += FrameHook::Action([&] {
    // Adds to the very hook that is being raised. If the raise walked the live list, the inner
    // action would already run in the first frame and the zero below would fail.
    RuntimeUtilities::updateOnce += FrameHook::Action([&] { ++inner; });
  });
  Frame(0.01);
  EXPECT_EQ(inner, 0);
  Frame(0.01);
  EXPECT_EQ(inner, 1);
  Frame(0.01);
  EXPECT_EQ(inner, 1);
}

TEST_F(SchedulerTest, FixedFrameCountGrowsByOnePerAfterPhysicsPoint) {
  // The frame run in SetUp may already have moved the counter, so it is set to zero to match the
  // local counts.
  RuntimeUtilities::SetFixedFrameCount(0);
  int fixedSteps = 0;
  int afterPhysics = 0;
  RuntimeUtilities::fixedUpdate += FrameHook::Action([&] { ++fixedSteps; });
  RuntimeUtilities::waitForFixedUpdate += FrameHook::Action([&] {
    ++afterPhysics;
    // Checked inside the subscriber, which shows that the counter has already grown when the
    // subscribers of this point run.
    EXPECT_EQ(RuntimeUtilities::fixedFrameCount(), afterPhysics);
    EXPECT_EQ(afterPhysics, fixedSteps);  // right after the step's fixed-update point
  });
  // With a fixed step of 0.02 s this frame holds about five steps. The check below asks for at
  // least four, so a step lost to rounding does not fail the test.
  Frame(0.1);
  EXPECT_GE(fixedSteps, 4);
  EXPECT_EQ(afterPhysics, fixedSteps);
  EXPECT_EQ(RuntimeUtilities::fixedFrameCount(), fixedSteps);

  RuntimeUtilities::SetFixedFrameCount(INT32_MAX);
  // The subscriber above compares the counter with afterPhysics, which no longer holds once the
  // counter starts from INT32_MAX.
  RuntimeUtilities::waitForFixedUpdate.Clear();
  Frame(0.1);
  EXPECT_LT(RuntimeUtilities::fixedFrameCount(), 0);  // wrapped like the 32-bit counter it is
  // The first step takes INT32_MAX to INT32_MIN, and the fourth reaches INT32_MIN + 3, the least
  // value that four steps can give.
  EXPECT_GE(RuntimeUtilities::fixedFrameCount(), INT32_MIN + 3);
}

TEST_F(SchedulerTest, ThrowingSubscriberStopsThatRaiseForThisFrameOnly) {
  Engine::LogCapture logs;
  int after = 0;
  bool fail = true;
  // Subscribed ahead of the counting action, so a throw here keeps that one from being reached.
  RuntimeUtilities::waitForEndOfFrame += FrameHook::Action([&] {
    if (fail) throw std::runtime_error("boom");
  });
  RuntimeUtilities::waitForEndOfFrame += FrameHook::Action([&] { ++after; });
  Frame(0.01);
  EXPECT_EQ(after, 0);
  EXPECT_TRUE(logs.Contains("boom"));
  // Only the flag changes. Both actions stay subscribed, so the count of 1 below shows that the
  // error removed neither of them.
  fail = false;
  Frame(0.01);
  EXPECT_EQ(after, 1);
}

TEST_F(SchedulerTest, AddUpdateMapsSlotsToHooksAndIgnoresUnknownSlots) {
  struct Case {
    UpdateMode mode;
    FrameHook* hook;
  };
  const Case cases[] = {{UpdateMode::Update, &RuntimeUtilities::update},
                        {UpdateMode::LateUpdate, &RuntimeUtilities::lateUpdate},
                        {UpdateMode::FixedUpdate, &RuntimeUtilities::fixedUpdate},
                        {UpdateMode::WaitForFixedUpdate, &RuntimeUtilities::waitForFixedUpdate},
                        {UpdateMode::WaitForEndOfFrame, &RuntimeUtilities::waitForEndOfFrame}};
  for (const Case& c : cases) {
    // Compared with the count before, since a hook may already hold other subscribers.
    const std::size_t before = c.hook->Count();
    FrameHook::Action action([] {});
    RuntimeUtilities::AddUpdate(c.mode, action);
    EXPECT_EQ(c.hook->Count(), before + 1);
    RuntimeUtilities::RemoveUpdate(c.mode, action);
    EXPECT_EQ(c.hook->Count(), before);
  }
  std::size_t total = 0;
  for (const Case& c : cases) total += c.hook->Count();
  // 5 and -1 match none of the slots in the table. The sum over the five hooks shows that neither
  // action landed in a wrong one.
  RuntimeUtilities::AddUpdate(static_cast<UpdateMode>(5), FrameHook::Action([] {}));
  RuntimeUtilities::AddUpdate(static_cast<UpdateMode>(-1), FrameHook::Action([] {}));
  std::size_t after = 0;
  for (const Case& c : cases) after += c.hook->Count();
  EXPECT_EQ(after, total);
}

TEST_F(SchedulerTest, TimeScaleAndFixedFrequencyAreSetTogetherAndBadValuesAreRefused) {
  RuntimeUtilities::SetTimeScaleAndFixedUpdateFrequency(2.0F, 50.0F);
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 2.0F);
  // The step is the time scale divided by the frequency: 2 / 50 = 0.04 s of game time, which keeps
  // 50 steps per real second.
  EXPECT_FLOAT_EQ(Engine::Time::fixedDeltaTime(), 0.04F);

  // A pause keeps the last fixed step instead of a step of zero seconds.
  RuntimeUtilities::SetTimeScaleAndFixedUpdateFrequency(0.0F, 50.0F);
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.0F);
  EXPECT_FLOAT_EQ(Engine::Time::fixedDeltaTime(), 0.04F);
  // Runs a frame while the time scale is zero, to show that the driver gets through it with the
  // kept step.
  Frame();

  // Zero has no finite step, a negative frequency would give a negative one, and infinity would
  // give a step of zero.
  for (float frequency : {0.0F, -5.0F, std::numeric_limits<float>::infinity()}) {
    EXPECT_THROW(RuntimeUtilities::SetTimeScaleAndFixedUpdateFrequency(1.0F, frequency),
                 System::ArgumentOutOfRangeException);
  }
  EXPECT_THROW(RuntimeUtilities::SetTimeScaleAndFixedUpdateFrequency(-1.0F, 50.0F), System::ArgumentOutOfRangeException);
  // Both values are still those of the pause, so a refused call changes neither of them, not even
  // the valid time scale of 1 passed with a bad frequency.
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.0F);
  EXPECT_FLOAT_EQ(Engine::Time::fixedDeltaTime(), 0.04F);
}

TEST_F(SchedulerTest, FindSceneGivesTheFirstMatchOrAnInvalidScene) {
  Engine::Scenes::CreateScene("Home");
  Engine::Scenes::CreateScene("Game");
  const int index = RuntimeUtilities::FindSceneIndex([](const Engine::Scene& s) { return s.name() == "Game"; });
  // Only the sign is checked, because other scenes may come before the two made here.
  ASSERT_GE(index, 0);
  EXPECT_EQ(RuntimeUtilities::FindScene([](const Engine::Scene& s) { return s.name() == "Game"; }).name(), "Game");
  EXPECT_EQ(RuntimeUtilities::FindSceneIndex([](const Engine::Scene&) { return false; }), -1);
  EXPECT_FALSE(RuntimeUtilities::FindScene([](const Engine::Scene&) { return false; }).IsValid());
}

TEST_F(SchedulerTest, RegistryObjectIsHiddenPersistentAndCreatedOnce) {
  Engine::GameObject* global = RuntimeUtilities::globalGameObject();
  ASSERT_NE(global, nullptr);
  EXPECT_EQ(global->name(), "GlobalGameObject");
  EXPECT_EQ(global->hideFlags(), Engine::HideFlags::HideInHierarchy);
  EXPECT_EQ(global->scene().name(), "DontDestroyOnLoad");
  // SetUp has already initialized the registry, so this is a repeated call and must keep the same
  // object.
  RuntimeUtilities::Initialize();
  EXPECT_EQ(RuntimeUtilities::globalGameObject(), global);
}

TEST_F(SchedulerTest, PlayingTwiceBeforeThePassQueuesAndStartsOnce) {
  float value = 0.0F;
  auto tween = Probe(&value, 10.0F, 1.0F);
  int starts = 0;
  tween->OnStartCallback.Add([&] { ++starts; });
  tween->Play();
  tween->Play();
  // No frame has run yet: the start callback runs inside Play, and the second Play does not
  // restart a tween that is playing.
  EXPECT_EQ(starts, 1);
  Frame();
  EXPECT_EQ(TweenManager::Instance()->GetAliveTweensCounts(), 1);
  EXPECT_EQ(tween->updates, 1);
  // One advance gives 10 * 0.25 / 1 = 2.5; a tween queued twice would have moved twice and stand
  // at 5.
  EXPECT_FLOAT_EQ(value, 2.5F);
}

TEST_F(SchedulerTest, EverySlotAdvancesInItsOwnHook) {
  int fixedSteps = 0;
  RuntimeUtilities::waitForFixedUpdate += FrameHook::Action([&] { ++fixedSteps; });
  struct Case {
    UpdateMode mode;
    bool perFixedStep;
  };
  const Case cases[] = {{UpdateMode::Update, false},
                        {UpdateMode::LateUpdate, false},
                        {UpdateMode::FixedUpdate, true},
                        {UpdateMode::WaitForFixedUpdate, true},
                        {UpdateMode::WaitForEndOfFrame, false}};
  for (const Case& c : cases) {
    float value = 0.0F;
    // The duration of 100 s keeps the tween from ending within the frame, which would cut its
    // count of updates short.
    auto tween = Probe(&value, 1.0F, 100.0F);
    tween->SetUpdateMode(c.mode).Play();
    // The counting action stays subscribed for the whole test, so the count starts anew for this
    // case.
    fixedSteps = 0;
    Frame(0.1);
    ASSERT_GE(fixedSteps, 4);
    EXPECT_EQ(tween->updates, c.perFixedStep ? fixedSteps : 1) << static_cast<int>(c.mode);
    // The fixed slots read the fixed step as their frame time.
    if (c.perFixedStep) {
      EXPECT_NEAR(tween->elapsed_, 0.02F * static_cast<float>(fixedSteps), 1e-5F);
    }
    // The tween writes through a pointer to this round's value, so it must not be advanced after
    // the round has ended.
    tween->Kill();
  }
}

TEST_F(SchedulerTest, PausedTweenIsDroppedAndQueuedAnewByPlay) {
  float value = 0.0F;
  auto tween = Probe(&value, 10.0F, 1.0F);
  tween->Play();
  Frame();
  tween->Pause();
  // The pause alone does not take the tween out of the manager; the next pass does.
  Frame();
  EXPECT_FALSE(tween->IsAlive());
  EXPECT_EQ(TweenManager::Instance()->GetAliveTweensCounts(), 0);
  tween->Play();
  EXPECT_TRUE(tween->IsAlive());
  Frame();
  // One advance before the pause and one after the new Play; the paused frame added none.
  EXPECT_EQ(tween->updates, 2);
}

TEST_F(SchedulerTest, PauseAndPlayInOneFrameKeepsTheTweenAdvancing) {
  float value = 0.0F;
  auto tween = Probe(&value, 10.0F, 1.0F);
  tween->Play();
  Frame();
  // No pass runs between the two calls, so the manager still holds the tween when Play comes. It
  // must be neither dropped as paused nor held twice, and the total of two updates shows both.
  tween->Pause();
  tween->Play();  // restarts the run from the current value
  Frame();
  EXPECT_TRUE(tween->IsAlive());
  EXPECT_EQ(tween->updates, 2);
}

TEST_F(SchedulerTest, TweenPlayedAgainByACallbackInTheSamePassKeepsAdvancing) {
  float a = 0.0F;
  float b = 0.0F;
  auto first = Probe(&a, 1.0F, 0.25F);
  auto second = Probe(&b, 1.0F, 0.25F);
  // A weak pointer, so the callback stored in the second tween does not keep the first one alive.
  std::weak_ptr<ProbeTween> weakFirst = first;
  // Both end in the same pass; the second's completion plays the first again after the first was collected.
  second->OnCompleteCallback.Add([weakFirst] {
    if (auto tween = weakFirst.lock()) tween->Play();
  });
  first->Play();
  second->Play();
  Frame();
  // The first tween ended earlier in this pass and was then played by the second one's callback,
  // so it is running again.
  ASSERT_TRUE(first->IsPlaying());
  int completions = 0;
  // Added after the first run has ended, so it counts only the second. Had the pass dropped the
  // replayed tween, the next frame would not advance it and this would stay 0.
  first->OnCompleteCallback.Add([&] { ++completions; });
  Frame();
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(first->IsPlaying());
}

TEST_F(SchedulerTest, TweenPlayedByACallbackIsAdvancedFromTheNextPass) {
  float a = 0.0F;
  float b = 0.0F;
  auto trigger = Probe(&a, 1.0F, 0.25F);
  auto later = Probe(&b, 1.0F, 1.0F);
  trigger->OnCompleteCallback.Add([&] { later->Play(); });
  trigger->Play();
  Frame();
  EXPECT_TRUE(later->IsPlaying());
  // Play inside the pass starts the tween, but the pass under way does not advance it.
  EXPECT_EQ(later->updates, 0);
  Frame();
  EXPECT_EQ(later->updates, 1);
}

TEST_F(SchedulerTest, SlotOutsideTheFiveIsStartedButNeverAdvancedUntilItsSlotIsValid) {
  float value = 0.0F;
  auto tween = Probe(&value, 10.0F, 1.0F);
  tween->SetUpdateMode(static_cast<UpdateMode>(7)).Play();
  EXPECT_TRUE(tween->IsPlaying());
  // Started but not queued: with no valid slot, the manager does not take the tween.
  EXPECT_FALSE(tween->IsAlive());
  Frame();
  EXPECT_EQ(tween->updates, 0);
  // The tween still counts as playing here, yet Play with a valid slot has to queue it.
  tween->SetUpdateMode(UpdateMode::Update).Play();
  Frame();
  EXPECT_EQ(tween->updates, 1);
}

TEST_F(SchedulerTest, NullTweenRaisesArgumentNullError) {
  // Caught by hand because the message is checked as well as the type.
  try {
    TweenManager::Add(nullptr);
    FAIL() << "no error";
  } catch (const System::ArgumentNullException& error) {
    EXPECT_EQ(error.Message(), "Tried to play a null Tween on TweenManager Instance");
  }
}

// Throws from its first advance only.
struct ThrowOnceTween : ProbeTween {
  using ProbeTween::ProbeTween;
  bool fail = true;
  void OnTweenUpdate() override {
    if (fail) {
      // Cleared before the throw, so the next pass goes on to the normal advance.
      fail = false;
      throw std::runtime_error("tween failed");
    }
    ProbeTween::OnTweenUpdate();
  }
};

TEST_F(SchedulerTest, ErrorInATweenEndsThePassAndItsCollectedTweensGoNextPass) {
  Engine::LogCapture logs;
  float a = 0.0F;
  float b = 0.0F;
  float c = 0.0F;
  auto done = Probe(&a, 1.0F, 0.25F);
  auto thrower = std::make_shared<ThrowOnceTween>(&b, 1.0F, 1.0F);
  auto behind = Probe(&c, 1.0F, 1.0F);
  // The order of playing is the order of advancing: done ends first, then thrower fails, and
  // behind is not reached in that pass.
  done->Play();
  thrower->Play();
  behind->Play();
  Frame();
  EXPECT_TRUE(logs.Contains("tween failed"));
  EXPECT_TRUE(done->IsCompleted());
  EXPECT_TRUE(done->IsAlive());  // collected, not yet dropped
  EXPECT_EQ(behind->updates, 0);  // the pass ended at the error
  Frame();
  EXPECT_FALSE(done->IsAlive());
  // The failed advance threw before the probe's own counter, so only the second pass counts.
  EXPECT_EQ(thrower->updates, 1);
  EXPECT_EQ(behind->updates, 1);
}

TEST_F(SchedulerTest, GlobalTimeScaleScalesTweensAndDefaultTweensIgnoreTheEngineTimeScale) {
  float scaled = 0.0F;
  float real = 0.0F;
  float normal = 0.0F;
  TweenManager::SetTimeScale(2.0F);
  auto fast = Probe(&scaled, 10.0F, 1.0F);
  fast->Play();
  Frame();
  // The manager's scale doubles the frame: 0.25 * 2 = 0.5 s of a one-second tween, which is half
  // of 10.
  EXPECT_FLOAT_EQ(scaled, 5.0F);
  // Back to 1, so the second half shows the effect of the engine's time scale alone.
  TweenManager::SetTimeScale(1.0F);

  Engine::Time::SetTimeScale(0.0F);
  auto unscaled = Probe(&real, 10.0F, 1.0F);
  auto paused = Probe(&normal, 10.0F, 1.0F);
  // Normal mode follows the engine's time scale, which is zero here, so this probe stays at 0
  // while the default one moves.
  paused->SetTimeScale(1.0F, Zelvane::TimeMode::Normal);
  unscaled->Play();
  paused->Play();
  Frame();
  EXPECT_FLOAT_EQ(real, 2.5F);
  EXPECT_FLOAT_EQ(normal, 0.0F);
}

TEST_F(SchedulerTest, AfterTheManagerIsDestroyedPlayDoesNothingAndNoSecondManagerAppears) {
  TweenManager* manager = TweenManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->gameObject()->name(), "TweenManager");
  EXPECT_FALSE(TweenManager::IsDestroyed());
  Engine::Object::Destroy(manager->gameObject());
  // True right after Destroy, without waiting for a frame.
  EXPECT_TRUE(TweenManager::IsDestroyed());
  Frame();

  float value = 0.0F;
  auto tween = Probe(&value, 10.0F, 1.0F);
  tween->Play();
  EXPECT_FALSE(tween->IsPlaying());
  EXPECT_EQ(TweenManager::Instance(), nullptr);
  // Neither Play nor Instance above made a replacement; the argument true extends the search to
  // inactive objects.
  EXPECT_TRUE(Engine::Object::FindObjectsOfType<TweenManager>(true).empty());
  TweenManager::SetTimeScale(3.0F);  // still readable and writable
  EXPECT_FLOAT_EQ(TweenManager::TimeScale(), 3.0F);
}

TEST_F(SchedulerTest, SequenceFactoryMakesAnIdleSequenceWithoutCreatingTheManager) {
  auto sequence = TweenManager::Sequence();
  EXPECT_FALSE(sequence->IsPlaying());
  // Holds only if nothing earlier in the test has asked for the manager, since the search would
  // find it.
  EXPECT_TRUE(Engine::Object::FindObjectsOfType<TweenManager>(true).empty());
}

}  // namespace
}  // namespace TweenCoreTest
