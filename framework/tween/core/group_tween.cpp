// GroupTween: starts, advances and completes its members together.
#include "framework/tween/core/group_tween.h"

#include "framework/tween/core/playing_members.h"
#include "platform/system/exceptions.h"

namespace Zelvane::Tween {

// Members are held in tweens_, while playingTweens_ points at those still running and is refilled
// at each start and loop restart. The base class calls the OnTween hooks; once the running list is
// empty, NewMarkCompleted decides between another loop and the end of the group.
void GroupTween::Add(const std::shared_ptr<ITween>& tween) { TryAdd(tween); }

bool GroupTween::TryAdd(const std::shared_ptr<ITween>& tween) {
  std::shared_ptr<Tween> member = std::dynamic_pointer_cast<Tween>(tween);
  if (!member)
    throw System::ArgumentNullException("Tried to Add a null Tween on GroupTween", "Tried to Add a null Tween on GroupTween");
  if (IsPlaying() || member->IsPlaying() || member->IsNested()) return false;
  member->SetIsNested(true);
  tweens_.push_back(std::move(member));
  // The cached duration covers the old member list, so the next read must sum again.
  durationCalculated_ = false;
  return true;
}

void GroupTween::StartTweens(bool isCompletingInstantly) {
  Detail::RefillPlaying(playingTweens_, tweens_);
  Detail::StepPlayingBackwards(playingTweens_, [&](Tween& member) { member.Start(isCompletingInstantly); });
  // Members may end inside their own Start, as callback steps do, and a group may be empty; either
  // way no update is needed to end it.
  if (playingTweens_.empty()) NewMarkCompleted();
}

void GroupTween::OnTweenStart(bool isCompletingInstantly) { StartTweens(isCompletingInstantly); }

void GroupTween::OnTweenUpdate() {
  // The group's delay holds back only the members' updates: StartTweens has already started them.
  if (ValidateDelay()) return;
  Detail::StepPlayingBackwards(playingTweens_, [](Tween& member) {
    if (member.IsPlaying()) member.Update();
  });
  if (playingTweens_.empty()) NewMarkCompleted();
}

void GroupTween::OnTweenKill() {
  // The size is read again on each pass because a member's kill callbacks may change the list.
  for (std::size_t i = 0; i < playingTweens_.size(); ++i) playingTweens_[i]->Kill();
  playingTweens_.clear();
}

void GroupTween::OnTweenComplete() {
  for (std::size_t i = 0; i < playingTweens_.size(); ++i) {
    Tween* member = playingTweens_[i];
    if (member->IsCompleted()) continue;
    // A member that is neither playing nor completed is started first, so its start actions run
    // before it is ended.
    if (!member->IsPlaying()) member->Start(true);
    member->Complete();
  }
  playingTweens_.clear();
  NewMarkCompleted();
}

void GroupTween::OnTweenReset(bool kill, ResetMode loopResetMode) {
  Detail::ForEachBackwards(tweens_, [&](Tween& member) { member.Reset(kill, loopResetMode); });
}

void GroupTween::OnTweenStartLoop(ResetMode) { StartTweens(false); }

void GroupTween::OnTimeDelayChange(float) {}

// As for a sequence: each member's hook takes the group's setting, the members' own settings stay.
void GroupTween::OnEaseDelegateChange(const EaseDelegate& easeFunction) {
  for (const auto& member : tweens_) member->OnEaseDelegateChange(easeFunction);
  SetEaseField(easeFunction);
}

void GroupTween::OnTimeScaleChange(float timeScale) {
  for (const auto& member : tweens_) member->OnTimeScaleChange(timeScale);
}

void GroupTween::OnTimeModeChange(::Zelvane::TimeMode timeMode) {
  for (const auto& member : tweens_) member->OnTimeModeChange(timeMode);
}

float GroupTween::OnGetDuration() {
  if (!durationCalculated_) {
    float sum = 0.0F;
    for (const auto& member : tweens_) sum += member->GetDuration();
    cachedCalculatedDuration_ = sum;
    durationCalculated_ = true;
  }
  return cachedCalculatedDuration_;
}

float GroupTween::OnGetElapsed() {
  // Summed like the duration, so the two can be divided: one second into members of 1 and 2
  // seconds, without delays or scaling, this gives 2 of 3.
  float sum = 0.0F;
  for (const auto& member : tweens_) sum += member->GetElapsed();
  return sum;
}

int GroupTween::OnGetTweensCount() {
  int count = 1;
  for (const auto& member : tweens_) count += member->GetTweensCount();
  return count;
}

int GroupTween::OnGetPlayingTweensCount() {
  // A paused group reports 0, whatever its members do.
  if (!IsPlaying()) return 0;
  int count = 1;
  for (const auto& member : tweens_) count += member->GetPlayingTweensCount();
  return count;
}

}  // namespace Zelvane::Tween
