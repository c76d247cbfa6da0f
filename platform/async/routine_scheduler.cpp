// The routine scheduler: object-free routines in frame segments, with tags, each segment on its own clock.
#include "platform/async/routine_scheduler.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/async/async_runtime.h"
#include "platform/async/internal/async_core.h"
#include "platform/async/internal/routine_stack.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/time.h"
#include "platform/system/exceptions.h"

namespace Engine {

namespace {

// Keeps every routine in one list shared by all segments, with a pass counter per segment.
// Starting a routine steps it once on the spot; afterwards the frame hooks call SchedulerRun per
// segment, which steps those whose wait is over. Stopping only marks a record, and the sweep after
// a pass erases it, so a routine may start or stop others, or itself, while the list is being
// walked.
constexpr int kSegmentCount = 5;

struct ScheduledRoutine {
  ScheduledRoutine(std::uint64_t i, Segment s, std::string t, Routine r)
      : id(i), segment(s), tag(std::move(t)), stack(std::move(r)) {}
  std::uint64_t id;
  Segment segment;
  std::string tag;
  Detail::RoutineStack stack;
  std::uint64_t passAtYield = 0;
  bool timed = false;
  bool realtime = false;
  double until = 0.0;
  bool stopped = false;
  bool stepping = false;
};

struct Scheduler {
  // Held by pointer so a record stays put when a routine starts another one and the vector grows
  // in mid-step.
  std::vector<std::unique_ptr<ScheduledRoutine>> routines;
  // Indexed by the Segment value, so kSegmentCount must cover every enumerator.
  std::uint64_t passes[kSegmentCount] = {};
  // Starts at 1 because id 0 is the null handle.
  std::uint64_t nextId = 1;
};

Scheduler& TheScheduler() {
  static Scheduler scheduler;
  return scheduler;
}

double SegmentClock(Segment segment) {
  switch (segment) {
    case Segment::RealtimeUpdate: return Time::unscaledTimeAsDouble();
    case Segment::FixedUpdate: return Time::fixedTime();
    default: return Time::timeAsDouble();
  }
}

void Step(ScheduledRoutine& r) {
  const std::optional<YieldInstruction> next = Detail::StepGuarded(r);
  if (!next) return;
  // Read after the step and compared in SchedulerRun: a routine that yields during pass 7 is
  // skipped while the counter is 7 and is due from pass 8.
  r.passAtYield = TheScheduler().passes[static_cast<int>(r.segment)];
  r.timed = false;
  if (const auto* w = next->As<WaitForSeconds>()) {
    r.timed = true;
    r.realtime = false;
    // The wait counts from this step, not from the previous deadline: a 0.5 s wait taken at 10.0
    // is due at 10.5, and if the pass comes at 10.52, the next such wait ends at 11.02.
    r.until = SegmentClock(r.segment) + w->seconds;
  } else if (const auto* w = next->As<WaitForSecondsRealtime>()) {
    r.timed = true;
    r.realtime = true;
    r.until = Time::unscaledTimeAsDouble() + w->seconds;
  }
}

}  // namespace

CoroutineHandle RoutineScheduler::RunCoroutine(Routine routine, Segment segment, const std::string& tag) {
  if (!routine.IsValid()) throw System::ArgumentNullException("routine");
  AsyncRuntime::EnsureInstalled();
  Scheduler& s = TheScheduler();
  std::uint64_t id = s.nextId++;
  s.routines.push_back(std::make_unique<ScheduledRoutine>(id, segment, tag, std::move(routine)));
  Step(*s.routines.back());
  // The handle is valid even if the first segment already ended the routine; IsRunning then
  // answers false.
  return CoroutineHandle(id);
}

CoroutineHandle RoutineScheduler::RunCoroutine(Routine routine, const std::string& tag) {
  return RunCoroutine(std::move(routine), Segment::Update, tag);
}

int RoutineScheduler::KillCoroutines(const CoroutineHandle& handle) {
  int killed = 0;
  for (auto& r : TheScheduler().routines) {
    if (!r->stopped && r->id == handle.Id()) {
      r->stopped = true;
      ++killed;
    }
  }
  return killed;
}

int RoutineScheduler::KillCoroutines(const std::string& tag) {
  int killed = 0;
  for (auto& r : TheScheduler().routines) {
    if (!r->stopped && r->tag == tag) {
      r->stopped = true;
      ++killed;
    }
  }
  return killed;
}

int RoutineScheduler::KillAllCoroutines() {
  int killed = 0;
  for (auto& r : TheScheduler().routines) {
    if (!r->stopped) {
      r->stopped = true;
      ++killed;
    }
  }
  return killed;
}

bool RoutineScheduler::IsRunning(const CoroutineHandle& handle) {
  for (auto& r : TheScheduler().routines) {
    if (r->id == handle.Id()) return !r->stopped;
  }
  return false;
}

int RoutineScheduler::CountRunning(const std::string& tag) {
  int count = 0;
  for (auto& r : TheScheduler().routines) count += (!r->stopped && r->tag == tag) ? 1 : 0;
  return count;
}

namespace Detail {

void SchedulerRun(Segment segment) {
  Scheduler& s = TheScheduler();
  std::uint64_t pass = ++s.passes[static_cast<int>(segment)];
  // Fixed before the loop, so routines appended by a step are left for a later pass.
  std::size_t count = s.routines.size();
  for (std::size_t i = 0; i < count; ++i) {
    ScheduledRoutine* r = s.routines[i].get();
    if (r->segment != segment || r->stopped || r->stepping || r->passAtYield >= pass) continue;
    if (r->timed) {
      double now = r->realtime ? Time::unscaledTimeAsDouble() : SegmentClock(segment);
      if (now < r->until) continue;
    }
    Step(*r);
  }
  auto& list = s.routines;
  // Covers all segments, but spares a record still inside its own step, whose stack is in use.
  list.erase(std::remove_if(list.begin(), list.end(), [](const auto& r) { return r->stopped && !r->stepping; }),
             list.end());
}

void SchedulerReset() {
  Scheduler& s = TheScheduler();
  s.routines.clear();
  // nextId is kept, so handles from before the reset cannot match new routines.
  for (auto& pass : s.passes) pass = 0;
}

}  // namespace Detail

}  // namespace Engine
