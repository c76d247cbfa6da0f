// Runtime tasks: work on the worker pool, real-time delays and polling loops on the pool. Awaiting code resumes
// in the context it awaited from, so results of pool work come back to the main thread for main-thread callers.
//
//   Engine::Task<void> WaitForChoice(std::atomic<int>& choice, Engine::CancellationToken token) {
//     co_await Engine::RuntimeTasks::SwitchToThreadPool();   // now on a worker
//     while (choice.load() < 0) {
//       token.ThrowIfCancellationRequested();
//       co_await Engine::RuntimeTasks::Yield();            // back to the pool between checks
//     }
//   }
// Flags shared with workers must be atomic.
#pragma once

#include <functional>
#include <type_traits>

#include "platform/async/cancellation.h"
#include "platform/async/task.h"

namespace Engine {

class RuntimeTasks {
public:
  // Runs fn on the worker pool; its result or exception completes the task.
  template <class Fn>
  static auto Run(Fn fn) -> Task<std::invoke_result_t<Fn>> {
    using R = std::invoke_result_t<Fn>;
    auto state = std::make_shared<Detail::TaskState<R>>();
    Detail::Post(Detail::ResumeContext::Pool, [state, fn = std::move(fn)]() mutable {
      try {
        if constexpr (std::is_void_v<R>) {
          fn();
          state->TrySetResult();
        } else {
          state->TrySetResult(fn());
        }
      } catch (...) {
        state->TrySetException(std::current_exception());
      }
    });
    return Task<R>(state);
  }

  // Completes after `milliseconds` of real time (checked once per frame on the main thread against the real-time
  // clock; <= 0 completes at once). A cancelled token ends it as cancelled.
  static Task<void> Delay(int milliseconds, CancellationToken token = {});

  // Polls done() on the pool, yielding to the pool between checks, until it holds (succeeded) or the token is
  // cancelled (cancelled). done() runs on a worker: whatever it reads must be atomic.
  static Task<void> PollOnPool(std::function<bool()> done, CancellationToken token = {});

  struct ContextSwitch {
    Detail::ResumeContext target;
    bool always;  // re-queue even when already in the target context
    bool await_ready() const noexcept { return !always && Detail::CurrentContext() == target; }
    void await_suspend(std::coroutine_handle<> handle) const {
      if (always) Detail::PostNextRound(target, [handle] { handle.resume(); });
      else Detail::Post(target, [handle] { handle.resume(); });
    }
    void await_resume() const noexcept {}
  };
  // Continue on a worker / on the main thread (through the main queue).
  static ContextSwitch SwitchToThreadPool() { return {Detail::ResumeContext::Pool, false}; }
  static ContextSwitch SwitchToMainThread() { return {Detail::ResumeContext::Main, false}; }
  // Requeues the coroutine in its current context (on the main thread: the next frame's AsyncPoll).
  static ContextSwitch Yield() { return {Detail::CurrentContext(), true}; }
};

}  // namespace Engine
