// Tween: the abstract base of every tween kind. It owns the settings, the callbacks and the life of a run
// (start, update, loop, completion, kill, reset, replay, pause); a kind supplies the hooks.
//
// Tweens are owned by std::shared_ptr (Play needs it: the scheduler keeps the tween alive while it runs).
// A callback must not hold its own tween by shared_ptr, or the two keep each other alive; capture a weak_ptr.
//
// How a kind plugs in: derive from Tween, override the On... hooks below (all but Loopable are pure), call
// ValidateDelay() at the top of OnTweenUpdate when the kind honours Delay, and call NewMarkCompleted() when the
// run has reached its end (from OnTweenStart too, for a run that ends at once). Read the frame time with
// RuntimeUtilities::GetUnitedDeltaTime(TimeMode()) and scale it by TweenManager::TimeScale() and TimeScale().
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/tween/core/i_tween.h"

namespace Zelvane::Tween {

class Tween : public virtual ITween, public std::enable_shared_from_this<Tween> {
public:
  Tween();
  ~Tween() override;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Value-tween factories (To); their definitions come with the value tweeners.
  template <class... Args>
  static std::shared_ptr<ITween> To(Args&&... args);

  // The callback slots, also subscribable one by one (Add / Remove by identity).
  System::Event<> OnStartCallback;
  System::Event<> OnLoopCallback;
  System::Event<> OnResetCallback;
  System::Event<> OnCompleteCallback;
  System::Event<> OnKillCallback;
  System::Event<> OnCompleteOrKillCallback;
  System::Event<float> OnTimeScaleChangedCallback;

  // ITween.
  float TimeScale() const override { return timeScale_; }
  int Loops() const override { return loops_; }
  ResetMode LoopResetMode() const override { return loopResetMode_; }
  ::Zelvane::TimeMode TimeMode() const override { return timeMode_; }
  ::Zelvane::UpdateMode UpdateMode() const override { return updateMode_; }
  bool IsPlaying() const override { return isPlaying_; }
  bool IsCompleted() const override { return isCompleted_; }

  ITween& OnTimeScaleChanged(TweenCallback<float> onTimeScaleChange) override;
  ITween& OnStart(TweenCallback<> onStart) override;
  ITween& OnLoop(TweenCallback<> onLoop) override;
  ITween& OnReset(TweenCallback<> onReset) override;
  ITween& OnComplete(TweenCallback<> onComplete) override;
  ITween& OnKill(TweenCallback<> onKill) override;
  ITween& OnCompleteOrKill(TweenCallback<> onCompleteOrKill) override;

  float GetDuration() override;
  float GetElapsed() override;
  float GetNormalizedProgress() override;
  int GetTweensCount() override;
  int GetPlayingTweensCount() override;

  ITween& SetTimeScale(float timeScale = 1.0F, ::Zelvane::TimeMode timeMode = ::Zelvane::TimeMode::Unscaled) override;
  ITween& SetUpdateMode(::Zelvane::UpdateMode updateMode) override;
  ITween& SetEase(Ease ease) override;
  ITween& SetEase(const Engine::AnimationCurve* animationCurve) override;
  ITween& SetEase(const Interpolator& interpolator) override;
  // Sets the ease function and passes it on to the kind.
  ITween& SetEase(EaseDelegate easeFunction);
  ITween& SetLoops(int loops, ResetMode resetMode) override;
  ITween& Delay(float timeDelay) override;

  void Complete() override;
  void Kill() override;
  void Reset(bool kill, ResetMode resetMode = ResetMode::InitialValues) override;
  void Replay() override;
  void Play() override;
  void Pause() override;
  Engine::Task<void> AwaitCompleteOrKill(Engine::CancellationToken cancellationToken = {}) override;

  // Lifecycle steps used by the scheduler and by composite kinds.
  // Kills a playing tween first, then begins a run: playing, delay cleared, start callback, OnTweenStart.
  void Start(bool isCompletingInstantly = false);
  // Advances once when playing.
  void Update();
  // Starts a loop if loops remain: returns whether one started.
  bool NewLoop(ResetMode loopResetMode);
  // The normal end of a run: loops again while loops remain, otherwise completes.
  void NewMarkCompleted();
  // True while the delay of this run is still running; adds this pass's time to it.
  bool ValidateDelay();

  const EaseDelegate& EaseFunction() const { return easeFunction_; }
  bool IsNested() const { return isNested_; }
  void SetIsNested(bool nested) { isNested_ = nested; }
  bool IsAlive() const { return isAlive_; }
  void SetIsAlive(bool alive) { isAlive_ = alive; }

  // Hooks of a kind.
  virtual bool Loopable() const { return true; }
  virtual void OnTweenStart(bool isCompletingInstantly) = 0;
  virtual void OnTweenUpdate() = 0;
  virtual void OnTweenKill() = 0;
  virtual void OnTweenComplete() = 0;
  virtual void OnTweenReset(bool kill, ResetMode loopResetMode) = 0;
  // Declared for loop starts; the lifecycle restarts loops through Reset and the start steps instead.
  virtual void OnTweenStartLoop(ResetMode loopResetMode) = 0;
  virtual void OnTimeDelayChange(float timeDelay) = 0;
  virtual void OnEaseDelegateChange(const EaseDelegate& easeFunction) = 0;
  virtual void OnTimeScaleChange(float timeScale) = 0;
  virtual void OnTimeModeChange(::Zelvane::TimeMode timeMode) = 0;
  virtual float OnGetDuration() = 0;
  virtual float OnGetElapsed() = 0;
  virtual int OnGetTweensCount() = 0;
  virtual int OnGetPlayingTweensCount() = 0;

protected:
  // The delay of each run and the part of it already waited (a wait step keeps its duration here).
  float timeDelay() const { return timeDelay_; }
  void SetTimeDelayField(float seconds) { timeDelay_ = seconds; }
  float elapsedDelay() const { return elapsedDelay_; }
  void SetElapsedDelay(float seconds) { elapsedDelay_ = seconds; }
  // Stores an ease without running the ease hook (a composite keeps the ease handed down to it).
  void SetEaseField(const EaseDelegate& easeFunction) { easeFunction_ = easeFunction; }

private:
  struct Awaiter;

  void BeginRun(bool isCompletingInstantly);
  void FinishRun();
  void NotifyAwaiters();
  std::shared_ptr<Tween> SharedHandle();

  std::int32_t loopsRemaining_ = 0;
  EaseDelegate easeFunction_;
  float timeScale_ = 1.0F;
  std::int32_t loops_ = 0;
  ResetMode loopResetMode_ = ResetMode::InitialValues;
  ::Zelvane::TimeMode timeMode_ = ::Zelvane::TimeMode::Unscaled;
  ::Zelvane::UpdateMode updateMode_ = ::Zelvane::UpdateMode::Update;
  bool isNested_ = false;
  bool isPlaying_ = false;
  bool isCompleted_ = false;
  float timeDelay_ = 0.0F;
  float elapsedDelay_ = 0.0F;
  bool markDelayCompleted_ = false;
  bool isAlive_ = false;
  // Set while a loop restart runs: an end reached inside it is recorded, and the restart loop handles it, so
  // restarts that end at once never recurse.
  bool restarting_ = false;
  bool endedDuringRestart_ = false;
  std::vector<std::shared_ptr<Awaiter>> awaiters_;
};

}  // namespace Zelvane::Tween
