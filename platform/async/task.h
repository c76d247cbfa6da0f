// Task<T>: a value-returning asynchronous operation, written as a C++20 coroutine (co_await / co_return) or
// completed by a CompletionSource. Shared by the async task library and the runtime tasks.
//
//   Engine::Task<int> CountPlayers(Engine::CancellationToken token) {
//     co_await Engine::Async::WaitUntil([] { return Backend::Ready(); }, token);  // polled once per frame
//     int n = co_await Engine::RuntimeTasks::Run([] { return CountOnWorker(); });  // back on the main thread
//     co_return n;
//   }
//   CountPlayers(token).Forget();   // fire and forget: a failure becomes an error line
//
// A task coroutine starts at once and runs synchronously up to its first suspension. A suspended coroutine
// resumes in the context it suspended in: on the main thread through the main queue (drained at the AsyncPoll
// phase, never inline inside the completing call), on a worker through the pool. An OperationCanceledException
// ends a task as cancelled; any other exception as faulted. Awaiting a faulted task rethrows its exception;
// awaiting a cancelled one raises OperationCanceledException.
#pragma once

#include <atomic>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

enum class TaskStatus { Pending, Succeeded, Faulted, Canceled };

namespace Detail {

enum class ResumeContext { Main, Pool };
// Main on the main thread, Pool elsewhere.
ResumeContext CurrentContext() noexcept;
// Queues work on the main queue (any thread) or the worker pool.
void Post(ResumeContext context, std::function<void()> work);
// As Post, but on the main thread the work waits for the next frame's drain (a yield must not spin one frame).
void PostNextRound(ResumeContext context, std::function<void()> work);
[[noreturn]] void ThrowTaskNotCompleted();
[[noreturn]] void ThrowCanceled();
bool IsCancellation(const std::exception_ptr& error) noexcept;
// Inside a handler: whether the exception being handled is an OperationCanceledException.
bool IsCurrentCancellation() noexcept;
// Logs an unobserved failure of a forgotten task.
void ReportForgottenFailure(const std::exception_ptr& error) noexcept;

class TaskStateBase {
public:
  TaskStatus Status() const noexcept { return status_.load(std::memory_order_acquire); }
  bool IsCompleted() const noexcept { return Status() != TaskStatus::Pending; }
  std::exception_ptr Exception() const {
    std::lock_guard lock(mutex_);
    return error_;
  }

  // Runs fn once the task completes: inside this call when it already has, else on the completing thread.
  void OnCompleted(std::function<void()> fn) {
    {
      std::lock_guard lock(mutex_);
      if (!IsCompleted()) {
        continuations_.push_back(std::move(fn));
        return;
      }
    }
    fn();
  }

  // An OperationCanceledException completes as cancelled. False when already completed.
  bool TrySetException(std::exception_ptr error) {
    return Complete(IsCancellation(error) ? TaskStatus::Canceled : TaskStatus::Faulted, std::move(error));
  }
  bool TrySetCanceled();
  bool CancelWith(std::exception_ptr error) { return Complete(TaskStatus::Canceled, std::move(error)); }

  // Throws the failure or cancellation; nothing when succeeded. Raises InvalidOperationException while pending.
  void ThrowIfNotSucceeded() const {
    switch (Status()) {
      case TaskStatus::Pending: ThrowTaskNotCompleted();
      case TaskStatus::Succeeded: return;
      case TaskStatus::Faulted: std::rethrow_exception(Exception());
      case TaskStatus::Canceled: ThrowCanceled();
    }
  }

protected:
  // Called under the lock by subclasses before publishing a result.
  template <class SetValue> bool CompleteWith(TaskStatus status, std::exception_ptr error, SetValue&& set) {
    std::vector<std::function<void()>> toRun;
    {
      std::lock_guard lock(mutex_);
      if (IsCompleted()) return false;
      set();
      error_ = std::move(error);
      status_.store(status, std::memory_order_release);
      toRun.swap(continuations_);
    }
    for (auto& fn : toRun) fn();
    return true;
  }
  bool Complete(TaskStatus status, std::exception_ptr error) {
    return CompleteWith(status, std::move(error), [] {});
  }

  mutable std::mutex mutex_;

private:
  std::atomic<TaskStatus> status_{TaskStatus::Pending};
  std::exception_ptr error_;
  std::vector<std::function<void()>> continuations_;
};

template <class T>
class TaskState : public TaskStateBase {
public:
  bool TrySetResult(T value) {
    return CompleteWith(TaskStatus::Succeeded, nullptr, [&] { value_.emplace(std::move(value)); });
  }
  const T& Value() const { return *value_; }

private:
  std::optional<T> value_;
};

template <>
class TaskState<void> : public TaskStateBase {
public:
  bool TrySetResult() { return Complete(TaskStatus::Succeeded, nullptr); }
};

template <class T> struct TaskPromise;

}  // namespace Detail

template <class T = void>
class Task {
public:
  using promise_type = Detail::TaskPromise<T>;
  using State = Detail::TaskState<T>;

  Task() = default;
  explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}

  bool IsValid() const noexcept { return state_ != nullptr; }
  // A task without state (default-constructed) answers Succeeded.
  TaskStatus Status() const noexcept { return state_ ? state_->Status() : TaskStatus::Succeeded; }
  bool IsCompleted() const noexcept { return Status() != TaskStatus::Pending; }
  bool IsCompletedSuccessfully() const noexcept { return Status() == TaskStatus::Succeeded; }
  bool IsFaulted() const noexcept { return Status() == TaskStatus::Faulted; }
  bool IsCanceled() const noexcept { return Status() == TaskStatus::Canceled; }
  std::exception_ptr Exception() const { return state_ ? state_->Exception() : nullptr; }

  // The result of a completed task; raises its failure, OperationCanceledException when cancelled, or
  // InvalidOperationException while pending.
  decltype(auto) Result() const {
    if (state_) state_->ThrowIfNotSucceeded();
    if constexpr (!std::is_void_v<T>) return state_->Value();
  }

  // Lets the task run on its own; a failure (not a cancellation) is logged as an exception line on the main
  // thread, never thrown to the caller.
  void Forget() const {
    if (!state_) return;
    std::weak_ptr<State> weak = state_;
    state_->OnCompleted([weak] {
      auto state = weak.lock();
      if (state && state->Status() == TaskStatus::Faulted) Detail::ReportForgottenFailure(state->Exception());
    });
  }

  // Runs fn(task) on the main thread (through the main queue) once the task completes.
  void ContinueOnMainThread(std::function<void(const Task&)> fn) const {
    Task self = *this;
    auto run = [self, fn = std::move(fn)] { Detail::Post(Detail::ResumeContext::Main, [self, fn] { fn(self); }); };
    if (state_) state_->OnCompleted(std::move(run)); else run();
  }

  static Task FromException(std::exception_ptr error) {
    auto state = std::make_shared<State>();
    state->TrySetException(std::move(error));
    return Task(state);
  }
  static Task FromCanceled() {
    auto state = std::make_shared<State>();
    state->TrySetCanceled();
    return Task(state);
  }

  auto operator co_await() const noexcept {
    struct Awaiter {
      std::shared_ptr<State> state;
      bool await_ready() const noexcept { return !state || state->IsCompleted(); }
      void await_suspend(std::coroutine_handle<> handle) const {
        Detail::ResumeContext context = Detail::CurrentContext();
        state->OnCompleted([handle, context] { Detail::Post(context, [handle] { handle.resume(); }); });
      }
      decltype(auto) await_resume() const {
        if constexpr (std::is_void_v<T>) {
          if (state) state->ThrowIfNotSucceeded();
        } else {
          state->ThrowIfNotSucceeded();
          return T(state->Value());
        }
      }
    };
    return Awaiter{state_};
  }

  const std::shared_ptr<State>& SharedState() const noexcept { return state_; }

private:
  std::shared_ptr<State> state_;
};

template <class T>
Task<T> FromResult(T value) {
  auto state = std::make_shared<Detail::TaskState<T>>();
  state->TrySetResult(std::move(value));
  return Task<T>(state);
}
inline Task<void> CompletedTask() {
  auto state = std::make_shared<Detail::TaskState<void>>();
  state->TrySetResult();
  return Task<void>(state);
}

// Completes a task from outside a coroutine (callbacks, other threads).
template <class T = void>
class CompletionSource {
public:
  CompletionSource() : state_(std::make_shared<Detail::TaskState<T>>()) {}
  Task<T> GetTask() const { return Task<T>(state_); }
  Task<T> task() const { return GetTask(); }

  template <class... V> bool TrySetResult(V&&... value) { return state_->TrySetResult(std::forward<V>(value)...); }
  bool TrySetException(std::exception_ptr error) { return state_->TrySetException(std::move(error)); }
  template <class E> bool TrySetException(const E& error) { return TrySetException(std::make_exception_ptr(error)); }
  bool TrySetCanceled() { return state_->TrySetCanceled(); }

private:
  std::shared_ptr<Detail::TaskState<T>> state_;
};

namespace Detail {

template <class T>
struct TaskPromiseBase {
  std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
  Task<T> get_return_object() { return Task<T>(state); }
  std::suspend_never initial_suspend() noexcept { return {}; }
  std::suspend_never final_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept {
    std::exception_ptr error = std::current_exception();
    if (IsCurrentCancellation()) {
      state->CancelWith(std::move(error));
    } else {
      state->TrySetException(std::move(error));
    }
  }
};

template <class T>
struct TaskPromise : TaskPromiseBase<T> {
  template <class V> void return_value(V&& value) { this->state->TrySetResult(T(std::forward<V>(value))); }
};

template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
  void return_void() { state->TrySetResult(); }
};

}  // namespace Detail

}  // namespace Engine
