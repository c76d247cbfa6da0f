// The async task library: main-thread waits polled once per frame at the AsyncPoll phase (after the per-frame
// updates), "when any", and the entry points game code awaits.
//
// Timing (all on the main thread; a satisfied wait resumes its awaiting code in the same poll):
//   WaitUntil(pred)      pred is checked at every AsyncPoll from the first one after the call (the same frame
//                        when called before that phase); never inside the call itself
//   NextFrame()          the AsyncPoll of the next frame
//   Delay(s[, unscaled]) the first AsyncPoll of a later frame where the clock advanced by >= s (scaled by default)
// A cancelled token ends a wait as cancelled at the next poll.
#pragma once

#include <cstddef>
#include <functional>

#include "platform/async/cancellation.h"
#include "platform/async/task.h"

namespace Engine {

class Async {
public:
  static Task<void> WaitUntil(std::function<bool()> predicate, CancellationToken token = {});
  static Task<void> WaitWhile(std::function<bool()> predicate, CancellationToken token = {});
  static Task<void> NextFrame(CancellationToken token = {});
  static Task<void> Yield() { return NextFrame(); }
  static Task<void> Delay(float seconds, bool ignoreTimeScale = false, CancellationToken token = {});
  static Task<void> DelayFrame(int frames, CancellationToken token = {});

  // Completes when the first of the tasks completes, taking its outcome: succeeded with its index (0 or 1),
  // faulted with its exception, or cancelled. The later task's outcome is ignored.
  template <class A, class B>
  static Task<std::size_t> WhenAny(const Task<A>& first, const Task<B>& second) {
    auto state = std::make_shared<Detail::TaskState<std::size_t>>();
    AdoptFirst(state, first.SharedState(), 0);
    AdoptFirst(state, second.SharedState(), 1);
    return Task<std::size_t>(state);
  }
  template <class A>
  static Task<std::size_t> WhenAny(const Task<A>& only) {
    auto state = std::make_shared<Detail::TaskState<std::size_t>>();
    AdoptFirst(state, only.SharedState(), 0);
    return Task<std::size_t>(state);
  }

private:
  template <class S>
  static void AdoptFirst(const std::shared_ptr<Detail::TaskState<std::size_t>>& result, const std::shared_ptr<S>& source,
                         std::size_t index) {
    if (!source) {
      result->TrySetResult(index);
      return;
    }
    std::weak_ptr<S> weakSource = source;
    source->OnCompleted([result, weakSource, index] {
      auto done = weakSource.lock();
      if (!done) return;
      switch (done->Status()) {
        case TaskStatus::Succeeded: result->TrySetResult(index); break;
        case TaskStatus::Faulted: result->TrySetException(done->Exception()); break;
        case TaskStatus::Canceled: result->TrySetCanceled(); break;
        case TaskStatus::Pending: break;
      }
    });
  }
};

}  // namespace Engine
