// InterpolationTween: the value tween. Runs one or more tweeners side by side, hands them its ease, time scale
// and time mode, and ends in the pass in which the last of them ends.
#pragma once

#include <memory>
#include <vector>

#include "framework/tween/core/tween.h"
#include "framework/tween/values/i_tweener.h"

namespace Zelvane::Tween {

class InterpolationTween : public Tween {
public:
  InterpolationTween() = default;

  // Appends a tweener, which takes this tween's time mode. A null, playing or already added tweener raises
  // ArgumentNullException.
  void Add(std::shared_ptr<ITweener> tweener);
  // Starts every tweener from the last to the first with this tween's time scale and ease; ends the tween at
  // once when none keeps playing.
  void StartTweeners();

  const std::vector<std::shared_ptr<ITweener>>& Tweeners() const { return tweeners_; }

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
  std::vector<std::shared_ptr<ITweener>> tweeners_;
  std::vector<ITweener*> playingTweeners_;  // those still running in this run; owned by tweeners_
  bool durationCalculated_ = false;
  float cachedCalculatedDuration_ = 0.0F;
};

}  // namespace Zelvane::Tween
