// The timing helpers of Zelvane::C: time scales, delays, canvas-group fades, renderer flicker and timers, run on
// the headless driver with frames of exactly representable length.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "framework/helpers/c.h"
#include "platform/async/coroutines.h"
#include "platform/async/routine_scheduler.h"
#include "platform/engine/headless_driver.h"
#include "platform/engine/time.h"
#include "platform/log/log_capture.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"

using Zelvane::C;
using ETimeScale = Zelvane::C::ETimeScale;

namespace {

// As a power of two, 1/64 adds up without rounding: eight frames give exactly 0.125. With 1/60 a
// sum could fall just short of its target and cost one more frame.
constexpr double kFrame = 1.0 / 64.0;  // exact in float, so added-up frame times hit their targets exactly

// A component with no behaviour of its own; it serves as the owner of delays, coroutines and
// timers.
struct Host : Engine::MonoBehaviour {};

// Base of the timing fixtures. The host is a raw pointer to an engine object, so it must not be
// used once a test has destroyed its game object.
class CTiming : public ::testing::Test {
protected:
  void SetUp() override {
    driver.Step(1, kFrame);  // so the frame times are set before anything starts
    host = Engine::GameObject::Create("Host")->AddComponent<Host>();
  }
  // These are static members of C that tests overwrite. Conversions depend on them, for instance
  // 45 frames giving 1.5 s at the reference rate of 30, so the starting values are put back.
  void TearDown() override {
    C::timeScale = 1.0F;
    C::timeScaleCinematic = 1.0F;
    C::ReferenceFPS = 30;
  }

  // Frames run until `done` holds (at most `limit`); -1 when it never does.
  template <class Done>
  int FramesUntil(Done done, int limit = 200, double frame = kFrame) {
    // The condition is tested after each step, never before the first, so the lowest possible
    // result is 1 even if it held from the start.
    for (int frames = 1; frames <= limit; ++frames) {
      driver.Step(1, frame);
      if (done()) return frames;
    }
    return -1;
  }

  Engine::HeadlessDriver driver;
  Host* host = nullptr;
};

TEST_F(CTiming, TimeScaleConversions) {
  // The two scales differ from each other and from 1, so each lookup shows which one it read. Both
  // are exact in float, which allows plain equality.
  C::timeScale = 0.25F;
  C::timeScaleCinematic = 0.5F;
  EXPECT_EQ(C::GetTimeScale(ETimeScale::Default), 0.25F);
  EXPECT_EQ(C::GetTimeScale(ETimeScale::GameCinematic), 0.5F);
  EXPECT_EQ(C::GetTimeScale(ETimeScale::Unscaled), 1.0F);
  EXPECT_EQ(C::GetTimeScale(static_cast<ETimeScale>(7)), 1.0F);
  // Leaving out the kind means the default scale: 2 * 0.25 = 0.5.
  EXPECT_EQ(C::AdjustDeltaTime(2.0F), 0.5F);
  EXPECT_EQ(C::AdjustDeltaTime(2.0F, ETimeScale::Unscaled), 2.0F);

  // Durations are divided by the scale where frame times are multiplied: 2 / 0.5 = 4.
  EXPECT_EQ(C::AdjustDuration(2.0F, ETimeScale::GameCinematic), 4.0F);
  // Zero and negative scales give a duration of 0, so callers never receive infinity or a negative
  // time from this division.
  C::timeScaleCinematic = 0.0F;
  EXPECT_EQ(C::AdjustDuration(2.0F, ETimeScale::GameCinematic), 0.0F);
  C::timeScaleCinematic = -1.0F;
  EXPECT_EQ(C::AdjustDuration(2.0F, ETimeScale::GameCinematic), 0.0F);

  EXPECT_EQ(C::FramesToDuration(45), 1.5F);
  EXPECT_EQ(C::FramesToDuration(30), 1.0F);
  // No such guard exists here: a reference rate of 0 gives infinity, which also shows that the
  // division is done in floating point.
  C::ReferenceFPS = 0;
  EXPECT_EQ(C::FramesToDuration(30), std::numeric_limits<float>::infinity());
}

TEST_F(CTiming, ExecuteDelayAddsTheHelperScaledFrameTime) {
  Engine::Routine zero = C::ExecuteDelay(0.0F);
  EXPECT_FALSE(zero.MoveNext());  // ends on its first step, without waiting a frame
  Engine::Routine negative = C::ExecuteDelay(-1.0F);
  EXPECT_FALSE(negative.MoveNext());

  struct Case {
    ETimeScale kind;
    float helperScale;
    float cinematicScale;
    float engineScale;
    int frames;  // 0.125 s is 8 frames of 1/64 s at scale 1
  };
  // The frame count is 0.125 / (scale / 64). A scale of 0.5 adds 1/128 per frame and needs 16
  // frames, a scale of 2 adds 1/32 and needs 4. The scale not in use is set to another value in
  // the mixed rows, so reading the wrong one changes the count.
  const Case cases[] = {
      {ETimeScale::Default, 1.0F, 1.0F, 1.0F, 8},
      {ETimeScale::Default, 0.5F, 1.0F, 1.0F, 16},
      {ETimeScale::GameCinematic, 0.5F, 2.0F, 1.0F, 4},
      {ETimeScale::Unscaled, 0.5F, 2.0F, 1.0F, 8},
      // Unscaled drops only the helper's scale: the engine's time scale still applies.
      {ETimeScale::Unscaled, 1.0F, 1.0F, 0.5F, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    C::timeScale = c.helperScale;
    C::timeScaleCinematic = c.cinematicScale;
    Engine::Time::SetTimeScale(c.engineScale);
    bool ended = false;
    // The flag is passed as a parameter because parameters are copied into the coroutine frame,
    // while captures would live in the lambda object, which is gone after this pass of the loop.
    // The nested delay is yielded first, so the flag is set once it has ended.
    auto wrapper = [](Engine::Routine delay, bool* flag) -> Engine::Routine {
      co_yield std::move(delay);
      *flag = true;
    };
    Engine::StartCoroutine(host, wrapper(C::ExecuteDelay(0.125F, c.kind), &ended));
    EXPECT_EQ(FramesUntil([&] { return ended; }), c.frames);
  }
}

TEST_F(CTiming, DelayCallsOnceAfterScaledOrRealTime) {
  int zeroCalls = 0;
  C::Delay(host, 0.0F, [&] { ++zeroCalls; });
  EXPECT_EQ(zeroCalls, 0);  // never at once, even for 0
  driver.Step(1, kFrame);
  EXPECT_EQ(zeroCalls, 1);
  driver.Step(3, kFrame);
  EXPECT_EQ(zeroCalls, 1);

  // With the game paused only the real-time delay comes due.
  Engine::Time::SetTimeScale(0.0F);
  // The counters are separate because both delays last the same 0.125 s and differ only in the
  // clock they follow.
  int scaledCalls = 0;
  int realCalls = 0;
  C::Delay(host, 0.125F, [&] { ++scaledCalls; });
  C::DelayRealtime(host, 0.125F, [&] { ++realCalls; });
  // Twenty frames are 0.3125 s of real time, well beyond the delay, yet they add nothing to scaled
  // time.
  driver.Step(20, kFrame);
  EXPECT_EQ(scaledCalls, 0);
  EXPECT_EQ(realCalls, 1);
  Engine::Time::SetTimeScale(1.0F);
  // The scaled delay was only held up by the pause, not dropped, so it comes due once time moves
  // again.
  driver.Step(20, kFrame);
  EXPECT_EQ(scaledCalls, 1);
}

TEST_F(CTiming, DelayDroppedWhenTheComponentStopsItsRoutines) {
  int calls = 0;
  C::Delay(host, 0.0F, [&] { ++calls; });
  C::DelayRealtime(host, 0.0F, [&] { ++calls; });
  // Both kinds of delay run as coroutines of the host, so stopping those discards the callbacks
  // before the first frame.
  Engine::StopAllCoroutines(host);
  driver.Step(5, kFrame);
  EXPECT_EQ(calls, 0);

  // A stopped host still accepts new delays; this one is lost because its game object is destroyed
  // before a frame passes.
  C::Delay(host, 0.0F, [&] { ++calls; });
  Engine::Object::Destroy(host->gameObject());
  driver.Step(5, kFrame);
  EXPECT_EQ(calls, 0);
}

TEST_F(CTiming, DelayRejectsANullComponent) {
  // Caught by hand, as EXPECT_THROW alone would not reach the parameter name. The exception comes
  // from the call itself, with no frame stepped.
  try {
    C::Delay(nullptr, 1.0F, [] {});
    FAIL() << "no exception";
  } catch (const System::ArgumentNullException& error) {
    EXPECT_EQ(error.ParamName(), "component");
  }
  EXPECT_THROW(C::DelayRealtime(nullptr, 1.0F, [] {}), System::ArgumentNullException);
}

class CFade : public CTiming {
protected:
  void SetUp() override {
    // This override replaces the base version, so it has to be called explicitly; otherwise no
    // frame time would be set and host would stay null.
    CTiming::SetUp();
    group = Engine::GameObject::Create("Panel")->AddComponent<Engine::UI::CanvasGroup>();
  }
  Engine::UI::CanvasGroup* group = nullptr;
};

TEST_F(CFade, FadeOutStepsByRealTimeAndLandsExactly) {
  // The first fade step runs inside FadeOut and uses the time of the last frame. This step makes
  // that 0.25 s, so alpha goes from 1 to 0.75; the 1/64 s frame from SetUp would give a much
  // smaller first step.
  driver.Step(1, 0.25);
  Engine::Time::SetTimeScale(0.0F);  // the fade runs on real time
  const Engine::CoroutineHandle handle = C::FadeOut(group, 0.1F, 1.0F);
  EXPECT_FLOAT_EQ(group->alpha(), 0.75F);  // the first step runs inside the call
  std::vector<float> seen;
  for (int i = 0; i < 5; ++i) {
    driver.Step(1, 0.25);
    seen.push_back(group->alpha());
  }
  // 0.5, 0.25, then 0 (one step past the end value), then exactly the end value.
  ASSERT_EQ(seen.size(), 5U);
  EXPECT_FLOAT_EQ(seen[0], 0.5F);
  EXPECT_FLOAT_EQ(seen[1], 0.25F);
  EXPECT_FLOAT_EQ(seen[2], 0.0F);
  EXPECT_EQ(seen[3], 0.1F);
  // The extra frame shows that alpha stays at the end value once the routine is over.
  EXPECT_EQ(seen[4], 0.1F);
  EXPECT_FALSE(Engine::RoutineScheduler::IsRunning(handle));
}

TEST_F(CFade, EndValuesOnTheFarSideOrOutOfRangeFinish) {
  struct Case {
    bool fadeIn;
    float startAlpha;
    float endValue;
    float finalAlpha;
  };
  const Case cases[] = {
      {false, 0.2F, 0.6F, 0.6F},  // a fade-out towards a higher value rises to it at once
      {true, 0.8F, 0.3F, 0.3F},   // and a fade-in towards a lower one drops to it
      {true, 0.5F, 1.5F, 1.0F},   // a target the alpha cannot hold still ends, at the top
      {false, 0.5F, -2.0F, 0.0F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.endValue);
    // The group is reused by all the rows, so each sets its own starting alpha.
    group->SetAlpha(c.startAlpha);
    const Engine::CoroutineHandle handle =
        c.fadeIn ? C::FadeIn(group, c.endValue, 4.0F) : C::FadeOut(group, c.endValue, 4.0F);
    // Speed 4 with frames of 0.125 s moves alpha by 0.5 per frame, so thirty frames are far more
    // than any row needs. For the target of 1.5 alpha stops at 1, and a loop waiting to reach 1.5
    // would still be running here.
    driver.Step(30, 0.125);
    EXPECT_FALSE(Engine::RoutineScheduler::IsRunning(handle));
    EXPECT_EQ(group->alpha(), c.finalAlpha);
  }
}

TEST_F(CFade, DelayWaitsOnTheSchedulerClockFirst) {
  // Sets the frame time to 0.25 s before the fade begins, so the call does not see the short frame
  // from SetUp.
  driver.Step(1, 0.25);
  group->SetAlpha(0.0F);
  C::FadeIn(group, 1.0F, 1.0F, 0.5F);
  EXPECT_EQ(group->alpha(), 0.0F);
  driver.Step(1, 0.25);
  EXPECT_EQ(group->alpha(), 0.0F);  // 0.25 s of the 0.5 s wait
  // One second has now passed against a wait of 0.5 s. The check asks only for some progress,
  // leaving open in which frame the fade begins.
  driver.Step(3, 0.25);
  EXPECT_GT(group->alpha(), 0.0F);
  driver.Step(10, 0.25);
  EXPECT_EQ(group->alpha(), 1.0F);
}

TEST_F(CFade, BadArgumentsAreRefusedAndADestroyedGroupEndsTheFade) {
  EXPECT_THROW(C::FadeOut(nullptr, 0.0F, 1.0F), System::ArgumentNullException);
  // NaN compares false with everything, so a test for speed <= 0 would let it through; the
  // condition has to be written so that NaN fails it too.
  for (float speed : {0.0F, -1.0F, std::numeric_limits<float>::quiet_NaN()}) {
    try {
      C::FadeIn(group, 1.0F, speed);
      FAIL() << "speed " << speed << " accepted";
    } catch (const System::ArgumentOutOfRangeException& error) {
      EXPECT_EQ(error.ParamName(), "speed");
    }
  }
  // The routine is never stepped, so the argument is checked when it is built and not on its first
  // step.
  EXPECT_THROW(C::IEFadeOutImpl(group, 0.0F, 0.0F), System::ArgumentOutOfRangeException);

  Engine::LogCapture log;
  // At speed 0.5 a full fade takes 2 s, so it is still under way when the group is destroyed. The
  // next access then raises an exception that ends the routine and goes to the log, without coming
  // out of Step.
  const Engine::CoroutineHandle handle = C::FadeOut(group, 0.0F, 0.5F);
  Engine::Object::Destroy(group->gameObject());
  driver.Step(2, kFrame);
  EXPECT_FALSE(Engine::RoutineScheduler::IsRunning(handle));
  EXPECT_TRUE(log.Contains("MissingReferenceException"));
}

TEST_F(CFade, BareRoutinesDoNotStartUntilStepped) {
  group->SetAlpha(1.0F);
  // At this speed one 1/64 s frame moves alpha by more than 15, so the first step reaches 0 and
  // yields. The second finds the end reached and finishes, which is why MoveNext returns true and
  // then false.
  Engine::Routine fade = C::IEFadeOutImpl(group, 0.0F, 1000.0F);
  EXPECT_EQ(group->alpha(), 1.0F);
  EXPECT_TRUE(fade.MoveNext());
  EXPECT_EQ(group->alpha(), 0.0F);
  EXPECT_FALSE(fade.MoveNext());
}

// Two renderers begin with the same white material. Changing the colour on the shared one instead
// of a copy would show on the neighbour.
class CFlicker : public CTiming {
protected:
  void SetUp() override {
    CTiming::SetUp();
    shared = Engine::Material::CreateShared("FlickerShared");
    shared->SetColor(Engine::Color::white());
    target = Engine::GameObject::Create("Target")->AddComponent<Engine::SpriteRenderer>();
    target->SetSharedMaterial(shared);
    neighbour = Engine::GameObject::Create("Neighbour")->AddComponent<Engine::SpriteRenderer>();
    neighbour->SetSharedMaterial(shared);
  }
  // Reads the material actually used for drawing, whether that is still the shared one or the
  // target's own copy.
  Engine::Color Current() { return target->drawMaterial().color(); }

  Engine::Material* shared = nullptr;
  Engine::SpriteRenderer* target = nullptr;
  Engine::SpriteRenderer* neighbour = nullptr;
  const Engine::Color red = Engine::Color(1.0F, 0.0F, 0.0F, 1.0F);
  const Engine::Color blue = Engine::Color(0.0F, 0.0F, 1.0F, 1.0F);
};

TEST_F(CFlicker, AlternatesOnTheOwnMaterialAndEndsOnTheInitialColour) {
  // Each colour holds 2 frames of 1/8 s; the flicker lasts 1 s.
  const Engine::Coroutine handle = Engine::StartCoroutine(host, C::Flicker(target, red, blue, 0.25F, 1.0F));
  // The first step runs inside StartCoroutine and shows the flicker colour, the third argument,
  // straight away.
  EXPECT_EQ(Current(), blue);
  driver.Step(2, 0.125);
  EXPECT_EQ(Current(), red);
  driver.Step(2, 0.125);
  EXPECT_EQ(Current(), blue);
  EXPECT_EQ(neighbour->drawMaterial().color(), Engine::Color::white());  // the shared material is untouched
  EXPECT_EQ(shared->color(), Engine::Color::white());
  // Far beyond the 1 s duration. The flicker ends on red, the initial colour it was given, not on
  // the white the material had before.
  driver.Step(20, 0.125);
  EXPECT_FALSE(Engine::IsCoroutineRunning(handle));
  EXPECT_EQ(Current(), red);
}

TEST_F(CFlicker, EndsAtOnceWithoutChangingAnything) {
  Engine::Routine equal = C::Flicker(target, red, red, 0.1F, 5.0F);
  EXPECT_FALSE(equal.MoveNext());
  EXPECT_EQ(target->sharedMaterial(), shared);  // not even an own copy was made
  EXPECT_EQ(Current(), Engine::Color::white());

  // A null target ends the routine quietly, unlike the fades, which throw for a null group.
  Engine::Routine missing = C::Flicker(nullptr, red, blue, 0.1F, 5.0F);
  EXPECT_FALSE(missing.MoveNext());

  // Built while the renderer is alive and stepped after its destruction, so the target has to be
  // checked when the routine runs.
  Engine::Routine destroyed = C::Flicker(neighbour, red, blue, 0.1F, 5.0F);
  Engine::Object::Destroy(neighbour);
  EXPECT_FALSE(destroyed.MoveNext());
}

TEST_F(CFlicker, ZeroDurationSetsTheInitialColour) {
  // No frame is waited for, but the colour still changes from white to the initial red.
  Engine::Routine flicker = C::Flicker(target, red, blue, 0.1F, 0.0F);
  EXPECT_FALSE(flicker.MoveNext());
  EXPECT_EQ(Current(), red);
}

TEST_F(CFlicker, ZeroSpeedSwitchesOncePerFrameAndStillEnds) {
  // With a hold time of 0 the routine still has to yield after each switch; otherwise no time
  // would pass and it could not end.
  const Engine::Coroutine handle = Engine::StartCoroutine(host, C::Flicker(target, red, blue, 0.0F, 0.5F));
  EXPECT_EQ(Current(), blue);
  driver.Step(1, 0.125);
  EXPECT_EQ(Current(), red);
  // The limit of 50 frames is 6.25 s for a flicker of 0.5 s. If it never ended, the result would
  // be -1 and fail the next check.
  const int frames = FramesUntil([&] { return !Engine::IsCoroutineRunning(handle); }, 50, 0.125);
  EXPECT_GT(frames, 0);
  EXPECT_EQ(Current(), red);
}

TEST_F(CTiming, TimerReportsElapsedTimeAndCompletesOnce) {
  std::vector<float> updates;
  int completions = 0;
  auto timer = C::AttachTimer(host, 0.5F, [&] { ++completions; }, [&](float elapsed) { updates.push_back(elapsed); });
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->duration(), 0.5F);
  EXPECT_FALSE(timer->isLooped());
  EXPECT_FALSE(timer->usesRealTime());
  // Four frames of 0.125 s reach the duration of 0.5 s. The other two show that neither callback
  // is called again.
  driver.Step(6, 0.125);
  EXPECT_EQ(updates, (std::vector<float>{0.125F, 0.25F, 0.375F, 0.5F}));
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(timer->isCompleted());
  EXPECT_TRUE(timer->isDone());
}

TEST_F(CTiming, LoopedAndRealTimeTimers) {
  Engine::Time::SetTimeScale(0.0F);
  int scaled = 0;
  int real = 0;
  // The last two arguments switch on looping and choose real time. The two timers differ only in
  // the latter.
  auto scaledTimer = C::AttachTimer(host, 0.25F, [&] { ++scaled; }, {}, true, false);
  auto realTimer = C::AttachTimer(host, 0.25F, [&] { ++real; }, {}, true, true);
  // Six frames are 0.75 s of real time, which is three rounds of 0.25 s; scaled time stands still.
  driver.Step(6, 0.125);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(real, 3);
  EXPECT_FALSE(realTimer->isDone());
  // A looped timer does not become done by finishing a round, so it has to be cancelled to stop.
  realTimer->Cancel();
  driver.Step(4, 0.125);
  EXPECT_EQ(real, 3);
  EXPECT_TRUE(realTimer->isCancelled());
  EXPECT_FALSE(scaledTimer->isDone());
}

TEST_F(CTiming, TimerPausesAndEndsWithItsOwner) {
  int completions = 0;
  auto timer = C::AttachTimer(host, 0.25F, [&] { ++completions; });
  driver.Step(1, 0.125);
  timer->Pause();
  // These four frames last 0.5 s, twice the duration, but paused time does not count and the
  // elapsed time stays at 0.125. One frame after Resume then completes the 0.25 s.
  driver.Step(4, 0.125);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(timer->GetTimeElapsed(), 0.125F);
  timer->Resume();
  driver.Step(1, 0.125);
  EXPECT_EQ(completions, 1);

  // The timer object outlives its owner and can still be asked. It is done because the owner is
  // gone, but not completed, and its callback was not called.
  auto orphan = C::AttachTimer(host, 0.25F, [&] { ++completions; });
  Engine::Object::Destroy(host->gameObject());
  driver.Step(4, 0.125);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(orphan->isDone());
  EXPECT_FALSE(orphan->isCompleted());

  EXPECT_THROW(C::AttachTimer(nullptr, 1.0F, [] {}), System::ArgumentNullException);
}

TEST_F(CTiming, FailingTimerCallbackIsLoggedAndOthersRun) {
  Engine::LogCapture log;
  int completions = 0;
  // The failing timer is attached first, so an exception that escaped its update could keep the
  // second one from being called.
  C::AttachTimer(host, 0.125F, [] { throw System::InvalidOperationException("timer broke"); });
  C::AttachTimer(host, 0.125F, [&] { ++completions; });
  driver.Step(2, 0.125);
  EXPECT_TRUE(log.Contains("timer broke"));
  EXPECT_EQ(completions, 1);
}

}  // namespace
