// Sequence: builds its steps and runs the first remaining one per pass.
#include "framework/tween/core/sequence.h"

#include "framework/tween/core/group_tween.h"
#include "framework/tween/core/playing_members.h"
#include "framework/tween/core/step_tweens.h"
#include "platform/system/exceptions.h"

namespace Zelvane::Tween {

namespace {
// Runs a list of steps one after another, keeping ownership in the repository and the order of the
// current run in a list of raw pointers with a head index. Append and Join fill the repository; a
// start or a loop restart copies it into the running list and starts the first step. Each update
// pass works on the step at the head, and when that step stops the head moves on and the next one
// starts. Kill and complete act on the steps from the head on, while resets, settings and the
// duration and count queries go over the whole repository.
[[noreturn]] void ThrowNull(const char* text) { throw System::ArgumentNullException(text, text); }
}  // namespace

ISequence& Sequence::Append(const std::shared_ptr<ITween>& tween) {
  // The cast gives null both for a null argument and for an ITween that is not a Tween, so one
  // test covers both.
  std::shared_ptr<Tween> step = std::dynamic_pointer_cast<Tween>(tween);
  if (!step) ThrowNull("Tried to Append a null Tween on Sequence");
  if (!TweenUtils::CanAddTween(this, step.get())) return *this;
  tweenRepository_.tweens.push_back(step);
  // Closes the open group, so the next Join starts a new one. Append A, Join B, Join C, Append D
  // gives three steps: A, the group of B and C, then D.
  tweenRepository_.creatingGroupTween = false;
  step->SetIsNested(true);
  durationCalculated_ = false;
  return *this;
}

ISequence& Sequence::Join(const std::shared_ptr<ITween>& tween) {
  std::shared_ptr<Tween> member = std::dynamic_pointer_cast<Tween>(tween);
  if (!member) ThrowNull("Tried to Join a null Tween on Sequence");
  if (!TweenUtils::CanAddTween(this, member.get())) return *this;
  if (tweenRepository_.creatingGroupTween) {
    // The cast holds because the flag is set only right after a group is pushed and Append clears
    // it, so the last entry is that group.
    auto* group = static_cast<GroupTween*>(tweenRepository_.tweens.back().get());
    // An open group that is running takes no member; the tween then stays free instead of being marked as owned
    // by a group that does not hold it (its own Play would do nothing for ever).
    if (!group->TryAdd(member)) return *this;
  } else {
    auto group = std::make_shared<GroupTween>();
    group->Add(member);
    group->SetIsNested(true);
    tweenRepository_.tweens.push_back(std::move(group));
    tweenRepository_.creatingGroupTween = true;
  }
  // Marks the tween as owned, so CanAddTween refuses it for any other sequence or group.
  member->SetIsNested(true);
  durationCalculated_ = false;
  return *this;
}

// Goes through Append and therefore also ends an open join group.
ISequence& Sequence::AppendCallback(std::function<void()> callback, bool callIfCompletingInstantly) {
  return Append(std::make_shared<CallbackTween>(std::move(callback), callIfCompletingInstantly));
}

ISequence& Sequence::JoinCallback(std::function<void()> callback, bool callIfCompletingInstantly) {
  return Join(std::make_shared<CallbackTween>(std::move(callback), callIfCompletingInstantly));
}

ISequence& Sequence::AppendResetableCallback(std::function<void()> callback, std::function<void()> reset,
                                             bool callIfCompletingInstantly) {
  return Append(
      std::make_shared<ResetableCallbackTween>(std::move(callback), std::move(reset), callIfCompletingInstantly));
}

ISequence& Sequence::JoinResetableCallback(std::function<void()> callback, std::function<void()> reset,
                                           bool callIfCompletingInstantly) {
  return Join(
      std::make_shared<ResetableCallbackTween>(std::move(callback), std::move(reset), callIfCompletingInstantly));
}

void Sequence::ClearPlaying() {
  playingTweens_.clear();
  playingHead_ = 0;
}

// Starts only the first step. Later ones are started by OnTweenUpdate, or by OnTweenComplete when
// the sequence is finished early. A sequence without steps completes at once.
void Sequence::RefillAndStartFirst(bool isCompletingInstantly) {
  ClearPlaying();
  for (const auto& step : tweenRepository_.tweens) playingTweens_.push_back(step.get());
  if (playingTweens_.empty()) {
    NewMarkCompleted();
    return;
  }
  playingTweens_.front()->Start(isCompletingInstantly);
}

void Sequence::OnTweenStart(bool isCompletingInstantly) { RefillAndStartFirst(isCompletingInstantly); }

void Sequence::OnTweenUpdate() {
  // Loops only to end the sequence in the pass in which its last step ended.
  for (;;) {
    if (ValidateDelay()) return;
    if (playingHead_ >= playingTweens_.size()) {
      NewMarkCompleted();
      return;
    }
    Tween* step = playingTweens_[playingHead_];
    // A step may already have ended inside its own Start, as callback steps do; it is then dropped
    // without an update. For a callback followed by a wait, the first pass drops the callback and
    // starts the wait, and the second pass is the wait's first update.
    if (step->IsPlaying()) {
      step->Update();
      if (step->IsPlaying()) return;
    }
    // A callback of the step may have restarted or killed this sequence; only drop the step it still holds.
    if (playingHead_ < playingTweens_.size() && playingTweens_[playingHead_] == step) ++playingHead_;
    if (playingHead_ < playingTweens_.size()) {
      playingTweens_[playingHead_]->Start(false);
      return;
    }
    // Reached when no step remains. If the sequence still plays, the next turn of the loop marks
    // it completed; if a callback stopped it, nothing more may be done here.
    if (!IsPlaying()) return;
  }
}

void Sequence::OnTweenKill() {
  // Steps before the head have already ended and are not killed.
  for (std::size_t i = playingHead_; i < playingTweens_.size(); ++i) playingTweens_[i]->Kill();
  ClearPlaying();
}

void Sequence::OnTweenComplete() {
  for (std::size_t i = playingHead_; i < playingTweens_.size(); ++i) {
    Tween* step = playingTweens_[i];
    if (step->IsCompleted()) continue;
    // Steps not yet reached are started as completing instantly, so callback steps that opted out
    // skip their action. The step in progress is completed without a new start.
    if (!step->IsPlaying()) step->Start(true);
    step->Complete();
  }
  // Emptied before completion is marked, so that a running list refilled in response to the
  // completion would not be wiped.
  ClearPlaying();
  NewMarkCompleted();
}

void Sequence::OnTweenReset(bool kill, ResetMode loopResetMode) {
  Detail::ForEachBackwards(tweenRepository_.tweens, [&](Tween& step) { step.Reset(kill, loopResetMode); });
}

// The steps start as in a normal run, not as completing instantly, so every callback step runs its
// action again in each loop.
void Sequence::OnTweenStartLoop(ResetMode) { RefillAndStartFirst(false); }

void Sequence::OnTimeDelayChange(float) {}

// Settings given to the sequence reach every step through the step's own hook: the steps keep their own
// settings, and the value tweeners below them take the new value (until a step's next start hands its own
// settings to its tweeners again). A sequence that is itself a step keeps a handed-down ease as its own.
void Sequence::OnEaseDelegateChange(const EaseDelegate& easeFunction) {
  for (const auto& step : tweenRepository_.tweens) step->OnEaseDelegateChange(easeFunction);
  SetEaseField(easeFunction);
}

void Sequence::OnTimeScaleChange(float timeScale) {
  for (const auto& step : tweenRepository_.tweens) step->OnTimeScaleChange(timeScale);
}

void Sequence::OnTimeModeChange(::Zelvane::TimeMode timeMode) {
  for (const auto& step : tweenRepository_.tweens) step->OnTimeModeChange(timeMode);
}

float Sequence::OnGetDuration() {
  // Append and Join clear the flag, so the sum is taken again after the list of steps has changed.
  if (!durationCalculated_) {
    float sum = 0.0F;
    for (const auto& step : tweenRepository_.tweens) sum += step->GetDuration();
    cachedCalculatedDuration_ = sum;
    durationCalculated_ = true;
  }
  return cachedCalculatedDuration_;
}

float Sequence::OnGetElapsed() {
  float sum = 0.0F;
  for (const auto& step : tweenRepository_.tweens) sum += step->GetElapsed();
  return sum;
}

int Sequence::OnGetTweensCount() {
  // Starts at 1 for the sequence itself; two steps that each count 1 give 3.
  int count = 1;
  for (const auto& step : tweenRepository_.tweens) count += step->GetTweensCount();
  return count;
}

int Sequence::OnGetPlayingTweensCount() {
  if (!IsPlaying()) return 0;
  int count = 1;
  for (const auto& step : tweenRepository_.tweens) count += step->GetPlayingTweensCount();
  return count;
}

}  // namespace Zelvane::Tween
