// InterpolationTween: adding tweeners, the array factories, several tweeners side by side, and the settings the
// tween hands to its tweeners.
#include <gtest/gtest.h>

#include <functional>

#include "framework/tween_values/value_fixture.h"
#include "platform/system/exceptions.h"

namespace TweenValuesTest {
namespace {

using InterpolationTweenTest = ValueTweenFixture;

// The getter and the setter hold a reference to `value`, so the caller's variable must outlive the
// tweener. The target is copied and stays fixed.
std::shared_ptr<FloatTweener> MakeTweener(float& value, float target, float duration) {
  return std::make_shared<FloatTweener>([&value] { return value; }, [&value](float v) { value = v; },
                                        [target] { return target; }, duration);
}

TEST_F(InterpolationTweenTest, AddRejectsNullPlayingAndRepeatedTweeners) {
  float value = 0.0F;
  auto tween = std::make_shared<InterpolationTween>();
  auto added = MakeTweener(value, 1.0F, 1.0F);
  tween->Add(added);
  auto playing = MakeTweener(value, 1.0F, 1.0F);
  // This tweener is started by hand, so it is given an ease here instead of receiving one from a
  // tween.
  playing->SetEase(Interpolator::Get(Ease::Linear));
  playing->Start();
  ASSERT_TRUE(playing->IsPlaying());

  struct Case {
    std::shared_ptr<ITweener> tweener;
    std::string text;
  };
  for (const Case& c : {Case{nullptr, "Tried to Add a null ITweener on InterpolationTween"},
                        Case{playing, "Tried to Add a ITweener on InterpolationTween but it was already playing"},
                        Case{added, "Tried to Add a ITweener on InterpolationTween but it was already added"}}) {
    SCOPED_TRACE(c.text);
    try {
      tween->Add(c.tweener);
      ADD_FAILURE() << "no error";
    } catch (const System::ArgumentNullException& error) {
      // The full message travels in the parameter name of the exception, and the same exception
      // type also reports the playing and the repeated tweener, not just the null one.
      EXPECT_EQ(error.ParamName(), c.text);
    }
  }
  // A refused tweener leaves the list as it was: only the first one is in it.
  EXPECT_EQ(tween->Tweeners().size(), 1U);
}

TEST_F(InterpolationTweenTest, AddedTweenerTakesTheTweensTimeMode) {
  float value = 0.0F;
  auto tween = std::make_shared<InterpolationTween>();
  auto tweener = MakeTweener(value, 1.0F, 1.0F);
  EXPECT_EQ(tweener->TimeMode(), Zelvane::TimeMode::Normal);
  // A tweener starts out in Normal mode and a tween in Unscaled. Add overwrites the tweener's
  // mode, so a mode chosen on it beforehand is lost; later changes on the tween are passed on too.
  tween->Add(tweener);
  EXPECT_EQ(tweener->TimeMode(), Zelvane::TimeMode::Unscaled);
  tween->SetTimeScale(2.0F, Zelvane::TimeMode::Normal);
  EXPECT_EQ(tweener->TimeMode(), Zelvane::TimeMode::Normal);
  EXPECT_EQ(tweener->TimeScale(), 2.0F);
}

TEST_F(InterpolationTweenTest, ArrayFormSkipsIndicesMissingFromAnyArray) {
  float values[3] = {0.0F, 0.0F, 0.0F};
  std::vector<std::function<float()>> getters;
  std::vector<std::function<void(float)>> setters;
  std::vector<std::function<float()>> targets;
  for (int i = 0; i < 3; ++i) {
    getters.emplace_back([&values, i] { return values[i]; });
    targets.emplace_back([i] { return 10.0F * static_cast<float>(i + 1); });
    // Index 2 gets a getter and a target but no setter, so no tweener can be made for it.
    if (i < 2) setters.emplace_back([&values, i](float v) { values[i] = v; });
  }
  auto tween = Tween::To(getters, setters, targets, 1.0F);
  EXPECT_EQ(tween->GetDuration(), 2.0F);  // the sum of the tweeners' durations
  tween->Play();
  Frame();
  Frame();
  // Elapsed times are summed like durations: two frames bring each of the two tweeners to 0.5 s,
  // which makes 1.0 of 2.0.
  EXPECT_EQ(tween->GetElapsed(), 1.0F);
  RunToEnd(*tween);
  EXPECT_EQ(values[0], 10.0F);
  EXPECT_EQ(values[1], 20.0F);
  // The target for this index would be 30; the value never moves because the index was skipped.
  EXPECT_EQ(values[2], 0.0F);
}

TEST_F(InterpolationTweenTest, EndsWhenTheLongestTweenerEnds) {
  float shortValue = 0.0F;
  float longValue = 0.0F;
  auto tween = std::make_shared<InterpolationTween>();
  tween->Add(MakeTweener(shortValue, 1.0F, 0.5F));
  tween->Add(MakeTweener(longValue, 1.0F, 1.0F));
  int completions = 0;
  tween->OnComplete([&] { ++completions; });
  tween->Play();
  Frame();
  // Two frames are 0.5 s, the whole length of the short tweener. The tween must go on for the long
  // one, which needs two more.
  Frame();
  EXPECT_EQ(shortValue, 1.0F);
  EXPECT_TRUE(tween->IsPlaying());
  EXPECT_EQ(RunToEnd(*tween), 2);
  EXPECT_EQ(longValue, 1.0F);
  EXPECT_EQ(completions, 1);
  // The duration is the sum 0.5 + 1.0, although the run was over after 1.0 s.
  EXPECT_EQ(tween->GetDuration(), 1.5F);
}

TEST_F(InterpolationTweenTest, KillLeavesValuesAndCompleteJumpsToTheTargets) {
  float a = 0.0F;
  float b = 0.0F;
  auto killed = Tween::To([&] { return a; }, [&](float v) { a = v; }, [] { return 8.0F; }, 1.0F);
  auto completed = Tween::To([&] { return b; }, [&](float v) { b = v; }, [] { return 8.0F; }, 1.0F);
  killed->Play();
  completed->Play();
  Frame();
  killed->Kill();
  completed->Complete();
  // A frame after both calls shows that the killed tween is no longer advanced: `a` stays at 8 *
  // 0.25 = 2, where another step would have made it 4.
  Frame();
  EXPECT_EQ(a, 2.0F);
  EXPECT_EQ(b, 8.0F);
  EXPECT_TRUE(killed->IsCompleted());
  EXPECT_TRUE(completed->IsCompleted());
}

TEST_F(InterpolationTweenTest, CompleteOnAnIdleTweenStartsAndFinishesIt) {
  float value = 3.0F;
  auto tween = Tween::To([&] { return value; }, [&](float v) { value = v; }, [] { return 8.0F; }, 1.0F);
  std::vector<std::string> log;
  TweenCoreTest::Record(dynamic_cast<Tween&>(*tween), log);
  // The start must come before the jump to the target, as the log order shows, although no frame
  // has run.
  tween->Complete();
  EXPECT_EQ(value, 8.0F);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "complete", "completeOrKill"}));
}

TEST_F(InterpolationTweenTest, ZeroDurationEndlessLoopEndsWithoutDeepRecursion) {
  float value = 0.0F;
  auto tween = Tween::To([&] { return value; }, [&](float v) { value = v; }, [] { return 1.0F; }, 0.0F);
  // Each run ends at its own start, so endless loops would hold Play forever; the tween completes
  // instead. The finite count below does run out, and a million nested restarts would overflow the
  // stack.
  tween->SetLoops(-1, ResetMode::IncrementalValues).Play();
  EXPECT_TRUE(tween->IsCompleted());
  auto many = Tween::To([&] { return value; }, [&](float v) { value = v; }, [] { return 1.0F; }, 0.0F);
  many->SetLoops(1'000'000, ResetMode::CurrentValues).Play();
  EXPECT_TRUE(many->IsCompleted());
}

// A setter that kills its own tween mid-pass must leave the tween consistent.
TEST_F(InterpolationTweenTest, SetterThatKillsItsTweenIsSafe) {
  float a = 0.0F;
  float b = 0.0F;
  auto tween = std::make_shared<InterpolationTween>();
  // The setter is kept by a tweener that the tween owns. A shared_ptr captured in it would make
  // the tween own itself and never be freed, so the setter holds a weak one and locks it when
  // called.
  std::weak_ptr<InterpolationTween> weak = tween;
  tween->Add(MakeTweener(a, 1.0F, 1.0F));
  tween->Add(std::make_shared<FloatTweener>([&] { return b; },
                                            [&, weak](float v) {
                                              b = v;
                                              // This kill arrives while the tween is still going
                                              // through its tweeners, so the pass has to cope with
                                              // the tween ending under it.
                                              if (auto self = weak.lock()) self->Kill();
                                            },
                                            [] { return 1.0F; }, 1.0F));
  tween->Play();
  Frame();
  Frame();
  EXPECT_FALSE(tween->IsPlaying());
  // The setter's value from the first frame stands, and the second frame adds nothing; a tween
  // still running would have reached 0.5.
  EXPECT_EQ(b, 0.25F);
}

// A time scale or ease set on the sequence or group that owns a value tween reaches the value tween's tweeners
// while it runs; the value tween's own settings stay, so its next start hands its own settings down again.
TEST_F(InterpolationTweenTest, SettingsOfTheOwnerReachTheRunningTweenersOnly) {
  struct Case {
    const char* name;
    bool group;
  };
  for (const Case& c : {Case{"sequence", false}, Case{"group", true}}) {
    SCOPED_TRACE(c.name);
    TweenedFloat f;
    f.target = 10.0F;
    std::shared_ptr<ITween> step = f.To(2.0F);
    std::shared_ptr<ITween> owner;
    if (c.group) {
      auto group = std::make_shared<GroupTween>();
      group->Add(step);
      owner = group;
    } else {
      auto sequence = TweenManager::Sequence();
      sequence->Append(step);
      owner = sequence;
    }
    owner->Play();
    Frame();  // 0.25 s of 2: the value stands at 1.25
    EXPECT_NEAR(f.value, 1.25F, 1e-4F);

    // The owner hands the new scale, mode and ease to the tweeners that are running now. The scale
    // of the step itself stays at 1, which the check after the calls confirms.
    owner->SetTimeScale(2.0F, Zelvane::TimeMode::Normal);
    owner->SetEase(Ease::InQuad);
    EXPECT_FLOAT_EQ(step->TimeScale(), 1.0F);
    Frame();  // 0.5 s more at twice the speed: 0.75 s of 2, eased
    // The time is 0.25 + 0.25 * 2 = 0.75 s of 2, a fraction of 0.375. InQuad squares it, so the
    // value is about 1.41, where linear would give 3.75.
    EXPECT_NEAR(f.value, 10.0F * 0.375F * 0.375F, 1e-3F);

    // A new run starts the tweener from the value tween's own settings (linear, scale 1).
    owner->Complete();
    // The completed run moved the value to its target, so it is set back by hand to give the new
    // run the same start as the first.
    f.value = 0.0F;
    owner->Play();
    Frame();
    // Had the owner's settings stuck, the fraction would be 0.5 / 2 = 0.25 and the eased value
    // 0.625.
    EXPECT_NEAR(f.value, 1.25F, 1e-4F);
    // `f` ends with this round of the loop, so the owner must not go on writing to it.
    owner->Kill();
  }
}

}  // namespace
}  // namespace TweenValuesTest
