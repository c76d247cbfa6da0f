// Sequences: tweens whose steps run one after another. Append adds a step; Join adds to a parallel group that is a
// step of its own (consecutive joins share one group, and a join never runs beside the step appended before it).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/tween/core/tween.h"

namespace Zelvane::Tween {

class GroupTween;

class ISequence : public virtual ITween {
public:
  // A null tween, or one that is no Tween, raises ArgumentNullException; a playing or nested one is ignored.
  virtual ISequence& Append(const std::shared_ptr<ITween>& tween) = 0;
  virtual ISequence& Join(const std::shared_ptr<ITween>& tween) = 0;
  // Steps that run an action (either action may be empty). With callIfCompletingInstantly false the action is
  // skipped when the step is only run to complete the sequence at once.
  virtual ISequence& AppendCallback(std::function<void()> callback, bool callIfCompletingInstantly = true) = 0;
  virtual ISequence& JoinCallback(std::function<void()> callback, bool callIfCompletingInstantly = true) = 0;
  // As above, with an action that runs at every reset of the step (reset, replay, loop restart of the sequence).
  virtual ISequence& AppendResetableCallback(std::function<void()> callback, std::function<void()> reset,
                                             bool callIfCompletingInstantly = true) = 0;
  virtual ISequence& JoinResetableCallback(std::function<void()> callback, std::function<void()> reset,
                                           bool callIfCompletingInstantly = true) = 0;
};

// The steps of a sequence, and whether the last one is a group that later joins extend.
class SequenceTweenRepository {
public:
  std::vector<std::shared_ptr<Tween>> tweens;
  bool creatingGroupTween = false;

  const std::vector<std::shared_ptr<Tween>>& Tweens() const { return tweens; }
};

class Sequence : public Tween, public ISequence {
public:
  Sequence() = default;

  ISequence& Append(const std::shared_ptr<ITween>& tween) override;
  ISequence& Join(const std::shared_ptr<ITween>& tween) override;
  ISequence& AppendCallback(std::function<void()> callback, bool callIfCompletingInstantly = true) override;
  ISequence& JoinCallback(std::function<void()> callback, bool callIfCompletingInstantly = true) override;
  ISequence& AppendResetableCallback(std::function<void()> callback, std::function<void()> reset,
                                     bool callIfCompletingInstantly = true) override;
  ISequence& JoinResetableCallback(std::function<void()> callback, std::function<void()> reset,
                                   bool callIfCompletingInstantly = true) override;

  const SequenceTweenRepository& Repository() const { return tweenRepository_; }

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
  void RefillAndStartFirst(bool isCompletingInstantly);
  void ClearPlaying();

  SequenceTweenRepository tweenRepository_;
  // The steps still to run in this run: playingTweens_[playingHead_ ...]. A head index keeps "drop the first
  // step" constant-time; the steps themselves are owned by the repository.
  std::vector<Tween*> playingTweens_;
  std::size_t playingHead_ = 0;
  bool durationCalculated_ = false;
  float cachedCalculatedDuration_ = 0.0F;
};

}  // namespace Zelvane::Tween
