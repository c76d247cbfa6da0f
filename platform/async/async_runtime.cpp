// Installs the async facilities' frame hooks, and drops their state when the engine is reset.
#include "platform/async/async_runtime.h"

#include <vector>

#include "platform/async/internal/async_core.h"
#include "platform/engine/frame_loop.h"

namespace Engine {

namespace {

// Connects the routine, scheduler and task functions to the phases of the frame loop and remembers
// the hook tokens. EnsureInstalled adds the hooks once, along with a handler that clears the
// bookkeeping when the engine resets; Reset removes the hooks, clears the pending work and adds
// them again. Both paths share the one static record returned by Hooks.
struct Installed {
  bool installed = false;
  bool resetHandlerAdded = false;
  std::vector<FrameLoop::HookToken> tokens;
};

Installed& Hooks() {
  static Installed hooks;
  return hooks;
}

void ClearState() {
  Detail::CoroutinesReset();
  Detail::SchedulerReset();
  Detail::TasksReset();
}

void AddAll() {
  Installed& h = Hooks();
  // Keeps each token, since RemoveAll can only take out hooks whose token was stored.
  auto add = [&](FramePhase phase, std::function<void()> fn) { h.tokens.push_back(FrameLoop::AddHook(phase, std::move(fn))); };
  add(FramePhase::FixedStepBegin, [] { Detail::CoroutinesFixedStepBegin(); });
  add(FramePhase::AfterPhysics, [] { Detail::CoroutinesAfterPhysics(); });
  add(FramePhase::AfterPhysics, [] { Detail::SchedulerRun(Segment::FixedUpdate); });
  add(FramePhase::RoutinesResume, [] { Detail::CoroutinesResume(); });
  add(FramePhase::SchedulerUpdate, [] { Detail::SchedulerRun(Segment::Update); });
  add(FramePhase::SchedulerUpdate, [] { Detail::SchedulerRun(Segment::RealtimeUpdate); });
  add(FramePhase::AsyncPoll, [] { Detail::TasksPoll(); });
  add(FramePhase::LateHooks, [] { Detail::SchedulerRun(Segment::LateUpdate); });
  add(FramePhase::EndOfFrame, [] { Detail::CoroutinesEndOfFrame(); });
  add(FramePhase::EndOfFrame, [] { Detail::SchedulerRun(Segment::EndOfFrame); });
  h.installed = true;
}

void RemoveAll() {
  Installed& h = Hooks();
  for (auto token : h.tokens) FrameLoop::RemoveHook(token);
  h.tokens.clear();
  h.installed = false;
}

}  // namespace

void AsyncRuntime::EnsureInstalled() {
  Installed& h = Hooks();
  // Tracked apart from `installed`, which an engine reset turns off; the handler is thus added
  // once however often the hooks are reinstalled.
  if (!h.resetHandlerAdded) {
    // An engine reset drops every hook: what we hold then belongs to the old world.
    FrameLoop::AddResetHandler([] {
      Hooks().tokens.clear();
      Hooks().installed = false;
      ClearState();
    });
    h.resetHandlerAdded = true;
  }
  if (!h.installed) AddAll();
}

void AsyncRuntime::Reset() {
  // Must come before AddAll, or the old hooks would stay and each phase would run its work twice.
  RemoveAll();
  ClearState();
  AddAll();
}

}  // namespace Engine
