// InterpolationTween: starts, advances, completes and resets its tweeners together.
#include "framework/tween/values/interpolation_tween.h"

#include <algorithm>

#include "platform/system/exceptions.h"

namespace Zelvane::Tween {

namespace {
[[noreturn]] void ThrowAddError(const char* text) { throw System::ArgumentNullException(text, text); }
}  // namespace

void InterpolationTween::Add(std::shared_ptr<ITweener> tweener) {
  if (!tweener) ThrowAddError("Tried to Add a null ITweener on InterpolationTween");
  if (tweener->IsPlaying()) ThrowAddError("Tried to Add a ITweener on InterpolationTween but it was already playing");
  if (std::find(tweeners_.begin(), tweeners_.end(), tweener) != tweeners_.end())
    ThrowAddError("Tried to Add a ITweener on InterpolationTween but it was already added");
  tweener->SetTimeMode(TimeMode());
  tweeners_.push_back(std::move(tweener));
  durationCalculated_ = false;
}

void InterpolationTween::DropPlayingAt(std::size_t index, const ITweener* tweener) {
  // A setter may have run user code that killed or restarted this tween; drop only the entry that is still
  // this tweener.
  if (index < playingTweeners_.size() && playingTweeners_[index] == tweener)
    playingTweeners_.erase(playingTweeners_.begin() + static_cast<std::ptrdiff_t>(index));
}

void InterpolationTween::StartTweeners() {
  playingTweeners_.clear();
  for (const auto& tweener : tweeners_) playingTweeners_.push_back(tweener.get());
  for (std::size_t i = playingTweeners_.size(); i-- > 0;) {
    if (i >= playingTweeners_.size()) continue;
    ITweener* tweener = playingTweeners_[i];
    tweener->SetTimeScale(TimeScale());
    tweener->SetEase(EaseFunction());
    tweener->Start();
    if (!tweener->IsPlaying()) DropPlayingAt(i, tweener);
  }
  if (playingTweeners_.empty()) NewMarkCompleted();
}

void InterpolationTween::OnTweenStart(bool) { StartTweeners(); }

void InterpolationTween::OnTweenUpdate() {
  if (ValidateDelay()) return;
  for (std::size_t i = playingTweeners_.size(); i-- > 0;) {
    if (i >= playingTweeners_.size()) continue;
    ITweener* tweener = playingTweeners_[i];
    tweener->Update();
    if (!tweener->IsPlaying()) DropPlayingAt(i, tweener);
  }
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
    if (tweener->IsPlaying()) tweener->Complete();
  }
  NewMarkCompleted();
}

void InterpolationTween::OnTweenReset(bool, ResetMode loopResetMode) {
  for (std::size_t i = tweeners_.size(); i-- > 0;) {
    if (i < tweeners_.size()) tweeners_[i]->Reset(loopResetMode);
  }
}

void InterpolationTween::OnTweenStartLoop(ResetMode) { StartTweeners(); }

void InterpolationTween::OnTimeDelayChange(float) {}

void InterpolationTween::OnEaseDelegateChange(const EaseDelegate& easeFunction) {
  for (const auto& tweener : tweeners_) tweener->SetEase(easeFunction);
}

void InterpolationTween::OnTimeScaleChange(float timeScale) {
  for (const auto& tweener : tweeners_) tweener->SetTimeScale(timeScale);
}

void InterpolationTween::OnTimeModeChange(::Zelvane::TimeMode timeMode) {
  for (const auto& tweener : tweeners_) tweener->SetTimeMode(timeMode);
}

float InterpolationTween::OnGetDuration() {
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

int InterpolationTween::OnGetTweensCount() { return 1; }

int InterpolationTween::OnGetPlayingTweensCount() { return IsPlaying() ? 1 : 0; }

}  // namespace Zelvane::Tween
