// GroupTween: members that run side by side; also the parallel step of a sequence.
#pragma once

#include <memory>
#include <vector>

#include "framework/tween/core/tween.h"

namespace Zelvane::Tween {

class GroupTween : public Tween {
public:
  GroupTween() = default;

  // A null tween, or one that is no Tween, raises ArgumentNullException; nothing happens while the group or the
  // tween is playing, or when the tween is nested already.
  void Add(const std::shared_ptr<ITween>& tween);
  // As Add, and tells whether the tween was taken.
  bool TryAdd(const std::shared_ptr<ITween>& tween);
  // Starts every member, from the last to the first; ends the group at once when none keeps playing.
  void StartTweens(bool isCompletingInstantly);

  const std::vector<std::shared_ptr<Tween>>& Tweens() const { return tweens_; }

  bool Loopable() const override { return true; }
  void OnTweenStart(bool isCompletingInstantly) override;
  void OnTweenUpdate() override;
  void OnTweenKill() override;
  void OnTweenComplete() override;
  void OnTweenReset(bool kill, ResetMode loopResetMode) override;
  void OnTweenStartLoop(ResetMode loopResetMode) override;
  void OnTimeDelayChange(float timeDelay) override;
  void OnEaseDelegateChange(const EaseDelegate& easeFunction) override;
  void OnTimeScaleChange(float timeScale) override;
  void OnTimeModeChange(::Zelvane::TimeMode timeMode) override;
  float OnGetDuration() override;
  float OnGetElapsed() override;
  int OnGetTweensCount() override;
  int OnGetPlayingTweensCount() override;

private:
  std::vector<std::shared_ptr<Tween>> tweens_;
  std::vector<Tween*> playingTweens_;  // members still running in this run; owned by tweens_
  bool durationCalculated_ = false;
  float cachedCalculatedDuration_ = 0.0F;
};

}  // namespace Zelvane::Tween
