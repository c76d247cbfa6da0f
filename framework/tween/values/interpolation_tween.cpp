// InterpolationTween: starts, advances, completes and resets its tweeners together.
#include "framework/tween/values/interpolation_tween.h"

#include <algorithm>

#include "framework/tween/core/playing_members.h"
#include "platform/system/exceptions.h"

namespace Zelvane::Tween {

namespace {
// Runs a group of tweeners as one tween. tweeners_ owns all that were added, and playingTweeners_
// points at those still running. A start or a new loop refills the second list, updates step
// through it, and once it is empty the tween marks itself completed. Nothing here removes from
// tweeners_, which keeps those bare pointers valid.
[[noreturn]] void ThrowAddError(const char* text) { throw System::ArgumentNullException(text, text); }
}  // namespace

void InterpolationTween::Add(std::shared_ptr<ITweener> tweener) {
  // The three checks come before any change, so a refused tweener leaves this tween as it was.
  if (!tweener) ThrowAddError("Tried to Add a null ITweener on InterpolationTween");
  if (tweener->IsPlaying()) ThrowAddError("Tried to Add a ITweener on InterpolationTween but it was already playing");
  if (std::find(tweeners_.begin(), tweeners_.end(), tweener) != tweeners_.end())
    ThrowAddError("Tried to Add a ITweener on InterpolationTween but it was already added");
  // Handed over now because StartTweeners passes on only the time scale and the ease.
  tweener->SetTimeMode(TimeMode());
  tweeners_.push_back(std::move(tweener));
  durationCalculated_ = false;
}

void InterpolationTween::StartTweeners() {
  Detail::RefillPlaying(playingTweeners_, tweeners_);
  // Scale and ease are set before Start, so a tweener's first step already uses them.
  Detail::StepPlayingBackwards(playingTweeners_, [this](ITweener& tweener) {
    tweener.SetTimeScale(TimeScale());
    tweener.SetEase(EaseFunction());
    tweener.Start();
  });
  // Covers a tween without tweeners and one whose tweeners all end in Start; neither waits for an
  // update.
  if (playingTweeners_.empty()) NewMarkCompleted();
}

void InterpolationTween::OnTweenStart(bool) { StartTweeners(); }

void InterpolationTween::OnTweenUpdate() {
  // While this returns true no tweener advances and the completion check is skipped.
  if (ValidateDelay()) return;
  Detail::StepPlayingBackwards(playingTweeners_, [](ITweener& tweener) { tweener.Update(); });
  if (playingTweeners_.empty()) NewMarkCompleted();
}

void InterpolationTween::OnTweenKill() {
  for (std::size_t i = 0; i < playingTweeners_.size(); ++i) playingTweeners_[i]->Kill();
  playingTweeners_.clear();
}

void InterpolationTween::OnTweenComplete() {
  // Take the list first: a setter may reach back into this tween while the tweeners complete.
  std::vector<ITweener*> completing;
  completing.swap(playingTweeners_);
  for (ITweener* tweener : completing) {
    // Completing an earlier tweener may already have ended this one through a setter.
    if (tweener->IsPlaying()) tweener->Complete();
  }
  NewMarkCompleted();
}

void InterpolationTween::OnTweenReset(bool, ResetMode loopResetMode) {
  // Goes through the owning list, so tweeners that have already ended are reset too.
  Detail::ForEachBackwards(tweeners_, [&](ITweener& tweener) { tweener.Reset(loopResetMode); });
}

void InterpolationTween::OnTweenStartLoop(ResetMode) { StartTweeners(); }

void InterpolationTween::OnTimeDelayChange(float) {}

void InterpolationTween::OnEaseDelegateChange(const EaseDelegate& easeFunction) {
  // Reaches ended tweeners as well, not just the playing ones.
  for (const auto& tweener : tweeners_) tweener->SetEase(easeFunction);
}

void InterpolationTween::OnTimeScaleChange(float timeScale) {
  for (const auto& tweener : tweeners_) tweener->SetTimeScale(timeScale);
}

void InterpolationTween::OnTimeModeChange(::Zelvane::TimeMode timeMode) {
  for (const auto& tweener : tweeners_) tweener->SetTimeMode(timeMode);
}

float InterpolationTween::OnGetDuration() {
  // The cache holds until the next Add, since ITweener offers no way to change a duration; elapsed
  // time moves on and is added up afresh.
  if (!durationCalculated_) {
    float sum = 0.0F;
    for (const auto& tweener : tweeners_) sum += tweener->Duration();
    cachedCalculatedDuration_ = sum;
    durationCalculated_ = true;
  }
  return cachedCalculatedDuration_;
}

float InterpolationTween::OnGetElapsed() {
  float sum = 0.0F;
  for (const auto& tweener : tweeners_) sum += tweener->Elapsed();
  return sum;
}

// Counts as one tween however many tweeners it holds.
int InterpolationTween::OnGetTweensCount() { return 1; }

int InterpolationTween::OnGetPlayingTweensCount() { return IsPlaying() ? 1 : 0; }

}  // namespace Zelvane::Tween
