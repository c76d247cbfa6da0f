// Engine routines and timed calls owned by components, resumed from the frame's phase hooks.
#include "platform/async/coroutines.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/async/async_runtime.h"
#include "platform/async/internal/async_core.h"
#include "platform/async/internal/routine_stack.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"
#include "platform/system/exceptions.h"

namespace Engine {

namespace {

// Keeps two lists, routines and timed calls, and advances them from the frame's phase hooks.
// StartCoroutine runs a routine's first segment inside the call; after each segment Arm records
// what it waits for, and a later ResumePass steps it once its test passes. Stopping or cancelling
// only sets a flag, and the entries are erased at the end of a pass, so code running inside a
// routine or call can stop others without disturbing the loop. Ids and pass counters in the shared
// Runner tell handles and waits apart.
enum class WaitKind { NextFrame, Scaled, Realtime, FixedStep, EndOfFrame, Other };

struct EngineRoutine {
  EngineRoutine(std::uint64_t i, MonoBehaviour* o, Routine r) : id(i), owner(o), stack(std::move(r)) {}
  std::uint64_t id;
  Ref<MonoBehaviour> owner;
  Detail::RoutineStack stack;
  WaitKind wait = WaitKind::NextFrame;
  int yieldFrame = 0;
  double until = 0.0;
  std::uint64_t passAtYield = 0;  // fixed-step or end-of-frame pass count at the yield
  std::uint64_t other = 0;        // awaited routine id
  bool stopped = false;
  bool stepping = false;
};

// One delayed or repeating call. `due` is in scaled time, and `lastFrame` limits the call to one
// run per frame.
struct TimedCall {
  Ref<MonoBehaviour> owner;
  std::function<void()> fn;
  double due;
  float rate;  // <= 0: one-shot
  int lastFrame;
  bool cancelled = false;
};

struct Runner {
  std::vector<std::unique_ptr<EngineRoutine>> routines;
  std::vector<std::unique_ptr<TimedCall>> calls;
  std::uint64_t nextId = 1;
  std::uint64_t fixedSteps = 0;
  std::uint64_t endOfFramePasses = 0;
};

Runner& TheRunner() {
  static Runner runner;
  return runner;
}

// An inactive object counts as not live, so deactivating the owner's object ends its routines at
// the next pass; reactivating it does not bring them back.
bool OwnerLive(const Ref<MonoBehaviour>& owner) {
  MonoBehaviour* behaviour = owner.Get();
  return behaviour != nullptr && behaviour->gameObject() != nullptr && behaviour->gameObject()->activeInHierarchy();
}

// A stopped routine counts as absent even before Sweep erases it, so whoever waits on it can go
// on.
EngineRoutine* Find(std::uint64_t id) {
  for (auto& r : TheRunner().routines) {
    if (r->id == id && !r->stopped) return r.get();
  }
  return nullptr;
}

// Records what the routine waits on after a step.
void Arm(EngineRoutine& r, const YieldInstruction& next) {
  Runner& runner = TheRunner();
  r.yieldFrame = Time::frameCount();
  // The default for a yield that matches none of the kinds below: resume on the next frame.
  r.wait = WaitKind::NextFrame;
  if (const auto* w = next.As<WaitForSeconds>()) {
    r.wait = WaitKind::Scaled;
    r.until = Time::timeAsDouble() + w->seconds;
  } else if (const auto* w = next.As<WaitForSecondsRealtime>()) {
    r.wait = WaitKind::Realtime;
    r.until = Time::unscaledTimeAsDouble() + w->seconds;
  } else if (next.As<WaitForFixedUpdate>()) {
    r.wait = WaitKind::FixedStep;
    // Remembers the current count; the routine resumes only when a pass sees a higher one.
    r.passAtYield = runner.fixedSteps;
  } else if (next.As<WaitForEndOfFrame>()) {
    r.wait = WaitKind::EndOfFrame;
    r.passAtYield = runner.endOfFramePasses;
  } else if (const auto* other = next.As<Coroutine>()) {
    r.wait = WaitKind::Other;
    r.other = other->Id();
  }
}

// Runs one segment; a routine that ends or fails is marked stopped (failures logged).
void StepRoutine(EngineRoutine& r) {
  const std::optional<YieldInstruction> next = Detail::StepGuarded(r);
  if (!next) return;
  Arm(r, *next);
}

// A routine that is stopped while its own segment runs stays in the list until that segment has
// returned, because erasing it would destroy the stack in use.
void Sweep() {
  auto& list = TheRunner().routines;
  list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return r->stopped && !r->stepping; }),
             list.end());
}

bool Due(const EngineRoutine& r) {
  int frame = Time::frameCount();
  // No wait handled here ends in the frame it began: a zero-second wait made in frame 10 resumes
  // in frame 11 at the earliest.
  if (frame <= r.yieldFrame) return false;
  switch (r.wait) {
    case WaitKind::NextFrame: return true;
    case WaitKind::Scaled: return Time::timeAsDouble() >= r.until;
    case WaitKind::Realtime: return Time::unscaledTimeAsDouble() >= r.until;
    // Covers an awaited routine that ended, was stopped or has been erased.
    case WaitKind::Other: return Find(r.other) == nullptr;
    // These two are resumed by their own hooks, which compare pass counters and not time.
    case WaitKind::FixedStep:
    case WaitKind::EndOfFrame: return false;
  }
  return false;
}

// Resumes the routines (present when the pass began) that pass the test.
template <class Test>
void ResumePass(Test&& due) {
  auto& list = TheRunner().routines;
  // Routines started during the pass are appended past this count; they have already run their
  // first segment and wait for a later pass.
  std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    // The pointer stays good if a step starts more routines and the vector reallocates, since each
    // routine sits in its own allocation.
    EngineRoutine* r = list[i].get();
    if (r->stopped || r->stepping) continue;
    // Checked before the test, so a routine with a dead or inactive owner is stopped by whichever
    // pass comes first, even if it was not due.
    if (!OwnerLive(r->owner)) {
      r->stopped = true;
      continue;
    }
    if (due(*r)) StepRoutine(*r);
  }
  Sweep();
}

void RunTimedCalls() {
  auto& calls = TheRunner().calls;
  std::size_t count = calls.size();
  int frame = Time::frameCount();
  double now = Time::timeAsDouble();
  for (std::size_t i = 0; i < count; ++i) {
    TimedCall* call = calls[i].get();
    if (call->cancelled) continue;
    // Only the owner's existence matters here: unlike routines, timed calls go on while its object
    // is inactive.
    if (!call->owner) {
      call->cancelled = true;
      continue;
    }
    if (frame <= call->lastFrame || now < call->due) continue;
    call->lastFrame = frame;
    if (call->rate > 0.0f) {
      // Advances from the due time and not from now, so the rhythm does not drift: due 1.0 with
      // rate 0.5, run at 1.2, is next due at 1.5. After a long frame the missed runs catch up at
      // one per frame.
      call->due += call->rate;
    } else {
      call->cancelled = true;
    }
    std::function<void()> fn = call->fn;  // the call may cancel itself
    FrameLoop::Guard(fn);
  }
  calls.erase(std::remove_if(calls.begin(), calls.end(), [](const auto& c) { return c->cancelled; }), calls.end());
}

void AddTimedCall(MonoBehaviour* owner, std::function<void()> fn, float delay, float rate) {
  if (owner == nullptr) throw System::ArgumentNullException("owner");
  if (!fn) throw System::ArgumentNullException("fn");
  AsyncRuntime::EnsureInstalled();
  auto call = std::make_unique<TimedCall>();
  call->owner = owner;
  call->fn = std::move(fn);
  // A negative delay counts as zero, and lastFrame below still puts the first run in a later
  // frame.
  call->due = Time::timeAsDouble() + std::max(0.0f, delay);
  call->rate = rate;
  call->lastFrame = Time::frameCount();
  TheRunner().calls.push_back(std::move(call));
}

}  // namespace

Coroutine StartCoroutine(MonoBehaviour* owner, Routine routine) {
  if (owner == nullptr) throw System::ArgumentNullException("owner");
  if (!routine.IsValid()) throw System::ArgumentNullException("routine");
  AsyncRuntime::EnsureInstalled();
  if (!Object::IsAlive(owner) || owner->gameObject() == nullptr || !owner->gameObject()->activeInHierarchy()) {
    Debug::LogError("Coroutine couldn't be started because the game object '" +
                    (owner->gameObject() ? owner->gameObject()->name() : std::string()) + "' is inactive or destroyed.");
    return {};
  }
  Runner& runner = TheRunner();
  std::uint64_t id = runner.nextId++;
  // Added to the list before its first step, so the routine can already be found and stopped from
  // inside that step.
  runner.routines.push_back(std::make_unique<EngineRoutine>(id, owner, std::move(routine)));
  EngineRoutine* r = runner.routines.back().get();
  StepRoutine(*r);
  // The routine may have ended in its first segment: the handle is still valid and reads as not running.
  return Coroutine(id);
}

// The owner must match as well as the id; a handle used with another component stops nothing. The
// entry stays in the list until the next Sweep.
void StopCoroutine(MonoBehaviour* owner, const Coroutine& handle) {
  if (owner == nullptr) throw System::ArgumentNullException("owner");
  for (auto& r : TheRunner().routines) {
    if (r->id == handle.Id() && r->owner == Ref<MonoBehaviour>(owner)) r->stopped = true;
  }
}

// Compares the routine at the bottom of the stack, so passing a nested routine does not stop the
// one that runs it.
void StopCoroutine(MonoBehaviour* owner, const Routine& routine) {
  if (owner == nullptr) throw System::ArgumentNullException("owner");
  for (auto& r : TheRunner().routines) {
    if (r->stack.Root() == routine && r->owner == Ref<MonoBehaviour>(owner)) r->stopped = true;
  }
}

void StopAllCoroutines(MonoBehaviour* owner) {
  if (owner == nullptr) throw System::ArgumentNullException("owner");
  for (auto& r : TheRunner().routines) {
    if (r->owner == Ref<MonoBehaviour>(owner)) r->stopped = true;
  }
}

// False as soon as the owner's object is inactive, even if no pass has marked the routine stopped
// yet.
bool IsCoroutineRunning(const Coroutine& handle) {
  EngineRoutine* r = Find(handle.Id());
  return r != nullptr && !r->stack.Finished() && OwnerLive(r->owner);
}

void Invoke(MonoBehaviour* owner, std::function<void()> fn, float delay) {
  AddTimedCall(owner, std::move(fn), delay, 0.0f);
}

void InvokeRepeating(MonoBehaviour* owner, std::function<void()> fn, float delay, float rate) {
  // Written as a negated comparison so that NaN is refused too. Zero must not get through, because
  // AddTimedCall takes it as a one-shot.
  if (!(rate > 0.0f)) throw System::ArgumentOutOfRangeException("rate", "The repeat rate must be positive.");
  AddTimedCall(owner, std::move(fn), delay, rate);
}

void CancelInvoke(MonoBehaviour* owner) {
  if (owner == nullptr) throw System::ArgumentNullException("owner");
  for (auto& call : TheRunner().calls) {
    if (call->owner == Ref<MonoBehaviour>(owner)) call->cancelled = true;
  }
}

bool IsInvoking(MonoBehaviour* owner) {
  for (auto& call : TheRunner().calls) {
    // Tests the owner itself too, so a call left over from a destroyed component is not reported.
    if (!call->cancelled && call->owner && call->owner == Ref<MonoBehaviour>(owner)) return true;
  }
  return false;
}

namespace Detail {

void CoroutinesFixedStepBegin() { ++TheRunner().fixedSteps; }

void CoroutinesAfterPhysics() {
  std::uint64_t step = TheRunner().fixedSteps;
  // A routine that yields during step 5 stores 5 and is passed over until step 6, even if it
  // yielded before this hook ran.
  ResumePass([step](const EngineRoutine& r) { return r.wait == WaitKind::FixedStep && r.passAtYield < step; });
}

void CoroutinesResume() {
  ResumePass([](const EngineRoutine& r) { return Due(r); });
  // Timed calls run after the routines, so a call added by a routine in this pass is seen here but
  // held back by its lastFrame.
  RunTimedCalls();
}

void CoroutinesEndOfFrame() {
  // Counted up before the pass: a routine that yielded earlier in the frame stored the old count
  // and resumes now, while one that yields during this pass stores the new count and waits for the
  // next frame.
  std::uint64_t pass = ++TheRunner().endOfFramePasses;
  ResumePass([pass](const EngineRoutine& r) { return r.wait == WaitKind::EndOfFrame && r.passAtYield < pass; });
}

// nextId is left alone, so a handle kept from before the reset cannot match a new routine.
void CoroutinesReset() {
  Runner& runner = TheRunner();
  runner.routines.clear();
  runner.calls.clear();
  runner.fixedSteps = 0;
  runner.endOfFramePasses = 0;
}

}  // namespace Detail

}  // namespace Engine
