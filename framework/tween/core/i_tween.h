// ITween: the fluent handle of every tween of the framework's tween engine. Configure through the chained
// setters (each returns the same handle), then Play; nothing moves before that.
#pragma once

#include "framework/tween/core/tween_types.h"
#include "framework/tween/ease/ease.h"
#include "framework/tween/ease/interpolator.h"
#include "platform/async/cancellation.h"
#include "platform/async/task.h"
#include "platform/math/animation_curve.h"

namespace Zelvane::Tween {

class ITween {
public:
  virtual ~ITween() = default;

  virtual float TimeScale() const = 0;
  virtual int Loops() const = 0;
  virtual ResetMode LoopResetMode() const = 0;
  virtual ::Zelvane::TimeMode TimeMode() const = 0;
  virtual ::Zelvane::UpdateMode UpdateMode() const = 0;
  virtual bool IsPlaying() const = 0;
  virtual bool IsCompleted() const = 0;

  // Each replaces the whole callback slot with the one callback given (an empty one clears it).
  virtual ITween& OnTimeScaleChanged(TweenCallback<float> onTimeScaleChange) = 0;
  virtual ITween& OnStart(TweenCallback<> onStart) = 0;
  virtual ITween& OnLoop(TweenCallback<> onLoop) = 0;
  virtual ITween& OnReset(TweenCallback<> onReset) = 0;
  virtual ITween& OnComplete(TweenCallback<> onComplete) = 0;
  virtual ITween& OnKill(TweenCallback<> onKill) = 0;
  virtual ITween& OnCompleteOrKill(TweenCallback<> onCompleteOrKill) = 0;

  virtual float GetDuration() = 0;
  virtual float GetElapsed() = 0;
  virtual float GetNormalizedProgress() = 0;
  virtual int GetTweensCount() = 0;
  virtual int GetPlayingTweensCount() = 0;

  // Sets the time mode (always) and the own time scale; the default mode is Unscaled, so SetTimeScale(2) also
  // switches a Normal tween to real time.
  virtual ITween& SetTimeScale(float timeScale = 1.0F, ::Zelvane::TimeMode timeMode = ::Zelvane::TimeMode::Unscaled) = 0;
  virtual ITween& SetUpdateMode(::Zelvane::UpdateMode updateMode) = 0;
  virtual ITween& SetEase(Ease ease) = 0;
  // A null curve raises ArgumentNullException.
  virtual ITween& SetEase(const Engine::AnimationCurve* animationCurve) = 0;
  virtual ITween& SetEase(const Interpolator& interpolator) = 0;
  // loops + 1 runs; a negative count loops without end.
  virtual ITween& SetLoops(int loops, ResetMode resetMode) = 0;
  virtual ITween& Delay(float timeDelay) = 0;

  virtual void Complete() = 0;
  virtual void Kill() = 0;
  virtual void Reset(bool kill, ResetMode resetMode = ResetMode::InitialValues) = 0;
  virtual void Replay() = 0;
  virtual void Play() = 0;
  virtual void Pause() = 0;

  // A task that completes when the tween completes or is killed (at once when it is not playing). Cancelling the
  // token kills the tween and completes the task, also when the tween is paused.
  virtual Engine::Task<void> AwaitCompleteOrKill(Engine::CancellationToken cancellationToken = {}) = 0;
};

}  // namespace Zelvane::Tween
