// The lifecycle of a tween: runs, loops, completion, kill, reset, replay, pause, and awaiting the end.
#include "framework/tween/core/tween.h"

#include <algorithm>

#include "framework/tween/core/runtime_utilities.h"
#include "framework/tween/core/tween_manager.h"
#include "platform/math/mathf.h"
#include "platform/system/exceptions.h"

namespace Zelvane::Tween {

// Drives a tween through its runs: BeginRun opens one, the subclass hooks do the work, and
// NewMarkCompleted receives its end and either loops or finishes. Kill is the other way out, and
// both ends resolve the pending awaiters. The flags isPlaying_ and isCompleted_ are set before
// hooks and callbacks run, because those may call back into the tween.
struct Tween::Awaiter {
  Engine::CompletionSource<void> source;
  Engine::CancellationTokenRegistration registration;
};

namespace {
template <class... Args>
void ReplaceSlot(System::Event<Args...>& slot, TweenCallback<Args...> callback) {
  slot.Clear();
  slot.Add(std::move(callback));
}
}  // namespace

// The fields start at their defaults directly: no virtual hook can be reached from a constructor.
Tween::Tween() : easeFunction_(Interpolator::Get(Ease::Linear)) {}

Tween::~Tween() = default;

ITween& Tween::OnTimeScaleChanged(TweenCallback<float> onTimeScaleChange) {
  ReplaceSlot(OnTimeScaleChangedCallback, std::move(onTimeScaleChange));
  return *this;
}
ITween& Tween::OnStart(TweenCallback<> onStart) {
  ReplaceSlot(OnStartCallback, std::move(onStart));
  return *this;
}
ITween& Tween::OnLoop(TweenCallback<> onLoop) {
  ReplaceSlot(OnLoopCallback, std::move(onLoop));
  return *this;
}
ITween& Tween::OnReset(TweenCallback<> onReset) {
  ReplaceSlot(OnResetCallback, std::move(onReset));
  return *this;
}
ITween& Tween::OnComplete(TweenCallback<> onComplete) {
  ReplaceSlot(OnCompleteCallback, std::move(onComplete));
  return *this;
}
ITween& Tween::OnKill(TweenCallback<> onKill) {
  ReplaceSlot(OnKillCallback, std::move(onKill));
  return *this;
}
ITween& Tween::OnCompleteOrKill(TweenCallback<> onCompleteOrKill) {
  ReplaceSlot(OnCompleteOrKillCallback, std::move(onCompleteOrKill));
  return *this;
}

float Tween::GetDuration() { return OnGetDuration(); }

float Tween::GetElapsed() {
  // A paused tween is neither playing nor completed and gives 0; a killed one counts as completed
  // and gives its full duration.
  if (isPlaying_) return OnGetElapsed();
  if (isCompleted_) return GetDuration();
  return 0.0F;
}

float Tween::GetNormalizedProgress() {
  const float duration = GetDuration();
  // Avoids dividing by zero; a tween without length reports 0 even when completed.
  if (duration <= 0.0F) return 0.0F;
  return (1.0F / duration) * GetElapsed();
}

int Tween::GetTweensCount() { return OnGetTweensCount(); }
int Tween::GetPlayingTweensCount() { return OnGetPlayingTweensCount(); }

ITween& Tween::SetTimeScale(float timeScale, ::Zelvane::TimeMode timeMode) {
  timeMode_ = timeMode;
  OnTimeModeChange(timeMode);
  // The mode is applied on every call, but an unchanged scale reaches neither the hook nor the
  // callback.
  if (!Engine::Mathf::Approximately(timeScale, timeScale_)) {
    timeScale_ = timeScale;
    OnTimeScaleChange(timeScale);
    OnTimeScaleChangedCallback.Invoke(timeScale);
  }
  return *this;
}

ITween& Tween::SetUpdateMode(::Zelvane::UpdateMode updateMode) {
  updateMode_ = updateMode;
  return *this;
}

ITween& Tween::SetEase(Ease ease) { return SetEase(Interpolator::Get(ease)); }

ITween& Tween::SetEase(const Engine::AnimationCurve* animationCurve) {
  if (animationCurve == nullptr)
    throw System::ArgumentNullException("Tried to SetEase with a null AnimationCurve on Tween",
                                        "Tried to SetEase with a null AnimationCurve on Tween");
  return SetEase(Interpolator::Get(*animationCurve));
}

ITween& Tween::SetEase(const Interpolator& interpolator) {
  // A custom interpolator without a curve passes null on, so the curve overload raises the
  // exception.
  if (interpolator.ease == Ease::CustomCurve)
    return SetEase(interpolator.customCurve ? &*interpolator.customCurve : nullptr);
  return SetEase(interpolator.ease);
}

ITween& Tween::SetEase(EaseDelegate easeFunction) {
  easeFunction_ = std::move(easeFunction);
  // Passes the field, since the parameter has been moved from.
  OnEaseDelegateChange(easeFunction_);
  return *this;
}

ITween& Tween::SetLoops(int loops, ResetMode resetMode) {
  // NewLoop tests for exactly -1, so every negative count is folded to it: -5 becomes -1.
  const int count = loops < 0 ? -1 : loops;
  loopsRemaining_ = count;
  loops_ = count;
  loopResetMode_ = resetMode;
  return *this;
}

ITween& Tween::Delay(float timeDelay) {
  timeDelay_ = timeDelay;
  OnTimeDelayChange(timeDelay);
  return *this;
}

void Tween::Start(bool isCompletingInstantly) {
  // Restarting a running tween counts as a kill: its kill callbacks run and its awaiters end
  // before the new run begins.
  if (isPlaying_) Kill();
  BeginRun(isCompletingInstantly);
}

void Tween::BeginRun(bool isCompletingInstantly) {
  // Must be set before OnTweenStart, which may end the run at once; NewMarkCompleted ignores a
  // tween that is not playing.
  isPlaying_ = true;
  isCompleted_ = false;
  elapsedDelay_ = 0.0F;
  markDelayCompleted_ = false;
  OnStartCallback.Invoke();
  OnTweenStart(isCompletingInstantly);
}

void Tween::Update() {
  if (isPlaying_) OnTweenUpdate();
}

bool Tween::ValidateDelay() {
  const float delta = RuntimeUtilities::GetUnitedDeltaTime(timeMode_);
  if (timeDelay_ <= 0.0F || markDelayCompleted_) return false;
  // With a delay of 0.5, frames of 0.2 and both scales at 1, the sum goes 0.2, 0.4, 0.6; the third
  // call clamps it to 0.5 and lets the tween move.
  elapsedDelay_ += delta * TweenManager::TimeScale() * timeScale_;
  if (elapsedDelay_ < timeDelay_) return true;
  elapsedDelay_ = timeDelay_;
  markDelayCompleted_ = true;
  return false;
}

void Tween::NewMarkCompleted() {
  if (!isPlaying_) return;
  if (restarting_) {
    // Inside a loop restart: the restart loop in NewLoop decides what this end means.
    endedDuringRestart_ = true;
    return;
  }
  if (NewLoop(loopResetMode_)) return;
  FinishRun();
}

void Tween::FinishRun() {
  // Cleared first because OnTweenComplete of a group or sequence calls NewMarkCompleted again,
  // which would otherwise recurse.
  isPlaying_ = false;
  isCompleted_ = true;
  OnTweenComplete();
  OnCompleteCallback.Invoke();
  OnCompleteOrKillCallback.Invoke();
  NotifyAwaiters();
}

bool Tween::NewLoop(ResetMode loopResetMode) {
  if ((loopsRemaining_ <= 0 && loopsRemaining_ != -1) || !Loopable()) return false;
  // Each pass of this loop is one loop restart. A restart that ends the run again at once counts as a played
  // loop; the loop goes on here instead of recursing, and an endless count then ends the tween.
  for (;;) {
    // SetLoops(2) gives three runs: the first two ends count down to 1 and 0, and the third finds
    // 0 and finishes. An endless -1 is left alone.
    if (loopsRemaining_ > 0) --loopsRemaining_;
    Reset(false, loopResetMode);
    restarting_ = true;
    endedDuringRestart_ = false;
    try {
      // Start would kill the tween, which is still playing here, and so fire its kill callbacks
      // and end its awaiters between loops.
      BeginRun(false);
    } catch (...) {
      // Left set, the flag would make NewMarkCompleted merely record every later end, and the
      // tween could not finish.
      restarting_ = false;
      throw;
    }
    restarting_ = false;
    OnLoopCallback.Invoke();
    // The loop callback may have killed or completed the tween, in which case there is nothing
    // left to finish here.
    if (!endedDuringRestart_ || !isPlaying_) return true;
    // An endless tween whose runs end at once would otherwise keep this loop spinning.
    if (loopsRemaining_ == -1) loopsRemaining_ = 0;
    if (loopsRemaining_ == 0 || !Loopable()) {
      FinishRun();
      return true;
    }
  }
}

void Tween::Complete() {
  // A paused tween also lands here and begins a new run before it is completed.
  if (!isPlaying_ && !isCompleted_) Start(true);
  // Drops the remaining loops, so that NewMarkCompleted finishes instead of restarting.
  loopsRemaining_ = 0;
  OnTweenComplete();
  // Ends tweens whose hook does not do so itself, such as callback steps; after a group or
  // sequence has finished in its hook, this does nothing.
  NewMarkCompleted();
}

void Tween::Kill() {
  if (!isPlaying_) return;
  isPlaying_ = false;
  isCompleted_ = true;
  OnTweenKill();
  OnKillCallback.Invoke();
  OnCompleteOrKillCallback.Invoke();
  NotifyAwaiters();
}

void Tween::Reset(bool kill, ResetMode resetMode) {
  if (kill) {
    Kill();
    // A kill callback may have started the tween again, and a reset with kill must leave it
    // stopped.
    isPlaying_ = false;
  }
  isCompleted_ = false;
  elapsedDelay_ = 0.0F;
  markDelayCompleted_ = false;
  OnTweenReset(kill, resetMode);
  OnResetCallback.Invoke();
}

void Tween::Replay() {
  Reset(true, ResetMode::InitialValues);
  Play();
}

std::shared_ptr<Tween> Tween::SharedHandle() {
  std::shared_ptr<Tween> self = weak_from_this().lock();
  if (!self) throw System::InvalidOperationException("A tween must be owned by a std::shared_ptr to be played.");
  return self;
}

void Tween::Play() { TweenManager::Add(SharedHandle()); }

// Runs no callbacks and leaves awaiters pending; elapsed delay and remaining loops are kept.
void Tween::Pause() { isPlaying_ = false; }

void Tween::NotifyAwaiters() {
  if (awaiters_.empty()) return;
  std::vector<std::shared_ptr<Awaiter>> finished;
  // Emptied before any task completes, so code resumed by one can await this tween again without
  // changing the list being walked.
  finished.swap(awaiters_);
  for (auto& awaiter : finished) {
    // Detached first, so that a later cancellation does not kill a new run of this tween.
    awaiter->registration.Dispose();
    awaiter->source.TrySetResult();
  }
}

Engine::Task<void> Tween::AwaitCompleteOrKill(Engine::CancellationToken cancellationToken) {
  if (!isPlaying_) return Engine::CompletedTask();
  auto awaiter = std::make_shared<Awaiter>();
  Engine::Task<void> task = awaiter->source.GetTask();
  awaiters_.push_back(awaiter);
  // The await ends with the tween (kept apart from the callback slots, so a later OnCompleteOrKill does not drop
  // it). Cancelling kills the tween and also ends the await when the tween is paused and Kill has nothing to do.
  std::weak_ptr<Tween> weakTween = weak_from_this();
  // The awaiter owns the registration, so a strong reference in its callback could keep the
  // awaiter alive in a cycle.
  std::weak_ptr<Awaiter> weakAwaiter = awaiter;
  awaiter->registration = cancellationToken.Register([weakTween, weakAwaiter] {
    std::shared_ptr<Tween> tween = weakTween.lock();
    if (tween) tween->Kill();
    std::shared_ptr<Awaiter> pending = weakAwaiter.lock();
    if (!pending) return;
    // Kill does nothing on a paused tween, so the awaiter is still listed and has to be removed
    // here.
    if (tween) std::erase(tween->awaiters_, pending);
    pending->source.TrySetResult();
  });
  return task;
}

}  // namespace Zelvane::Tween
