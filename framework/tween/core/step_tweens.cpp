// Callback, resettable callback and wait steps.
#include "framework/tween/core/step_tweens.h"

#include "framework/tween/core/runtime_utilities.h"
#include "framework/tween/core/tween_manager.h"
#include "platform/system/exceptions.h"

namespace Zelvane::Tween {

// Provides the leaf steps that sequences and groups run, and the test that keeps a playing or
// already nested tween from being added. Callback steps do all their work in their start and mark
// themselves completed there, so they need no update. Wait steps add scaled frame time to the
// elapsed-delay field on each update until it reaches the delay field.
bool TweenUtils::CanAddTween(const ITween*, const ITween* tweenToAdd) {
  const auto* tween = dynamic_cast<const Tween*>(tweenToAdd);
  return tween != nullptr && !tween->IsPlaying() && !tween->IsNested();
}

void StepTween::OnTweenReset(bool, ResetMode) {}

CallbackTween::CallbackTween(std::function<void()> action, bool callIfCompletingInstantly)
    : action_(std::move(action)), callIfCompletingInstantly_(callIfCompletingInstantly) {}

ITween& CallbackTween::Delay(float) { throw System::NotImplementedException("Delay() can not use for CallbackTween"); }

void CallbackTween::OnTweenStart(bool isCompletingInstantly) {
  // The action is skipped only when the step is completing instantly and was created with the flag
  // false. In a normal start it runs whatever the flag says.
  if (action_ && !(isCompletingInstantly && !callIfCompletingInstantly_)) action_();
  NewMarkCompleted();
}

ResetableCallbackTween::ResetableCallbackTween(std::function<void()> action, std::function<void()> resetAction,
                                               bool callIfCompletingInstantly)
    : action_(std::move(action)),
      resetAction_(std::move(resetAction)),
      callIfCompletingInstantly_(callIfCompletingInstantly) {}

ITween& ResetableCallbackTween::Delay(float) {
  throw System::NotImplementedException("Delay() can not use for ResetableCallbackTween");
}

void ResetableCallbackTween::OnTweenStart(bool isCompletingInstantly) {
  if (action_ && !(isCompletingInstantly && !callIfCompletingInstantly_)) action_();
  // Marked even when the action is empty or skipped, so the step cannot hold up its sequence.
  NewMarkCompleted();
}

void ResetableCallbackTween::OnTweenReset(bool, ResetMode) {
  // Runs whether or not the main action ran before, so it must cope with having nothing to undo.
  if (resetAction_) resetAction_();
}

// Writes the field directly, because Delay throws for this step.
WaitTween::WaitTween(float duration) { SetTimeDelayField(duration); }

ITween& WaitTween::Delay(float) { throw System::NotImplementedException("Delay() can not use for WaitTween"); }

void WaitTween::OnTweenStart(bool) { SetElapsedDelay(0.0F); }

void WaitTween::OnTweenUpdate() {
  const float delta = RuntimeUtilities::GetUnitedDeltaTime(TimeMode());
  // With a frame time of 0.02 s, a global scale of 1 and an own scale of 2, each update adds 0.04
  // s, so a 1 s wait takes about 25 updates.
  SetElapsedDelay(elapsedDelay() + delta * TweenManager::TimeScale() * TimeScale());
  // Tested only here, so even a wait of 0 s lasts until its first update.
  if (elapsedDelay() >= timeDelay()) NewMarkCompleted();
}

void WaitTween::OnTweenComplete() {
  // Moves the elapsed time to the end, so OnGetElapsed equals OnGetDuration after an early
  // completion.
  SetElapsedDelay(timeDelay());
  NewMarkCompleted();
}

void WaitTween::OnTweenReset(bool, ResetMode) { SetElapsedDelay(0.0F); }

void WaitTween::OnTweenStartLoop(ResetMode) { SetElapsedDelay(0.0F); }

}  // namespace Zelvane::Tween
