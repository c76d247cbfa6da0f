// The core both routine runners share: a stack of routines where a yielded nested routine runs on top of the one
// that yielded it. Step returns what the stack waits on next, with nested routines already taken care of.
#pragma once

#include <optional>
#include <vector>

#include "platform/async/routine.h"
#include "platform/engine/frame_loop.h"

namespace Engine::Detail {

class RoutineStack {
public:
  explicit RoutineStack(Routine root) : root_(root) { stack_.push_back(std::move(root)); }

  // Steps the routine on top. A yielded nested routine is pushed and its first segment runs at once. When a
  // nested routine ends, the one below resumes in the same step, except when the nested one ended without ever
  // yielding: then the step ends with a next-frame wait, so a loop over routines that end at once still
  // advances one frame per pass instead of spinning inside one frame. nullopt: the root has ended.
  // Exceptions from a routine propagate; the stack is then finished.
  std::optional<YieldInstruction> Step() {
    bool pushedThisStep = false;
    while (!stack_.empty()) {
      Routine top = stack_.back();
      bool more;
      try {
        more = top.MoveNext();
      } catch (...) {
        stack_.clear();
        throw;
      }
      if (!more) {
        stack_.pop_back();
        if (stack_.empty()) return std::nullopt;
        if (pushedThisStep) return YieldInstruction{};
        continue;
      }
      const YieldInstruction& current = top.Current();
      if (const Routine* nested = current.As<Routine>()) {
        if (nested->IsDone()) return YieldInstruction{};
        stack_.push_back(*nested);
        pushedThisStep = true;
        continue;
      }
      return current;
    }
    return std::nullopt;
  }

  bool Finished() const noexcept { return stack_.empty(); }
  const Routine& Root() const noexcept { return root_; }

private:
  Routine root_;
  std::vector<Routine> stack_;
};

// Runs one segment of a runner's routine (a record with `stack`, `stepping` and `stopped`) under the engine's
// guard: a failure is logged and ends that routine only. nullopt, with the routine marked stopped, when it ended,
// failed or was stopped during its own segment.
template <class RunningRoutine>
std::optional<YieldInstruction> StepGuarded(RunningRoutine& r) {
  r.stepping = true;
  std::optional<YieldInstruction> next;
  const bool ok = FrameLoop::Guard([&] { next = r.stack.Step(); });
  r.stepping = false;
  if (!ok || !next || r.stopped) {
    r.stopped = true;
    return std::nullopt;
  }
  return next;
}

}  // namespace Engine::Detail
