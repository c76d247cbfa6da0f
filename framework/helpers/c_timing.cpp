// The timing section of Zelvane::C: time-scale conversions, delays, fades, flicker and the per-frame timers.
#include <algorithm>
#include <cmath>

#include "framework/foundation/runtime/routine_waits.h"
#include "framework/helpers/c.h"
#include "platform/async/coroutines.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/time.h"

namespace Zelvane {

namespace {

// The name of the main colour property a flicker switches.
const char* const kColorProperty = "_Color";

// Backs Delay. The action is a by-value parameter, so it lives in the coroutine frame and outlasts
// the call that started the wait. An empty action is allowed and only waits.
Engine::Routine WaitScaledThenCall(float delay, std::function<void()> action) {
  co_yield Engine::WaitForSeconds(delay);
  if (action) action();
}

// Backs DelayRealtime; it differs from WaitScaledThenCall only in the clock it waits on.
Engine::Routine WaitRealtimeThenCall(float delay, std::function<void()> action) {
  co_yield Engine::WaitForSecondsRealtime(delay);
  if (action) action();
}

// Moves the alpha one step per frame towards endValue (raising or lowering it) until it gets there, then sets it
// exactly. endValue is compared within the range the alpha can hold, so a target outside [0, 1] still ends.
Engine::Routine FadeSteps(Engine::Ref<Engine::UI::CanvasGroup> group, float endValue, float speed, bool raise) {
  const float reachable = std::clamp(endValue, 0.0F, 1.0F);
  while (true) {
    Engine::UI::CanvasGroup& target = *group;  // a destroyed group raises the missing-object error here
    const float alpha = target.alpha();
    // Strict comparisons make an alpha equal to the end count as arrived. An alpha already past it
    // also counts, so raising from 0.8 towards 0.5 sets 0.5 on the first step.
    const bool short_of_end = raise ? alpha < reachable : alpha > reachable;
    if (!short_of_end) {
      target.SetAlpha(endValue);
      co_return;
    }
    // With speed 1 and frames of 0.25 s, a fade from 1 to 0 writes 0.75, 0.5, 0.25 and 0, then
    // finishes on the next resume. Unscaled time keeps it moving while the engine's time scale is
    // 0.
    const float step = Engine::Time::unscaledDeltaTime() * speed;
    target.SetAlpha(raise ? alpha + step : alpha - step);
    co_yield nullptr;
  }
}

// Puts a wait in front of a fade. The wait follows the scheduler's clock, while the fade behind it
// steps by unscaled time.
Engine::Routine AfterSchedulerDelay(float delay, Engine::Routine fade) {
  co_yield Engine::WaitForSeconds(delay);
  co_yield std::move(fade);
}

// Not a coroutine itself, so bad arguments throw at the call rather than when the routine is first
// resumed.
Engine::Routine MakeFade(Engine::UI::CanvasGroup* canvasGroup, float endValue, float speed, bool raise) {
  if (canvasGroup == nullptr) throw System::ArgumentNullException("canvasGroup");
  // The negated test also rejects NaN, which `speed <= 0` would let through.
  if (!(speed > 0.0F)) {
    throw System::ArgumentOutOfRangeException("speed", "The fade speed must be above 0, or the fade never ends.");
  }
  return FadeSteps(Engine::Ref<Engine::UI::CanvasGroup>(canvasGroup), endValue, speed, raise);
}

Engine::CoroutineHandle StartFade(Engine::Routine fade, float delay) {
  // A delay of 0 skips the wrapper, so the fade is scheduled directly without a wait before it.
  if (delay != 0.0F) fade = AfterSchedulerDelay(delay, std::move(fade));
  return Engine::RoutineScheduler::RunCoroutine(std::move(fade), Engine::Segment::Update);
}

Engine::Routine FlickerSteps(Engine::Ref<Engine::Renderer> renderer, Engine::Color initialColor,
                             Engine::Color flickerColor, float flickerSpeed, float flickerDuration) {
  // The checks read the material drawn with, so a renderer that is left alone keeps sharing its material.
  if (!renderer || !renderer->drawMaterial().HasProperty(kColorProperty) || initialColor == flickerColor) co_return;
  // The duration counts from the routine's first step, not from the call that created it.
  const float stop = Engine::Time::time() + flickerDuration;
  // The clock is checked once per pair of colours, so a pair that has begun is finished. With a
  // speed of 0.5 and a duration of 1.25, pairs start at about 0 and 1 s, and the flicker ends at
  // about 2 s.
  while (Engine::Time::time() < stop) {
    renderer->material()->SetColor(kColorProperty, flickerColor);
    // A wait that ends without yielding resumes this routine next frame, so a speed of 0 cannot spin.
    co_yield Zelvane::Routine::WaitFor(flickerSpeed);
    renderer->material()->SetColor(kColorProperty, initialColor);
    co_yield Zelvane::Routine::WaitFor(flickerSpeed);
  }
  // Also runs when the duration is 0 or less and the loop never starts, so the renderer still ends
  // on initialColor.
  renderer->material()->SetColor(kColorProperty, initialColor);
}

// The registered timers and whether the per-frame hook that advances them is in place.
struct TimerRegistry {
  // Kept in registration order, which is also the order AdvanceTimers calls them in.
  std::vector<std::shared_ptr<C::Timer>> timers;
  bool hookInstalled = false;
  bool resetHandlerInstalled = false;
};

// The registry is built on first use, so it does not depend on the initialisation order of other
// statics.
TimerRegistry& Timers() {
  static TimerRegistry registry;
  return registry;
}

}  // namespace

// ---- Time scales --------------------------------------------------------------------------------------------

float C::GetTimeScale(ETimeScale kind) {
  switch (kind) {
    case ETimeScale::Default:
      return timeScale;
    case ETimeScale::GameCinematic:
      return timeScaleCinematic;
    default:
      return 1.0F;
  }
}

float C::AdjustDeltaTime(float deltaTime, ETimeScale kind) { return GetTimeScale(kind) * deltaTime; }

float C::AdjustDuration(float duration, ETimeScale kind) {
  const float scale = GetTimeScale(kind);
  // A scale of 2 turns 10 s into 5 s, and 0.5 turns it into 20 s. The test on the scale keeps 0
  // out of the division.
  return scale > 0.0F ? duration * (1.0F / scale) : 0.0F;
}

float C::FramesToDuration(int frames) { return static_cast<float>(frames) / static_cast<float>(ReferenceFPS); }

// ---- Delays -------------------------------------------------------------------------------------------------

Engine::Routine C::ExecuteDelay(float delay, ETimeScale kind) {
  float elapsed = 0.0F;
  while (elapsed < delay) {
    co_yield nullptr;
    // Added after the yield, so the frame in which the routine starts is not counted. The scale is
    // read anew each frame, so a change takes effect mid-delay and a scale of 0 holds the delay
    // open.
    elapsed += AdjustDeltaTime(Engine::Time::deltaTime(), kind);
  }
}

Engine::Coroutine C::Delay(Engine::MonoBehaviour* component, float delay, std::function<void()> action) {
  if (component == nullptr) throw System::ArgumentNullException("component");
  return Engine::StartCoroutine(component, WaitScaledThenCall(delay, std::move(action)));
}

Engine::Coroutine C::DelayRealtime(Engine::MonoBehaviour* component, float delay, std::function<void()> action) {
  if (component == nullptr) throw System::ArgumentNullException("component");
  return Engine::StartCoroutine(component, WaitRealtimeThenCall(delay, std::move(action)));
}

// ---- Fades --------------------------------------------------------------------------------------------------

Engine::CoroutineHandle C::FadeOut(Engine::UI::CanvasGroup* canvasGroup, float endValue, float speed, float delay) {
  // The fade is built before anything is scheduled, so a bad argument throws here even when a
  // delay is given.
  return StartFade(IEFadeOutImpl(canvasGroup, endValue, speed), delay);
}

Engine::CoroutineHandle C::FadeIn(Engine::UI::CanvasGroup* canvasGroup, float endValue, float speed, float delay) {
  return StartFade(FadeInImpl(canvasGroup, endValue, speed), delay);
}

Engine::Routine C::IEFadeOutImpl(Engine::UI::CanvasGroup* canvasGroup, float endValue, float speed) {
  return MakeFade(canvasGroup, endValue, speed, false);
}

Engine::Routine C::FadeInImpl(Engine::UI::CanvasGroup* canvasGroup, float endValue, float speed) {
  return MakeFade(canvasGroup, endValue, speed, true);
}

// ---- Flicker ------------------------------------------------------------------------------------------------

Engine::Routine C::Flicker(Engine::Renderer* renderer, Engine::Color initialColor, Engine::Color flickerColor,
                           float flickerSpeed, float flickerDuration) {
  return FlickerSteps(Engine::Ref<Engine::Renderer>(renderer), initialColor, flickerColor, flickerSpeed,
                      flickerDuration);
}

// ---- Timers -------------------------------------------------------------------------------------------------

C::Timer::Timer(float duration, std::function<void()> onComplete, UpdateCallback onUpdate, bool isLooped,
                bool useRealTime, Engine::MonoBehaviour* owner)
    : duration_(duration),
      onComplete_(std::move(onComplete)),
      onUpdate_(std::move(onUpdate)),
      looped_(isLooped),
      realTime_(useRealTime),
      hasOwner_(owner != nullptr),
      owner_(owner),
      registeredFrame_(Engine::Time::frameCount()) {}

// hasOwner_ records whether an owner was ever given. Without it, a timer registered with no owner
// would look like one whose owner was destroyed.
bool C::Timer::isDone() const noexcept { return completed_ || cancelled_ || (hasOwner_ && !owner_); }

void C::Timer::Advance(float frameTime) {
  elapsed_ += frameTime;
  // The time passed on is not capped, so the last update before completion can exceed the
  // duration.
  if (onUpdate_) Engine::FrameLoop::Guard([&] { onUpdate_(elapsed_); });
  // Checks isDone again because onUpdate may have cancelled the timer or destroyed its owner;
  // onComplete must not run then.
  if (isDone() || elapsed_ < duration_) return;
  if (onComplete_) Engine::FrameLoop::Guard([&] { onComplete_(); });
  if (looped_) {
    // The overshoot is dropped: with a duration of 1 and frames of 0.4 s, the loop completes at
    // 1.2 and restarts from 0. A long frame therefore gives at most one completion.
    elapsed_ = 0.0F;
  } else {
    // Set after the callback, so isCompleted() is still false inside onComplete.
    completed_ = true;
  }
}

std::shared_ptr<C::Timer> C::Timer::Register(float duration, std::function<void()> onComplete,
                                             UpdateCallback onUpdate, bool isLooped, bool useRealTime,
                                             Engine::MonoBehaviour* autoDestroyOwner) {
  TimerRegistry& registry = Timers();
  if (!registry.resetHandlerInstalled) {
    // This flag is never cleared, so the handler is added once, while the hook flag is cleared on
    // each reset and the next Register installs the hook again.
    registry.resetHandlerInstalled = true;
    // An engine reset removes every hook; the timers of the old world go with it.
    Engine::FrameLoop::AddResetHandler([] {
      Timers().timers.clear();
      Timers().hookInstalled = false;
    });
  }
  if (!registry.hookInstalled) {
    registry.hookInstalled = true;
    Engine::FrameLoop::AddHook(Engine::FramePhase::RoutinesResume, [] { C::AdvanceTimers(); });
  }
  auto timer = std::make_shared<Timer>(duration, std::move(onComplete), std::move(onUpdate), isLooped, useRealTime,
                                       autoDestroyOwner);
  // The registry shares ownership, so a timer keeps running even if the caller drops the returned
  // pointer.
  registry.timers.push_back(timer);
  return timer;
}

void C::Timer::CancelAllRegisteredTimers() {
  std::vector<std::shared_ptr<Timer>> timers;
  // Empties the registry before cancelling. An AdvanceTimers pass already under way holds its own
  // snapshot and skips these timers once they are marked cancelled.
  timers.swap(Timers().timers);
  for (const auto& timer : timers) timer->Cancel();
}

void C::AdvanceTimers() {
  // A snapshot: timers registered by a callback start next frame; cancelled or completed ones drop out after.
  const std::vector<std::shared_ptr<Timer>> snapshot = Timers().timers;
  const int frame = Engine::Time::frameCount();
  for (const auto& timer : snapshot) {
    // isDone is checked just before each advance, so a timer cancelled by an earlier callback in
    // this pass is skipped. Paused timers gain no time but stay registered.
    if (timer->isDone() || timer->isPaused() || timer->registeredFrame_ == frame) continue;
    timer->Advance(timer->usesRealTime() ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime());
  }
  // Works on the live list, not the snapshot, because callbacks may have registered timers or
  // emptied the registry meanwhile.
  auto& timers = Timers().timers;
  timers.erase(std::remove_if(timers.begin(), timers.end(), [](const auto& timer) { return timer->isDone(); }),
               timers.end());
}

std::shared_ptr<C::Timer> C::AttachTimer(Engine::MonoBehaviour* component, float duration,
                                         std::function<void()> onComplete, Timer::UpdateCallback onUpdate,
                                         bool isLooped, bool useRealTime) {
  // Register accepts null as "no owner", so the check has to be made here, or the timer would run
  // without being tied to a component.
  if (component == nullptr) throw System::ArgumentNullException("component");
  return Timer::Register(duration, std::move(onComplete), std::move(onUpdate), isLooped, useRealTime, component);
}

}  // namespace Zelvane
