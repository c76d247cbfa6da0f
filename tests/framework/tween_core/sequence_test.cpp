// Sequences, groups and the step kinds: structure of appends and joins, pass-by-pass running, completion,
// resets, settings handed down, and the errors of the builders.
#include "tween_fixture.h"

namespace TweenCoreTest {
namespace {

class SequenceTest : public TweenFixture {};

// Casts the sequence made by the manager to the concrete class, through which the tests reach
// Repository(). If the manager returned another type, the dynamic cast would give a null pointer
// and the first use would fail.
std::shared_ptr<Sequence> NewSequence() { return std::static_pointer_cast<Sequence>(
    std::dynamic_pointer_cast<Sequence>(TweenManager::Sequence())); }

TEST_F(SequenceTest, JoinsFormAParallelStepOfTheirOwn) {
  float v = 0.0F;
  auto a = Probe(&v, 1.0F, 1.0F), b = Probe(&v, 1.0F, 1.0F), c = Probe(&v, 1.0F, 1.0F), d = Probe(&v, 1.0F, 1.0F);
  auto sequence = NewSequence();
  // Join does not run a tween beside the step appended before it. The first Join opens a new group
  // step after `a`, the second fills the same group, and the next Append closes it: a, then {b,
  // c}, then d, three steps.
  sequence->Append(a).Join(b).Join(c).Append(d);
  const auto& steps = sequence->Repository().Tweens();
  ASSERT_EQ(steps.size(), 3U);
  EXPECT_EQ(steps[0], a);
  auto* group = dynamic_cast<GroupTween*>(steps[1].get());
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->Tweens(), (std::vector<std::shared_ptr<Tween>>{b, c}));
  EXPECT_EQ(steps[2], d);
  // Members of the group count as nested too, not just the direct steps of the sequence.
  for (auto* t : {a.get(), b.get(), c.get(), d.get()}) EXPECT_TRUE(t->IsNested());

  auto joinsOnly = NewSequence();
  auto e = Probe(&v, 1.0F, 1.0F), f = Probe(&v, 1.0F, 1.0F);
  // Without an Append before it, the first Join still opens a group, so two joins make one step.
  joinsOnly->Join(e).Join(f);
  EXPECT_EQ(joinsOnly->Repository().Tweens().size(), 1U);
}

TEST_F(SequenceTest, AJoinedTweenStartsOnlyAfterTheAppendedStepEnded) {
  float x = 0.0F, y = 0.0F;
  auto a = Probe(&x, 1.0F, 0.5F);
  auto b = Probe(&y, 1.0F, 0.5F);
  auto sequence = NewSequence();
  // Each probe lasts two passes, and the joined one waits for the appended one: `a` runs in passes
  // 1 and 2, `b` in passes 3 and 4.
  sequence->Append(a).Join(b);
  sequence->Play();
  Frame();
  EXPECT_FALSE(b->IsPlaying());
  Frame();  // a ends, and the group starts in the same pass; its first advance comes with the next one
  EXPECT_TRUE(a->IsCompleted());
  EXPECT_TRUE(b->IsPlaying());
  EXPECT_EQ(b->updates, 0);
  Frame();
  EXPECT_EQ(b->updates, 1);
  Frame();
  EXPECT_TRUE(b->IsCompleted());
  EXPECT_TRUE(sequence->IsCompleted());  // in the pass in which its last step ended
}

TEST_F(SequenceTest, EmptySequenceAndGroupEndInsidePlay) {
  // There is nothing to wait for in either, so Play itself must go through start and completion.
  // Without this an empty composite would stay playing, with no step whose end could finish it.
  std::vector<std::shared_ptr<Tween>> empties{NewSequence(), std::make_shared<GroupTween>()};
  for (auto& tween : empties) {
    std::vector<std::string> log;
    Record(*tween, log);
    tween->Play();
    EXPECT_EQ(log, (std::vector<std::string>{"start", "complete", "completeOrKill"}));
    EXPECT_TRUE(tween->IsCompleted());
  }
}

TEST_F(SequenceTest, CallbackStepsRunAtTheirStartAndTakeOnePassEach) {
  float v = 0.0F;
  std::vector<std::string> log;
  auto probe = Probe(&v, 1.0F, 1.0F);
  auto sequence = NewSequence();
  // A callback step fires when it starts but ends only in the following pass. Play runs "first",
  // pass 1 ends it and runs "second", pass 2 ends that and starts the probe, and pass 3 is the
  // probe's first advance. Each callback thus delays the steps after it by one pass.
  sequence->AppendCallback([&] { log.push_back("first"); }).AppendCallback([&] { log.push_back("second"); }).Append(probe);
  sequence->Play();
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  Frame();
  EXPECT_TRUE(probe->IsPlaying());
  EXPECT_EQ(probe->updates, 0);
  Frame();
  EXPECT_EQ(probe->updates, 1);
}

TEST_F(SequenceTest, CompleteRunsTheCallbacksAheadUnlessTheyAskedNotTo) {
  float v = 0.0F;
  std::vector<std::string> log;
  auto probe = Probe(&v, 5.0F, 1.0F);
  auto sequence = NewSequence();
  // The last flag tells whether Complete still runs a callback it has not reached yet. Left out,
  // as for "kept", it does; with false the callback is passed over. The empty braces give the
  // resetable callback no reset action.
  sequence->Append(probe)
      .AppendCallback([&] { log.push_back("kept"); })
      .AppendCallback([&] { log.push_back("skipped"); }, false)
      .AppendResetableCallback([&] { log.push_back("resetable"); }, {}, true);
  sequence->Play();
  Frame();
  // The sequence is still in its first step here. Complete brings that step to its target, 5, and
  // then goes through the later steps without waiting for passes.
  sequence->Complete();
  EXPECT_EQ(log, (std::vector<std::string>{"kept", "resetable"}));
  EXPECT_FLOAT_EQ(v, 5.0F);
  EXPECT_TRUE(sequence->IsCompleted());
}

TEST_F(SequenceTest, DurationsAndElapsedTimesAreSums) {
  float v = 0.0F;
  auto sequence = NewSequence();
  auto one = Probe(&v, 1.0F, 1.0F), groupOne = Probe(&v, 1.0F, 1.0F), groupTwo = Probe(&v, 1.0F, 2.0F);
  sequence->Append(one).Join(groupOne).Join(groupTwo);
  // A group counts the sum of its members, not its longest one: 1 + (1 + 2) = 4, although playing
  // it takes only 3 seconds. The duration is therefore no measure of the time until the end.
  EXPECT_FLOAT_EQ(sequence->GetDuration(), 4.0F);
  auto more = Probe(&v, 1.0F, 0.5F);
  sequence->Append(more);  // drops the cached sum
  EXPECT_FLOAT_EQ(sequence->GetDuration(), 4.5F);

  float a = 0.0F, b = 0.0F;
  auto group = std::make_shared<GroupTween>();
  auto shortMember = Probe(&a, 1.0F, 0.5F), longMember = Probe(&b, 1.0F, 1.0F);
  group->Add(shortMember);
  group->Add(longMember);
  group->Play();
  Frame(); Frame(); Frame();
  // After 0.75 s the short member has ended and the long one has not: 0.5 + 0.75 = 1.25 of 1.5
  // seconds by sums. The fourth frame ends the long member and with it the group.
  EXPECT_LT(group->GetNormalizedProgress(), 1.0F);
  Frame();
  EXPECT_TRUE(group->IsCompleted());
  EXPECT_FLOAT_EQ(group->GetNormalizedProgress(), 1.0F);
}

TEST_F(SequenceTest, ResetLeavesTheFirstStepsStartValue) {
  float v = 1.0F;
  auto toFive = Probe(&v, 5.0F, 0.25F);
  auto toNine = Probe(&v, 9.0F, 0.25F);
  auto sequence = NewSequence();
  sequence->Append(toFive).Append(toNine);
  sequence->Play();
  for (int i = 0; i < 4; ++i) Frame();
  ASSERT_TRUE(sequence->IsCompleted());
  EXPECT_FLOAT_EQ(v, 9.0F);
  // Both steps write to the same `v` and each restores its own first start value, 1 for `toFive`
  // and 5 for `toNine`. The first step has to be the last one restored; in the other order `v`
  // would end at 5.
  sequence->Reset(true, ResetMode::InitialValues);
  EXPECT_FLOAT_EQ(v, 1.0F);
}

TEST_F(SequenceTest, ResetableCallbackResetsAtEveryLoopAndReset) {
  int resets = 0;
  int calls = 0;
  auto sequence = NewSequence();
  float v = 0.0F;
  sequence->AppendResetableCallback([&] { ++calls; }, [&] { ++resets; }).Append(Probe(&v, 1.0F, 0.25F));
  sequence->SetLoops(1, ResetMode::InitialValues).Play();
  // A run takes two passes, one for the callback step and one for the probe, so two runs need
  // four; the other two passes show that nothing more happens.
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_TRUE(sequence->IsCompleted());
  EXPECT_EQ(calls, 2);
  // The one reset belongs to the loop restart; neither the first start nor the completion triggers
  // it.
  EXPECT_EQ(resets, 1);
  // Replay resets the steps and starts the first one inside the call, so both counters rise
  // without a frame.
  sequence->Replay();
  EXPECT_EQ(resets, 2);
  EXPECT_EQ(calls, 3);
}

TEST_F(SequenceTest, WaitStepHoldsTheNextStepBack) {
  float v = 0.0F;
  auto after = Probe(&v, 1.0F, 1.0F);
  auto sequence = NewSequence();
  sequence->Append(std::make_shared<WaitTween>(0.5F)).Append(after);
  sequence->Play();
  Frame();
  EXPECT_FALSE(after->IsPlaying());
  Frame();  // the wait reaches 0.5 s and ends; the next step starts in this pass
  EXPECT_TRUE(after->IsPlaying());
  EXPECT_EQ(after->updates, 0);
  Frame();
  // The wait costs two passes, and the pass that ends it only starts the next step, so the first
  // advance comes in the third.
  EXPECT_EQ(after->updates, 1);
}

TEST_F(SequenceTest, StepsThatArePlayingOrOwnedAreIgnored) {
  float v = 0.0F;
  auto playing = Probe(&v, 1.0F, 1.0F);
  playing->Play();
  auto owned = Probe(&v, 1.0F, 1.0F);
  auto other = NewSequence();
  other->Append(owned);
  auto sequence = NewSequence();
  // These calls are ignored without an error, unlike null tweens, which throw. `playing` is
  // already driven by the scheduler and `owned` by the other sequence; a second owner would
  // advance them twice.
  sequence->Append(playing).Join(playing).Append(owned).Join(owned);
  EXPECT_TRUE(sequence->Repository().Tweens().empty());
  auto group = std::make_shared<GroupTween>();
  group->Add(playing);
  group->Add(owned);
  EXPECT_TRUE(group->Tweens().empty());
}

TEST_F(SequenceTest, JoinToARunningOpenGroupLeavesTheTweenFree) {
  float v = 0.0F;
  auto member = Probe(&v, 1.0F, 1.0F);
  auto sequence = NewSequence();
  sequence->Join(member);
  sequence->Play();
  auto late = Probe(&v, 2.0F, 1.0F);
  // The open group is already running and does not take the tween. It must then not be marked as
  // nested either: Play does nothing on a nested tween, so with no owner to drive it `late` could
  // never run.
  sequence->Join(late);
  EXPECT_FALSE(late->IsNested());
  late->Play();
  EXPECT_TRUE(late->IsPlaying());
}

TEST_F(SequenceTest, NullTweensAndDelaysOnStepsAreRefusedWithFixedTexts) {
  auto sequence = NewSequence();
  auto group = std::make_shared<GroupTween>();
  struct Case {
    std::function<void()> call;
    std::string text;
  };
  const std::vector<Case> nulls = {
      {[&] { sequence->Append(nullptr); }, "Tried to Append a null Tween on Sequence"},
      {[&] { sequence->Join(nullptr); }, "Tried to Join a null Tween on Sequence"},
      {[&] { group->Add(nullptr); }, "Tried to Add a null Tween on GroupTween"},
  };
  for (const Case& c : nulls) {
    try {
      c.call();
      // Reached only when the call returned without throwing. An exception of another type passes
      // the handler and fails the test as well.
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const System::ArgumentNullException& error) {
      EXPECT_EQ(error.Message(), c.text);
    }
  }
  // These tweens are temporaries without a shared owner, which is enough because Delay refuses
  // before anything is played.
  const std::vector<Case> delays = {
      {[] { CallbackTween({}, true).Delay(1.0F); }, "Delay() can not use for CallbackTween"},
      {[] { ResetableCallbackTween({}, {}, true).Delay(1.0F); }, "Delay() can not use for ResetableCallbackTween"},
      {[] { WaitTween(1.0F).Delay(1.0F); }, "Delay() can not use for WaitTween"},
  };
  for (const Case& c : delays) {
    try {
      c.call();
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const System::NotImplementedException& error) {
      EXPECT_EQ(error.Message(), c.text);
    }
  }
}

TEST_F(SequenceTest, SettingsGivenToACompositeLeaveTheStepsOwnSettings) {
  float v = 0.0F;
  auto step = Probe(&v, 1.0F, 1.0F);
  auto member = Probe(&v, 1.0F, 1.0F);
  auto inner = NewSequence();
  inner->Append(Probe(&v, 1.0F, 1.0F));
  auto sequence = NewSequence();
  sequence->Append(step).Join(member).Append(inner);
  const Zelvane::TimeMode ownMode = step->TimeMode();
  // Picks whichever mode the step does not have, so that a mode handed down by mistake would show
  // in the checks below.
  const Zelvane::TimeMode newMode =
      ownMode == Zelvane::TimeMode::Normal ? Zelvane::TimeMode::Unscaled : Zelvane::TimeMode::Normal;
  sequence->SetEase(Ease::OutQuad).SetTimeScale(2.0F, newMode);
  EXPECT_FLOAT_EQ(sequence->TimeScale(), 2.0F);
  EXPECT_EQ(sequence->TimeMode(), newMode);
  for (const std::shared_ptr<ProbeTween>& own : {step, member}) {
    EXPECT_FLOAT_EQ(own->TimeScale(), 1.0F);
    EXPECT_EQ(own->TimeMode(), ownMode);
  }
  sequence->Play();
  // The probe notes its settings while it starts. Linear gives 0.5 at half time; the OutQuad of
  // the sequence would have given 0.75.
  EXPECT_FLOAT_EQ(step->easeAtHalfOnStart, 0.5F);  // the step starts with its own (linear) ease
  EXPECT_FLOAT_EQ(step->timeScaleOnStart, 1.0F);
  // A nested sequence keeps the ease handed to it as its own; its time scale stays its own.
  EXPECT_FLOAT_EQ(static_cast<Tween&>(*inner).EaseFunction()(0.0F, 1.0F, 0.5F), 0.75F);
  EXPECT_FLOAT_EQ(inner->TimeScale(), 1.0F);
}

TEST_F(SequenceTest, PlayAfterPauseRestartsFromTheFirstStepAndKillsTheStaleStep) {
  float v = 0.0F;
  auto first = Probe(&v, 1.0F, 1.0F);
  auto sequence = NewSequence();
  sequence->Append(first).Append(Probe(&v, 2.0F, 1.0F));
  sequence->Play();
  Frame();
  std::vector<std::string> log;
  // Recording begins after the first start, so the "start" in the log can only come from the
  // second Play.
  Record(*first, log);
  // Pause stops the sequence but leaves its current step marked as playing. The next Play must
  // kill that step before it starts it again, which is the order the log checks.
  sequence->Pause();
  EXPECT_TRUE(first->IsPlaying());
  sequence->Play();
  EXPECT_EQ(log, (std::vector<std::string>{"kill", "completeOrKill", "start"}));
}

TEST_F(SequenceTest, CountsCoverTheWholeTreeAndOnlyPlayingParts) {
  float v = 0.0F;
  auto sequence = NewSequence();
  sequence->Append(Probe(&v, 1.0F, 1.0F)).Join(Probe(&v, 1.0F, 1.0F)).Join(Probe(&v, 1.0F, 1.0F));
  EXPECT_EQ(sequence->GetTweensCount(), 5);  // the sequence, a step, a group and its two members
  EXPECT_EQ(sequence->GetPlayingTweensCount(), 0);
  sequence->Play();
  // Only the sequence and its first step play; the group and its two members wait for that step to
  // end.
  EXPECT_EQ(sequence->GetPlayingTweensCount(), 2);
  Frame();
  // The manager's totals must match the counts of this one tree, so the test depends on no other
  // tween being alive. Parts that still wait for their turn count as alive.
  EXPECT_EQ(TweenManager::Instance()->GetAliveTweensCounts(), 5);
  EXPECT_EQ(TweenManager::Instance()->GetPlayingTweensCounts(), 2);
}

TEST_F(SequenceTest, NestedSequenceRunsAsAStep) {
  float v = 0.0F;
  auto inner = NewSequence();
  auto innerStep = Probe(&v, 3.0F, 0.25F);
  inner->Append(innerStep);
  bool afterInner = false;
  auto outer = NewSequence();
  outer->Append(inner).AppendCallback([&] { afterInner = true; });
  outer->Play();
  // The inner step ends in pass 1 and the inner sequence with it, which starts the callback step;
  // pass 2 ends that one and the outer sequence. The other passes are spare.
  for (int i = 0; i < 4; ++i) Frame();
  EXPECT_FLOAT_EQ(v, 3.0F);
  EXPECT_TRUE(afterInner);
  EXPECT_TRUE(outer->IsCompleted());
}

}  // namespace
}  // namespace TweenCoreTest
