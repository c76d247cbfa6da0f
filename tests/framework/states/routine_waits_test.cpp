// The timed waits under the engine's routine runner: frame counts, scaled and unscaled time, and no restart.
#include <gtest/gtest.h>

#include "framework/foundation/runtime/routine_waits.h"
#include "platform/async/coroutines.h"
#include "platform/engine/engine.h"
#include "platform/engine/headless_driver.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"
#include "platform/system/exceptions.h"

namespace {

class Owner : public Engine::MonoBehaviour {};

class RoutineWaitsTest : public ::testing::Test {
protected:
  void SetUp() override {
    Engine::Debug::SetQuiet(true);
    owner = Engine::GameObject::Create("Owner")->AddComponent<Owner>();
  }

  // Starts a routine that waits with `wait` and records the frame in which the wait ended.
  void StartWait(Engine::Routine wait) {
    endedFrame = -1;
    startFrame = Engine::Time::frameCount();
    Engine::StartCoroutine(owner, Outer(std::move(wait)));
  }

  Engine::Routine Outer(Engine::Routine wait) {
    co_yield std::move(wait);
    endedFrame = Engine::Time::frameCount();
  }

  // Frames run after the start until the wait had ended (0: it ended in the starting frame).
  int FramesWaited() const { return endedFrame < 0 ? -1 : endedFrame - startFrame; }

  Engine::HeadlessDriver driver;
  Owner* owner = nullptr;
  int startFrame = 0;
  int endedFrame = -1;
};

TEST_F(RoutineWaitsTest, WaitForFramesCountsFrames) {
  const struct {
    int frames;
    int waited;
  } cases[] = {{3, 3}, {1, 1}, {0, 1}, {-2, 1}};  // ending without a yield resumes the outer routine next frame
  for (const auto& c : cases) {
    driver.Step(1);
    StartWait(Zelvane::Routine::WaitForFrames(c.frames));
    driver.Step(c.waited - 1);
    EXPECT_EQ(endedFrame, -1) << c.frames;
    driver.Step(1);
    EXPECT_EQ(FramesWaited(), c.waited) << c.frames;
  }
}

TEST_F(RoutineWaitsTest, WaitsEndAtOnceForZeroOrLess) {
  for (float seconds : {0.0F, -1.0F}) {
    Engine::Routine scaled = Zelvane::Routine::WaitFor(seconds);
    EXPECT_FALSE(scaled.MoveNext());
    Engine::Routine unscaled = Zelvane::Routine::WaitForUnscaled(seconds);
    EXPECT_FALSE(unscaled.MoveNext());
  }
  Engine::Routine frames = Zelvane::Routine::WaitForFrames(0);
  EXPECT_FALSE(frames.MoveNext());
}

TEST_F(RoutineWaitsTest, PositiveWaitLastsAtLeastOneFrameAndAddsUpFrameTime) {
  // The first step adds nothing, so even a wait shorter than one frame lasts one frame.
  Engine::Routine tiny = Zelvane::Routine::WaitFor(0.001F);
  EXPECT_TRUE(tiny.MoveNext());

  driver.Step(1, 0.1);
  StartWait(Zelvane::Routine::WaitFor(0.3F));
  driver.Step(2, 0.1);
  EXPECT_EQ(endedFrame, -1);
  driver.Step(2, 0.1);  // 0.3 of added-up time is reached in the third or, by float rounding, the fourth frame
  EXPECT_GE(FramesWaited(), 3);
  EXPECT_LE(FramesWaited(), 4);
}

TEST_F(RoutineWaitsTest, ScaledWaitStandsStillAtTimeScaleZeroUnscaledDoesNot) {
  driver.Step(1);
  Engine::Time::SetTimeScale(0.0F);
  int unscaledEnded = -1;
  Engine::StartCoroutine(owner, [](int* ended) -> Engine::Routine {
    co_yield Zelvane::Routine::WaitForUnscaled(0.5F);
    *ended = Engine::Time::frameCount();
  }(&unscaledEnded));
  StartWait(Zelvane::Routine::WaitFor(0.5F));
  driver.Step(10, 0.25);
  EXPECT_EQ(endedFrame, -1);
  EXPECT_EQ(unscaledEnded - startFrame, 2);

  Engine::Time::SetTimeScale(1.0F);
  driver.Step(2, 0.25);
  EXPECT_EQ(FramesWaited(), 12);
}

TEST_F(RoutineWaitsTest, WaitsCannotBeRestarted) {
  Engine::Routine waits[] = {Zelvane::Routine::WaitForFrames(2), Zelvane::Routine::WaitFor(1.0F),
                             Zelvane::Routine::WaitForUnscaled(1.0F)};
  for (Engine::Routine& wait : waits) {
    EXPECT_TRUE(wait.MoveNext());
    EXPECT_THROW(wait.Reset(), System::NotSupportedException);
  }
}

}  // namespace
