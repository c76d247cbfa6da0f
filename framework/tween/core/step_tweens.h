// The step kinds of sequences and groups: callback steps, resettable callback steps and wait steps, and the
// test of whether a tween may become a step.
#pragma once

#include <functional>
#include <memory>

#include "framework/tween/core/tween.h"

namespace Zelvane::Tween {

namespace TweenUtils {
// True when tweenToAdd is a Tween that is neither playing nor nested; toAddAt is not consulted.
bool CanAddTween(const ITween* toAddAt, const ITween* tweenToAdd);
}  // namespace TweenUtils

// Shared no-op hooks of the steps that have no children and no values.
class StepTween : public Tween {
public:
  void OnTweenUpdate() override {}
  void OnTweenKill() override {}
  void OnTweenComplete() override {}
  void OnTweenReset(bool kill, ResetMode loopResetMode) override;
  void OnTweenStartLoop(ResetMode) override {}
  void OnTimeDelayChange(float) override {}
  void OnEaseDelegateChange(const EaseDelegate&) override {}
  void OnTimeScaleChange(float) override {}
  void OnTimeModeChange(::Zelvane::TimeMode) override {}
  float OnGetDuration() override { return 0.0F; }
  float OnGetElapsed() override { return 0.0F; }
  int OnGetTweensCount() override { return 1; }
  int OnGetPlayingTweensCount() override { return IsPlaying() ? 1 : 0; }
};

// Runs its action at its start and ends at once; cannot loop and refuses a delay.
class CallbackTween : public StepTween {
public:
  CallbackTween(std::function<void()> action, bool callIfCompletingInstantly);

  bool Loopable() const override { return false; }
  ITween& Delay(float timeDelay) override;
  void OnTweenStart(bool isCompletingInstantly) override;

private:
  std::function<void()> action_;
  bool callIfCompletingInstantly_;
};

// A callback step with a second action that runs at every reset of the step.
class ResetableCallbackTween : public StepTween {
public:
  ResetableCallbackTween(std::function<void()> action, std::function<void()> resetAction,
                         bool callIfCompletingInstantly);

  bool Loopable() const override { return false; }
  ITween& Delay(float timeDelay) override;
  void OnTweenStart(bool isCompletingInstantly) override;
  void OnTweenReset(bool kill, ResetMode loopResetMode) override;

private:
  std::function<void()> action_;
  std::function<void()> resetAction_;
  bool callIfCompletingInstantly_;
};

// Waits a number of seconds of its time mode (scaled by the global and its own time scale); the duration is kept
// in the delay field and measured with the elapsed-delay field.
class WaitTween : public StepTween {
public:
  explicit WaitTween(float duration);

  ITween& Delay(float timeDelay) override;
  void OnTweenStart(bool isCompletingInstantly) override;
  void OnTweenUpdate() override;
  void OnTweenComplete() override;
  void OnTweenReset(bool kill, ResetMode loopResetMode) override;
  void OnTweenStartLoop(ResetMode loopResetMode) override;
  float OnGetDuration() override { return timeDelay(); }
  float OnGetElapsed() override { return elapsedDelay(); }
};

}  // namespace Zelvane::Tween
