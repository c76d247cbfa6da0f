// The tween lifecycle: loops, completion, kill, reset, replay, pause, delays, settings and awaiting the end.
#include "tween_fixture.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace TweenCoreTest {
namespace {

using Zelvane::TimeMode;

class LifecycleTest : public TweenFixture {};

// Every run lasts 0.25 s, which is one Frame, so runs and passes line up. With 2 loops the start
// at Play is the first, passes 1 and 2 each restart, and pass 3 completes, which gives 3 starts;
// the remaining passes change nothing. With -5 the tween never runs out, so 20 passes add 20
// restarts to the first start, 21 in total.
TEST_F(LifecycleTest, LoopCountsGiveThatManyRunsPlusOne) {
  struct Case {
    int loops;
    int expectedStarts;  // the start at Play, then one restart per pass (a run of this tween takes one pass)
    bool playingAfter;
  };
  const Case cases[] = {{0, 1, false}, {2, 3, false}, {-5, 21, true}};
  for (const Case& c : cases) {
    float value = 0.0F;
    auto tween = Probe(&value, 1.0F, 0.25F);
    int starts = 0;
    tween->OnStartCallback.Add([&] { ++starts; });
    tween->SetLoops(c.loops, ResetMode::InitialValues).Play();
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_EQ(starts, c.expectedStarts) << c.loops;
    EXPECT_EQ(tween->IsPlaying(), c.playingAfter) << c.loops;
    // A negative count is stored as -1 whatever its size, so -5 reads back as -1.
    EXPECT_EQ(tween->Loops(), c.loops < 0 ? -1 : c.loops);
    // `value` and `starts` belong to this round of the loop, and the endless case is still playing
    // here. Without the kill a later pass would write through a dangling pointer. For the cases
    // that already finished the kill does nothing.
    tween->Kill();
  }
}

TEST_F(LifecycleTest, LoopRestartRunsResetStartLoopAndNoKillCallbacks) {
  float value = 0.0F;
  auto tween = Probe(&value, 1.0F, 0.25F);
  std::vector<std::string> log;
  tween->SetLoops(1, ResetMode::InitialValues).Play();
  // Recording begins after Play so that the first start stays out of the log and the log holds one
  // loop pass only.
  Record(*tween, log);
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"reset", "start", "loop"}));
  log.clear();
  // The single loop is used up by now, so the same end of a run takes the completion path this
  // time.
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"complete", "completeOrKill"}));
}

TEST_F(LifecycleTest, RestartsThatEndAtOnceDoNotRecurse) {
  float value = 0.0F;
  // With zero duration the probe marks itself completed inside its own start, so Play goes through
  // the whole chain of runs without a Frame. If each restart were a nested call, 100000 loops
  // would go that many levels deep and could exhaust the stack. The restarts have to be worked off
  // in a loop.
  auto finite = Probe(&value, 1.0F, 0.0F);
  int loopsSeen = 0;
  int completions = 0;
  finite->OnLoopCallback.Add([&] { ++loopsSeen; });
  finite->OnCompleteCallback.Add([&] { ++completions; });
  finite->SetLoops(100000, ResetMode::CurrentValues).Play();
  EXPECT_EQ(loopsSeen, 100000);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(finite->IsCompleted());

  auto endless = Probe(&value, 1.0F, 0.0F);
  int endlessCompletions = 0;
  endless->OnCompleteOrKillCallback.Add([&] { ++endlessCompletions; });
  // Endless loops of zero length would keep Play from ever returning. The tween ends after one
  // completion instead, even though its loop count has no limit.
  endless->SetLoops(-1, ResetMode::InitialValues).Play();
  EXPECT_EQ(endlessCompletions, 1);
  EXPECT_FALSE(endless->IsPlaying());
}

TEST_F(LifecycleTest, CompleteOnAnIdleTweenStartsEndsAndCallsBackOnce) {
  float value = 0.0F;
  auto tween = Probe(&value, 10.0F, 1.0F);
  std::vector<std::string> log;
  Record(*tween, log);
  // No frame has run, so Complete must start the tween itself. The start comes first because it
  // reads the start value, here 0; after that the completion writes the target, 10.
  tween->Complete();
  EXPECT_EQ(log, (std::vector<std::string>{"start", "complete", "completeOrKill"}));
  EXPECT_FLOAT_EQ(value, 10.0F);
  EXPECT_TRUE(tween->IsCompleted());
}

TEST_F(LifecycleTest, CompleteInTheFirstLoopEndsWithoutLooping) {
  float value = 0.0F;
  auto tween = Probe(&value, 10.0F, 1.0F);
  std::vector<std::string> log;
  tween->SetLoops(3, ResetMode::InitialValues).Play();
  Frame();
  // The start at Play is already past when the recording begins. The log therefore shows that
  // Complete drops the three loops still open: no reset, start or loop entry appears.
  Record(*tween, log);
  tween->Complete();
  EXPECT_EQ(log, (std::vector<std::string>{"complete", "completeOrKill"}));
  EXPECT_FALSE(tween->IsPlaying());
}

TEST_F(LifecycleTest, KillOnlyActsOnAPlayingTween) {
  float value = 0.0F;
  auto tween = Probe(&value, 10.0F, 1.0F);
  std::vector<std::string> log;
  Record(*tween, log);
  // A tween that was never played has nothing to end, so the kill neither calls back nor marks it
  // completed.
  tween->Kill();
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(tween->IsCompleted());

  tween->Play();
  Frame();
  log.clear();
  tween->Kill();
  EXPECT_EQ(log, (std::vector<std::string>{"kill", "completeOrKill"}));
  EXPECT_TRUE(tween->IsCompleted());
  // The tween ran for 0.25 s only, yet a killed tween counts as completed and reports its full
  // duration as elapsed. The value does not follow: it stays at a quarter of the way, 10 * 0.25 =
  // 2.5.
  EXPECT_FLOAT_EQ(tween->GetElapsed(), 1.0F);
  EXPECT_FLOAT_EQ(value, 2.5F);  // values stay where they are
}

TEST_F(LifecycleTest, PausedTweenKeepsItsStateAndIsNotKilled) {
  float value = 0.0F;
  auto tween = Probe(&value, 10.0F, 1.0F);
  std::vector<std::string> log;
  tween->Play();
  Frame();
  Record(*tween, log);
  tween->Pause();
  // Pausing takes the tween out of the playing state, so this kill meets the same condition as one
  // on an idle tween and leaves no trace in the log.
  tween->Kill();
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(tween->IsCompleted());
  // One frame of 0.25 s has passed, but the elapsed time reads 0 while a tween is neither playing
  // nor completed.
  EXPECT_FLOAT_EQ(tween->GetElapsed(), 0.0F);
}

TEST_F(LifecycleTest, ResetWithoutKillKeepsAPlayingTweenPlaying) {
  float value = 0.0F;
  auto tween = Probe(&value, 10.0F, 1.0F);
  tween->Play();
  Frame();
  // The flag chooses whether the reset also stops the tween. Either way the value returns from 2.5
  // to the first start value, and the stop made by `true` does not count as a completion.
  tween->Reset(false);
  EXPECT_TRUE(tween->IsPlaying());
  EXPECT_FLOAT_EQ(value, 0.0F);
  tween->Reset(true);
  EXPECT_FALSE(tween->IsPlaying());
  EXPECT_FALSE(tween->IsCompleted());
}

TEST_F(LifecycleTest, ReplayAfterTheLoopsRanOutPlaysOnceFromTheFirstValues) {
  float value = 0.0F;
  auto tween = Probe(&value, 10.0F, 0.25F);
  int starts = 0;
  tween->OnStartCallback.Add([&] { ++starts; });
  tween->SetLoops(1, ResetMode::InitialValues).Play();
  Frame(); Frame();
  ASSERT_TRUE(tween->IsCompleted());
  // One start comes from Play and one from the single loop restart.
  EXPECT_EQ(starts, 2);
  // Replay puts the value back at once, before any frame. It does not renew the loops: the run
  // ends in the first of the next three frames, and the other two would reveal a further start if
  // a loop were left.
  tween->Replay();
  EXPECT_FLOAT_EQ(value, 0.0F);
  Frame(); Frame(); Frame();
  EXPECT_EQ(starts, 3);
  EXPECT_TRUE(tween->IsCompleted());
}

TEST_F(LifecycleTest, DelayIsWaitedAtEveryRun) {
  float value = 0.0F;
  auto tween = Probe(&value, 10.0F, 0.25F);
  // In passes of 0.25 s the delay of 0.5 s fills two passes. Pass 1 only waits, pass 2 ends the
  // delay and also finishes the 0.25 s run, and the loop then repeats this in passes 3 and 4.
  tween->Delay(0.5F).SetLoops(1, ResetMode::InitialValues).Play();
  Frame();
  EXPECT_EQ(tween->updates, 0);
  Frame();  // the delay ends in this pass and the update goes on
  EXPECT_EQ(tween->updates, 1);
  EXPECT_FLOAT_EQ(value, 0.0F);  // the loop restarted
  Frame();
  EXPECT_EQ(tween->updates, 1);  // waiting the delay again
  Frame();
  EXPECT_EQ(tween->updates, 2);
  EXPECT_TRUE(tween->IsCompleted());

  float other = 0.0F;
  auto noDelay = Probe(&other, 10.0F, 1.0F);
  // A negative delay counts as none, so the first frame already moves the value to 10 * 0.25 =
  // 2.5.
  noDelay->Delay(-1.0F).Play();
  Frame();
  EXPECT_FLOAT_EQ(other, 2.5F);
}

TEST_F(LifecycleTest, SetTimeScaleAlwaysSetsTheModeAndSignalsOnlyRealChanges) {
  float value = 0.0F;
  auto tween = Probe(&value, 10.0F, 1.0F);
  std::vector<float> changes;
  tween->OnTimeScaleChanged([&](float scale) { changes.push_back(scale); });
  EXPECT_EQ(tween->TimeMode(), TimeMode::Unscaled);
  tween->SetTimeScale(1.0F, TimeMode::Normal);
  EXPECT_EQ(tween->TimeMode(), TimeMode::Normal);
  // Leaving the mode out does not keep the current one: the argument falls back to Unscaled and
  // replaces the Normal set just before. Callers that want another mode must pass it with every
  // change of scale.
  tween->SetTimeScale(1.0F);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(tween->TimeMode(), TimeMode::Unscaled);
  // As a float this is the next value above 1, so an exact comparison would have signalled a
  // change.
  tween->SetTimeScale(1.0000001F);  // approximately equal
  EXPECT_TRUE(changes.empty());
  tween->SetTimeScale(2.0F);
  EXPECT_EQ(changes, (std::vector<float>{2.0F}));
  tween->Play();
  Frame();
  // One pass advances 0.25 s * 2 = 0.5 s of a one-second tween, half of the way to 10.
  EXPECT_FLOAT_EQ(value, 5.0F);
}

TEST_F(LifecycleTest, CallbackSettersReplaceTheWholeSlot) {
  float value = 0.0F;
  auto tween = Probe(&value, 10.0F, 0.0F);
  std::vector<std::string> log;
  // Add puts a callback beside the others in the slot, while OnComplete clears the slot first.
  // Both "subscribed" and "first" are lost, so code that must survive a later setter cannot rely
  // on Add alone.
  tween->OnCompleteCallback.Add([&] { log.push_back("subscribed"); });
  tween->OnComplete([&] { log.push_back("first"); }).OnComplete([&] { log.push_back("second"); });
  tween->Play();
  EXPECT_EQ(log, (std::vector<std::string>{"second"}));
}

TEST_F(LifecycleTest, ProgressOfZeroDurationIsZeroAndElapsedFollowsTheState) {
  float value = 0.0F;
  auto empty = Probe(&value, 10.0F, 0.0F);
  // Elapsed time over duration would be 0 / 0 here; the progress is defined as 0 instead of a NaN.
  EXPECT_FLOAT_EQ(empty->GetNormalizedProgress(), 0.0F);
  auto tween = Probe(&value, 10.0F, 1.0F);
  EXPECT_FLOAT_EQ(tween->GetElapsed(), 0.0F);
  tween->Play();
  Frame();
  EXPECT_FLOAT_EQ(tween->GetNormalizedProgress(), 0.25F);
  tween->Complete();
  EXPECT_FLOAT_EQ(tween->GetNormalizedProgress(), 1.0F);
}

TEST_F(LifecycleTest, EaseFormsSetTheEaseFunctionAndANullCurveIsRefused) {
  float value = 0.0F;
  auto tween = Probe(&value, 10.0F, 1.0F);
  // The ease function takes start, end and time. At half time between 0 and 1, OutQuad gives 1 -
  // 0.5 * 0.5 = 0.75 and InQuad gives 0.5 * 0.5 = 0.25, so each form leaves a different number
  // behind.
  EXPECT_FLOAT_EQ(tween->EaseFunction()(0.0F, 1.0F, 0.5F), 0.5F);  // Linear by default
  tween->SetEase(Ease::OutQuad);
  EXPECT_FLOAT_EQ(tween->EaseFunction()(0.0F, 1.0F, 0.5F), 0.75F);
  tween->SetEase(Interpolator(Ease::InQuad, 0.9F));  // the strength is not used
  EXPECT_FLOAT_EQ(tween->EaseFunction()(0.0F, 1.0F, 0.5F), 0.25F);
  // The last key has the value 2, which shows that a curve may lead past the end value: at time 1
  // the result is 2, not 1.
  Engine::AnimationCurve curve({Engine::Keyframe(0.0F, 0.0F), Engine::Keyframe(1.0F, 2.0F)});
  tween->SetEase(&curve);
  EXPECT_FLOAT_EQ(tween->EaseFunction()(0.0F, 1.0F, 1.0F), 2.0F);

  // A curve can be missing in two ways: as a null pointer, where the cast selects the curve
  // overload, or as a CustomCurve interpolator built without a curve. Both must fail with the same
  // text.
  for (auto set : {std::function<void()>([&] { tween->SetEase(static_cast<const Engine::AnimationCurve*>(nullptr)); }),
                   std::function<void()>([&] { tween->SetEase(Interpolator(Ease::CustomCurve)); })}) {
    try {
      set();
      ADD_FAILURE() << "no error";
    } catch (const System::ArgumentNullException& error) {
      EXPECT_EQ(error.Message(), "Tried to SetEase with a null AnimationCurve on Tween");
    }
  }
}

TEST_F(LifecycleTest, AwaitCompleteOrKillEndsWithTheTween) {
  float value = 0.0F;
  auto idle = Probe(&value, 10.0F, 1.0F);
  // A tween that is not playing has no end to wait for, so the task comes back already finished;
  // otherwise the caller could wait forever.
  EXPECT_TRUE(idle->AwaitCompleteOrKill().IsCompleted());

  auto tween = Probe(&value, 10.0F, 0.5F);
  tween->Play();
  Engine::Task<void> task = tween->AwaitCompleteOrKill();
  // A later replacement of the completion slot does not lose the await.
  tween->OnCompleteOrKill([] {});
  Frame();
  EXPECT_FALSE(task.IsCompleted());
  Frame();
  EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(LifecycleTest, CancellingAnAwaitKillsTheTweenAndEndsTheAwaitEvenWhenPaused) {
  float value = 0.0F;
  auto tween = Probe(&value, 10.0F, 1.0F);
  std::vector<std::string> log;
  Record(*tween, log);
  tween->Play();
  Engine::CancellationTokenSource source;
  Engine::Task<void> task = tween->AwaitCompleteOrKill(source.Token());
  // Cancel acts inside the call: the tween is killed and the task finished before any further
  // frame.
  source.Cancel();
  EXPECT_TRUE(task.IsCompleted());
  EXPECT_EQ(log, (std::vector<std::string>{"start", "kill", "completeOrKill"}));

  auto paused = Probe(&value, 10.0F, 1.0F);
  paused->Play();
  Engine::CancellationTokenSource second;
  Engine::Task<void> pausedTask = paused->AwaitCompleteOrKill(second.Token());
  // A kill does nothing to a paused tween, so no completeOrKill callback would arrive to finish
  // the task. The cancel has to end the await by itself.
  paused->Pause();
  second.Cancel();
  EXPECT_TRUE(pausedTask.IsCompleted());

  // A finished await leaves nothing behind on its token: a later run is not killed by a late cancel.
  auto later = Probe(&value, 10.0F, 0.25F);
  Engine::CancellationTokenSource third;
  later->Play();
  Engine::Task<void> done = later->AwaitCompleteOrKill(third.Token());
  Frame();
  ASSERT_TRUE(done.IsCompleted());
  // This second run has no await of its own. If the first one were still registered on the token,
  // the cancel below would kill it.
  later->Play();
  third.Cancel();
  EXPECT_TRUE(later->IsPlaying());
}

TEST_F(LifecycleTest, PlayingATweenNotOwnedBySharedPointerIsAClearError) {
  float value = 0.0F;
  // Play needs a tween held by a shared_ptr, which is how Probe creates them. This one lives on
  // the stack, so the call is refused with an exception.
  ProbeTween local(&value, 1.0F, 1.0F);
  EXPECT_THROW(local.Play(), System::InvalidOperationException);
}

// A callback that throws: the error reaches the caller of the operation that ran it, the flags keep what was
// set before the callback, and the callbacks and hooks after it in that step do not run.
TEST_F(LifecycleTest, AThrowingCallbackStopsItsStepAndReachesTheCaller) {
  struct Case {
    const char* name;
    // A pointer to the event member lets one loop body hang the throwing callback on a different
    // slot in each case.
    System::Event<> Tween::*slot;
    std::function<void(ProbeTween&)> act;  // the operation that runs the callback
    // The flags show what was already set when the callback threw: a failed start leaves the tween
    // playing, while a failed complete or kill leaves it stopped and completed.
    bool playingAfter;
    bool completedAfter;
    std::vector<std::string> heard;  // the recorded callbacks that still ran
  };
  const std::vector<Case> cases = {
      {"start, from Play", &Tween::OnStartCallback, [](ProbeTween& t) { t.Play(); }, true, false, {}},
      {"complete, from Complete", &Tween::OnCompleteCallback, [](ProbeTween& t) { t.Complete(); }, false, true,
       {"start"}},
      {"kill, from Kill", &Tween::OnKillCallback,
       [](ProbeTween& t) {
         t.Play();
         t.Kill();
       },
       false, true, {"start"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float v = 0.0F;
    auto tween = Probe(&v, 1.0F, 1.0F);
    std::vector<std::string> log;
    (tween.get()->*c.slot).Add([] { throw std::runtime_error("callback failed"); });
    // Recording comes after the throwing callback, so in the shared slot the recorder is second in
    // line and must stay silent. In the opposite order it would still be heard.
    Record(*tween, log);
    EXPECT_THROW(c.act(*tween), std::runtime_error);
    EXPECT_EQ(tween->IsPlaying(), c.playingAfter);
    EXPECT_EQ(tween->IsCompleted(), c.completedAfter);
    EXPECT_EQ(log, c.heard);
    if (tween->IsPlaying()) tween->Kill();  // leave no tween on the scheduler pointing at this case's value
  }
  // A start callback that throws keeps the start hook from running: the tween never read its start value.
  float v = 5.0F;
  auto tween = Probe(&v, 1.0F, 1.0F);
  tween->OnStartCallback.Add([] { throw std::runtime_error("callback failed"); });
  EXPECT_THROW(tween->Play(), std::runtime_error);
  EXPECT_FALSE(tween->started_);
  // The failed start left the tween marked as playing, so it is ended before `v` goes out of
  // scope.
  tween->Kill();
}

TEST_F(LifecycleTest, PlayOnANestedTweenDoesNothingItsOwnerDrivesIt) {
  float v = 0.0F;
  auto step = Probe(&v, 1.0F, 1.0F);
  std::vector<std::string> log;
  Record(*step, log);
  auto sequence = TweenManager::Sequence();
  sequence->Append(step);
  step->Play();  // nested: not queued and not started
  EXPECT_FALSE(step->IsPlaying());
  EXPECT_FALSE(step->IsAlive());
  EXPECT_TRUE(log.empty());

  sequence->Play();
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  step->Play();  // while its sequence runs it: still not queued, so it is not advanced twice a pass
  EXPECT_FALSE(step->IsAlive());
  Frame();
  // One frame gives one update despite the two Play calls. If the scheduler also held the step, it
  // would have been advanced twice and `v` would stand at 0.5.
  EXPECT_EQ(step->updates, 1);
  EXPECT_NEAR(v, 0.25F, 1e-5F);
}

}  // namespace
}  // namespace TweenCoreTest
