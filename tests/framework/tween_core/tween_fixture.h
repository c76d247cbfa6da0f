// Shared fixture of the tween core tests: a headless engine with the frame-hook registry running, and a probe
// tween that moves one float linearly from 0 to a target and records what happens to it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/tween/core/tween_core.h"
#include "platform/engine/headless_driver.h"
#include "platform/engine/time.h"
#include "platform/log/log_capture.h"

namespace TweenCoreTest {

using namespace Zelvane::Tween;

// Moves `value` from where it stood at the first start to `target` over `duration` seconds of its time mode.
// Resets put the value back to the first start value (InitialValues) or carry on (other modes).
class ProbeTween : public Tween {
public:
  ProbeTween(float* value, float target, float duration) : value_(value), target_(target), duration_(duration) {}

  float* value_;
  float target_;
  float duration_;
  float elapsed_ = 0.0F;
  float from_ = 0.0F;
  float firstFrom_ = 0.0F;
  bool started_ = false;
  int updates = 0;
  // What a start saw of the settings handed down (ease at t = 0.5 between 0 and 1, and the own time scale).
  float easeAtHalfOnStart = -1.0F;
  float timeScaleOnStart = -1.0F;
  ::Zelvane::TimeMode timeModeOnStart = ::Zelvane::TimeMode::Normal;

  void OnTweenStart(bool) override {
    if (!started_) {
      firstFrom_ = *value_;
      started_ = true;
    }
    from_ = *value_;
    elapsed_ = 0.0F;
    easeAtHalfOnStart = EaseFunction()(0.0F, 1.0F, 0.5F);
    timeScaleOnStart = TimeScale();
    timeModeOnStart = TimeMode();
    if (duration_ <= 0.0F) {
      *value_ = target_;
      NewMarkCompleted();
    }
  }
  void OnTweenUpdate() override {
    if (ValidateDelay()) return;
    ++updates;
    elapsed_ += RuntimeUtilities::GetUnitedDeltaTime(TimeMode()) * TweenManager::TimeScale() * TimeScale();
    if (elapsed_ < duration_) {
      *value_ = EaseFunction()(from_, target_, elapsed_ / duration_);
      return;
    }
    *value_ = target_;
    NewMarkCompleted();
  }
  void OnTweenKill() override {}
  void OnTweenComplete() override {
    elapsed_ = duration_;
    *value_ = target_;
  }
  void OnTweenReset(bool, ResetMode mode) override {
    elapsed_ = 0.0F;
    if (started_ && mode == ResetMode::InitialValues) *value_ = firstFrom_;
  }
  void OnTweenStartLoop(ResetMode) override {}
  void OnTimeDelayChange(float) override {}
  void OnEaseDelegateChange(const EaseDelegate&) override {}
  void OnTimeScaleChange(float) override {}
  void OnTimeModeChange(::Zelvane::TimeMode) override {}
  float OnGetDuration() override { return duration_; }
  float OnGetElapsed() override { return elapsed_; }
  int OnGetTweensCount() override { return 1; }
  int OnGetPlayingTweensCount() override { return IsPlaying() ? 1 : 0; }
};

inline std::shared_ptr<ProbeTween> Probe(float* value, float target, float duration) {
  return std::make_shared<ProbeTween>(value, target, duration);
}

// Appends the name of every lifecycle callback of the tween to the log as it runs.
inline void Record(Tween& tween, std::vector<std::string>& log, const std::string& prefix = "") {
  tween.OnStartCallback.Add([&log, prefix] { log.push_back(prefix + "start"); });
  tween.OnLoopCallback.Add([&log, prefix] { log.push_back(prefix + "loop"); });
  tween.OnResetCallback.Add([&log, prefix] { log.push_back(prefix + "reset"); });
  tween.OnCompleteCallback.Add([&log, prefix] { log.push_back(prefix + "complete"); });
  tween.OnKillCallback.Add([&log, prefix] { log.push_back(prefix + "kill"); });
  tween.OnCompleteOrKillCallback.Add([&log, prefix] { log.push_back(prefix + "completeOrKill"); });
}

class TweenFixture : public ::testing::Test {
protected:
  void SetUp() override {
    RuntimeUtilities::Initialize();
    Frame();  // the global component's first run adds the fixed-step, after-physics and end-of-frame points
  }

  // One frame of `seconds` real time (0.25 s by default, so a 1-second tween takes four passes).
  void Frame(double seconds = 0.25) { driver.Step(1, seconds); }
  // Two default frames: halfway through a 1-second tween.
  void Half() {
    Frame();
    Frame();
  }

  Engine::HeadlessDriver driver;
};

}  // namespace TweenCoreTest
