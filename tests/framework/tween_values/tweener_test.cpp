// Tweener<T> through Tween::To: start and target reads, time, completion, resets, loops and a target that goes
// away.
#include <gtest/gtest.h>

#include "framework/tween_values/value_fixture.h"
#include "platform/engine/time.h"

namespace TweenValuesTest {
namespace {

using TweenerTest = ValueTweenFixture;

// Checks how a single tweener reads, moves and finishes its value, mostly through TweenedFloat,
// which counts writes and target reads and can refuse validation through its alive flag. Its value
// goes from 0 to 10 by default, so a linear run of 1 s moves 2.5 in each 0.25 s frame. Tests call
// Play() first, then step frames and compare the value with that pace. The global tween scale is
// shared state that the fixture restores after a test, while the engine's time scale is put back
// by the test that changes it.
TEST_F(TweenerTest, FirstPassMovesByFrameTimeScaledByTheGlobalScale) {
  struct Case {
    float globalScale;
    float expected;
  };
  // One frame covers 0.25 s times the global scale: 10 * 0.25 = 2.5, and 10 * 0.5 = 5 at double
  // speed.
  for (const Case& c : {Case{1.0F, 2.5F}, Case{2.0F, 5.0F}}) {
    SCOPED_TRACE(c.globalScale);
    TweenManager::SetTimeScale(c.globalScale);
    TweenedFloat f;
    auto tween = f.To(1.0F);
    tween->Play();
    EXPECT_EQ(f.writes, 0);  // playing reads the start and the target, writes nothing
    Frame();
    EXPECT_EQ(f.value, c.expected);
  }
}

TEST_F(TweenerTest, ZeroOrNegativeDurationWritesTheTargetInsidePlay) {
  for (float duration : {0.0F, -1.0F}) {
    SCOPED_TRACE(duration);
    TweenedFloat f;
    auto tween = f.To(duration);
    std::vector<std::string> log;
    TweenCoreTest::Record(dynamic_cast<Tween&>(*tween), log);
    // No frame is stepped in this test, so the write, the callbacks and the completed state all
    // come from this call.
    tween->Play();
    EXPECT_EQ(f.value, 10.0F);
    EXPECT_FALSE(tween->IsPlaying());
    EXPECT_TRUE(tween->IsCompleted());
    // A negative duration is reported as zero, not as the -1 that was passed in.
    EXPECT_EQ(tween->GetDuration(), 0.0F);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "complete", "completeOrKill"}));
  }
}

TEST_F(TweenerTest, EndsInThePassThatUsesUpTheDurationAtTheTarget) {
  TweenedFloat f;
  auto tween = f.To(1.0F);
  tween->Play();
  // Four frames of 0.25 s use up the 1 s exactly, and the tween stops in that fourth pass without
  // needing a fifth.
  EXPECT_EQ(RunToEnd(*tween), 4);
  EXPECT_EQ(f.value, 10.0F);
  EXPECT_TRUE(tween->IsCompleted());
  EXPECT_EQ(tween->GetElapsed(), 1.0F);
}

TEST_F(TweenerTest, TheTweensEaseShapesTheMotion) {
  TweenedFloat f;
  auto tween = f.To(1.0F);
  // OutQuad is 1 - (1 - t)^2, so halfway through the value is at 7.5 where a linear run would be
  // at 5.
  tween->SetEase(Ease::OutQuad).Play();
  Frame();
  Frame();
  EXPECT_FLOAT_EQ(f.value, 7.5F);  // OutQuad(0.5) = 0.75
}

TEST_F(TweenerTest, TargetIsReadOnceAndEveryRunStartsFromTheValueThen) {
  TweenedFloat f;
  auto tween = f.To(1.0F);
  tween->Play();
  RunToEnd(*tween);
  f.value = 4.0F;   // someone else moved it
  f.target = 99.0F; // a later target is never read
  tween->Play();
  Frame();
  // 4 + (10 - 4) * 0.25 = 5.5; had the new target of 99 been read, the value would be 27.75.
  EXPECT_FLOAT_EQ(f.value, 5.5F);  // from 4 towards 10, a quarter of the way
  RunToEnd(*tween);
  EXPECT_EQ(f.value, 10.0F);
  EXPECT_EQ(f.targetReads, 1);
}

TEST_F(TweenerTest, ReplayWritesTheFirstStartValueAtOnce) {
  TweenedFloat f;
  f.value = 2.0F;
  auto tween = f.To(1.0F);
  tween->Play();
  RunToEnd(*tween);
  // Differs from both the first start and the target, so the check after Replay() can tell a
  // rewind to 2 from a run that starts at the current value.
  f.value = 7.0F;
  tween->Replay();
  EXPECT_EQ(f.value, 2.0F);
  RunToEnd(*tween);
  EXPECT_EQ(f.value, 10.0F);
}

TEST_F(TweenerTest, LoopResetModes) {
  struct Case {
    ResetMode mode;
    float end;
    std::vector<float> loopStarts;  // the value at each loop callback
  };
  // Incremental loops shift the whole range, 0 to 10, 10 to 20, then 20 to 30. Current values
  // restart at 10 with the target still 10, so nothing moves. Initial values go back to 0, and the
  // callback already sees the rewound value.
  for (const Case& c : {Case{ResetMode::IncrementalValues, 30.0F, {10.0F, 20.0F}},
                        Case{ResetMode::CurrentValues, 10.0F, {10.0F, 10.0F}},
                        Case{ResetMode::InitialValues, 10.0F, {0.0F, 0.0F}}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    TweenedFloat f;
    auto tween = f.To(1.0F);
    std::vector<float> loopStarts;
    // The count is of repeats after the first run, so 2 gives three runs and two loop callbacks.
    tween->SetLoops(2, c.mode).OnLoop([&] { loopStarts.push_back(f.value); });
    tween->Play();
    RunToEnd(*tween);
    EXPECT_FLOAT_EQ(f.value, c.end);
    EXPECT_EQ(loopStarts, c.loopStarts);
    EXPECT_EQ(f.targetReads, 1);
  }
}

TEST_F(TweenerTest, ValidationThatTurnsFalseStopsWritingAndEndsNormally) {
  TweenedFloat f;
  auto tween = f.To(1.0F);
  bool completed = false;
  tween->OnComplete([&] { completed = true; });
  tween->Play();
  Frame();
  Frame();
  f.alive = false;
  const int writes = f.writes;
  // This pass asks the validation first, finds it false and ends the tween as completed, leaving
  // the value at the 5.0 of two frames.
  Frame();
  EXPECT_EQ(f.value, 5.0F);
  EXPECT_EQ(f.writes, writes);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(tween->IsPlaying());
}

TEST_F(TweenerTest, RefusedAtStartNeitherReadsNorWritesAndCompletesAtOnce) {
  TweenedFloat f;
  f.alive = false;
  auto tween = f.To(1.0F);
  bool completed = false;
  tween->OnComplete([&] { completed = true; });
  // Validation is asked before the target is read, so a refused tween completes inside Play() with
  // both counters at zero.
  tween->Play();
  EXPECT_TRUE(completed);
  EXPECT_EQ(f.targetReads, 0);
  EXPECT_EQ(f.writes, 0);
}

// Completing must not write to a target that has gone since the last update; the tween still completes.
TEST_F(TweenerTest, CompleteAfterTheTargetWentAwayDoesNotWrite) {
  TweenedFloat f;
  auto tween = f.To(1.0F);
  bool completed = false;
  tween->OnComplete([&] { completed = true; });
  tween->Play();
  Frame();
  f.alive = false;
  tween->Complete();
  // The value of the one frame that ran stays; a write on completion would have made it 10.
  EXPECT_EQ(f.value, 2.5F);
  EXPECT_TRUE(completed);
  EXPECT_TRUE(tween->IsCompleted());
}

TEST_F(TweenerTest, PausedThenPlayedResumesWhereItStood) {
  TweenedFloat f;
  auto tween = f.To(1.0F);
  tween->Play();
  Frame();
  tween->Pause();
  // The paused frame must not count as elapsed time, otherwise the next one would land on 7.5.
  Frame();
  EXPECT_EQ(f.value, 2.5F);
  tween->Play();
  Frame();
  EXPECT_EQ(f.value, 5.0F);
}

// New tweens run in real time: they keep moving while the game is paused, unless set to the scaled time.
TEST_F(TweenerTest, DefaultTimeModeIgnoresTheEngineTimeScale) {
  Engine::Time::SetTimeScale(0.0F);
  TweenedFloat unscaled;
  TweenedFloat scaled;
  auto a = unscaled.To(1.0F);
  auto b = scaled.To(1.0F);
  // The scale of 1 leaves the pace alone; the call is made for the time mode, which ties this
  // tween to the stopped engine clock.
  b->SetTimeScale(1.0F, Zelvane::TimeMode::Normal);
  a->Play();
  b->Play();
  Frame();
  // Restored before the checks, because the scale is global and would carry over into later tests.
  Engine::Time::SetTimeScale(1.0F);
  EXPECT_EQ(unscaled.value, 2.5F);
  EXPECT_EQ(scaled.value, 0.0F);
}

TEST_F(TweenerTest, TypedValuesInterpolateComponentwise) {
  Engine::Vector3 position{0.0F, 0.0F, 0.0F};
  auto v3 = Tween::To([&] { return position; }, [&](Engine::Vector3 v) { position = v; },
                      [] { return Engine::Vector3{4.0F, -8.0F, 2.0F}; }, 1.0F);
  int count = 0;
  // Halfway from 0 to -3 is -1.5, which an int cannot hold, so this case fixes the rounding
  // direction.
  auto i = Tween::To([&] { return count; }, [&](int v) { count = v; }, [] { return -3; }, 1.0F);
  Engine::Color color{0.0F, 0.0F, 0.0F, 0.0F};
  auto c = Tween::To([&] { return color; }, [&](Engine::Color v) { color = v; },
                     [] { return Engine::Color{1.0F, 0.5F, 0.0F, 1.0F}; }, 1.0F);
  v3->Play();
  i->Play();
  c->Play();
  Frame();
  Frame();
  EXPECT_EQ(position.x, 2.0F);
  EXPECT_EQ(position.y, -4.0F);
  EXPECT_EQ(position.z, 1.0F);
  EXPECT_EQ(count, -1);  // -1.5 truncated toward zero
  EXPECT_EQ(color.g, 0.25F);
  EXPECT_EQ(color.a, 0.5F);
}

TEST_F(TweenerTest, RotationFormTakesTheShorterTurnUnderFast) {
  // From 350 to 10 the plain difference is -340, which would pass through 180 at the halfway
  // point. The fast mode goes +20 instead, and the angle is written as 360, not wrapped to 0.
  Engine::Vector3 angles{0.0F, 0.0F, 350.0F};
  auto tween = Tween::To([&] { return angles; }, [&](Engine::Vector3 v) { angles = v; },
                         [] { return Engine::Vector3{0.0F, 0.0F, 10.0F}; }, RotationMode::Fast, 1.0F);
  tween->Play();
  Frame();
  Frame();
  EXPECT_FLOAT_EQ(angles.z, 360.0F);  // halfway through a 20 degree forward turn
}

}  // namespace
}  // namespace TweenValuesTest
