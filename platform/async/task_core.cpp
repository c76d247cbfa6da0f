// The task core: the main queue (drained at the AsyncPoll phase), the worker pool, and the per-frame polls
// of the async task library and the runtime delays.
#include <algorithm>
#include <chrono>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/async/async_runtime.h"
#include "platform/async/async_tasks.h"
#include "platform/async/internal/async_core.h"
#include "platform/async/runtime_tasks.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/time.h"
#include "platform/log/debug.h"
#include "platform/system/exceptions.h"

namespace Engine {

namespace {

// Work posted to the main thread from any thread. The atomic flag lets the per-frame drain skip the lock.
class MainQueue {
public:
  // The flag is set under the same lock as the push, so Drain cannot clear it between the two and
  // leave this item unnoticed.
  void Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(work));
    empty_.store(false, std::memory_order_release);
  }
  // Leaves empty_ alone on purpose: the running Drain loop does not see this work, and the next
  // Drain call runs it. Work that puts itself back through here therefore runs once per drain,
  // where Post would keep the loop going without end.
  void PostNextRound(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    deferred_.push_back(std::move(work));
  }
  // Runs queued work until none is left (work queued meanwhile runs too); next-round work joins afterwards.
  void Drain() {
    while (!empty_.load(std::memory_order_acquire)) {
      std::deque<std::function<void()>> batch;
      {
        std::lock_guard lock(mutex_);
        // The batch is taken out under the lock but run after it is released, because the work may
        // call Post, which locks the same non-recursive mutex. A Post that arrives while the batch
        // runs sets empty_ back to false and so causes another round.
        batch.swap(items_);
        empty_.store(true, std::memory_order_release);
      }
      for (auto& work : batch) FrameLoop::Guard(work);
    }
    std::lock_guard lock(mutex_);
    for (auto& work : deferred_) items_.push_back(std::move(work));
    deferred_.clear();
    // Deferred items reach items_ without passing through Post, so the flag has to be lowered here
    // or the next Drain would skip them.
    if (!items_.empty()) empty_.store(false, std::memory_order_release);
  }
  void BeginFrame() {}

private:
  std::mutex mutex_;
  std::deque<std::function<void()>> items_;
  std::vector<std::function<void()>> deferred_;
  std::atomic<bool> empty_{true};
};

MainQueue& TheMainQueue() {
  static MainQueue queue;
  return queue;
}

// Set once by each worker in ThreadPool::Work and read by CurrentContext to tell where a caller is
// running.
thread_local bool tIsPoolWorker = false;

class ThreadPool {
public:
  ThreadPool() {
    // Between 2 and 8 workers: 16 hardware threads give 8, and a hardware_concurrency() of 0,
    // meaning unknown, gives 2.
    unsigned n = std::max(2u, std::min(8u, std::thread::hardware_concurrency()));
    for (unsigned i = 0; i < n; ++i) {
      workers_.emplace_back([this] { Work(); });
    }
  }
  ~ThreadPool() {
    {
      // stopping_ changes under the mutex so that a worker which has just tested the wait
      // condition, but is not yet asleep, cannot miss the notification below.
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (auto& worker : workers_) worker.join();
  }
  void Post(std::function<void()> work) {
    {
      std::lock_guard lock(mutex_);
      items_.push_back(std::move(work));
    }
    wake_.notify_one();
  }

private:
  void Work() {
    tIsPoolWorker = true;
    for (;;) {
      std::function<void()> work;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !items_.empty(); });
        // Reached with an empty queue only when stopping. While jobs remain the worker goes on
        // taking them, so the destructor's join waits until everything queued has run.
        if (items_.empty()) return;
        work = std::move(items_.front());
        items_.pop_front();
      }
      FrameLoop::Guard(work);  // a failing job is logged; the worker goes on
    }
  }
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> items_;
  std::vector<std::thread> workers_;
  bool stopping_ = false;
};

ThreadPool& ThePool() {
  static ThreadPool pool;
  return pool;
}

// A main-thread wait checked at every AsyncPoll.
struct Poll {
  // Shared with the Task handed to the caller; completing this state is what ends the caller's
  // wait.
  std::shared_ptr<Detail::TaskState<void>> state;
  std::function<bool()> ready;  // may throw: the wait then faults
  CancellationToken token;
};

struct PollState {
  // Has no lock, unlike timers, so it must be touched from the main thread only.
  std::vector<Poll> polls;
  std::mutex timerMutex;  // runtime delays may be created on workers
  struct Timer {
    std::shared_ptr<Detail::TaskState<void>> state;
    double due;  // real-time clock
    CancellationToken token;
  };
  std::vector<Timer> timers;
  // Stored by each TasksPoll so that workers can read a recent time without calling the engine
  // clock.
  std::atomic<double> realtimeNow{0.0};
};

PollState& ThePolls() {
  static PollState polls;
  return polls;
}

// Puts the wait in the list that TasksPoll walks. The predicate is not tried here, so even a
// condition that already holds completes at a poll and not inside this call.
Task<void> AddPoll(std::function<bool()> ready, CancellationToken token) {
  AsyncRuntime::EnsureInstalled();
  auto state = std::make_shared<Detail::TaskState<void>>();
  ThePolls().polls.push_back(Poll{state, std::move(ready), std::move(token)});
  return Task<void>(state);
}

}  // namespace

namespace Detail {

// A thread that is neither a pool worker nor the main thread also counts as Pool, so its
// continuations move to a worker.
ResumeContext CurrentContext() noexcept {
  if (tIsPoolWorker) return ResumeContext::Pool;
  return Debug::IsMainThread() ? ResumeContext::Main : ResumeContext::Pool;
}

void Post(ResumeContext context, std::function<void()> work) {
  if (context == ResumeContext::Main) {
    TheMainQueue().Post(std::move(work));
  } else {
    ThePool().Post(std::move(work));
  }
}

void PostNextRound(ResumeContext context, std::function<void()> work) {
  if (context == ResumeContext::Main) {
    TheMainQueue().PostNextRound(std::move(work));
  } else {
    // The pool has no rounds: the work goes to the back of the shared queue, behind the jobs
    // already waiting.
    ThePool().Post(std::move(work));
  }
}

void ThrowTaskNotCompleted() { throw System::InvalidOperationException("The task has not completed yet."); }
void ThrowCanceled() { throw System::OperationCanceledException("The operation was canceled."); }

bool IsCancellation(const std::exception_ptr& error) noexcept {
  if (!error) return false;
  try {
    // Rethrowing is how the type behind an exception_ptr is examined; both handlers end here, so
    // nothing leaves the noexcept function.
    std::rethrow_exception(error);
  } catch (const System::OperationCanceledException&) {
    return true;
  } catch (...) {
    return false;
  }
}

// Must be called from inside a catch handler: a bare throw with no exception in flight ends the
// program through std::terminate.
bool IsCurrentCancellation() noexcept {
  try {
    throw;
  } catch (const System::OperationCanceledException&) {
    return true;
  } catch (...) {
    return false;
  }
}

void ReportForgottenFailure(const std::exception_ptr& error) noexcept {
  if (!error) return;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& failure) {
    Debug::LogException(failure);
  } catch (...) {
    Debug::LogException(System::Exception("unknown exception"));
  }
}

bool TaskStateBase::TrySetCanceled() {
  return Complete(TaskStatus::Canceled, std::make_exception_ptr(System::OperationCanceledException("The operation was canceled.")));
}

void TasksPoll() {
  PollState& p = ThePolls();
  // Main-thread waits: checked over the polls present now; a satisfied wait's continuation runs in the drain.
  std::vector<Poll> pending;
  // Swapping the list out first lets a predicate start a new wait, which appends to p.polls,
  // without invalidating this loop.
  pending.swap(p.polls);
  std::vector<Poll> keep;
  for (auto& poll : pending) {
    // Cancellation is tested before the predicate, so a cancelled wait ends as cancelled even if
    // its condition has come true, and its predicate is not called again.
    if (poll.token.IsCancellationRequested()) {
      poll.state->TrySetCanceled();
      continue;
    }
    bool ready = false;
    try {
      ready = poll.ready();
    } catch (...) {
      poll.state->TrySetException(std::current_exception());
      continue;
    }
    if (ready) {
      poll.state->TrySetResult();
    } else {
      keep.push_back(std::move(poll));
    }
  }
  // Older waits stay ahead of those added during the loop, which get their first check at the next
  // poll.
  for (auto& added : p.polls) keep.push_back(std::move(added));  // waits created by predicates
  p.polls.swap(keep);

  // Runtime delays on the real-time clock.
  double now = Time::realtimeSinceStartup();
  p.realtimeNow.store(now);
  std::vector<PollState::Timer> due;
  {
    std::lock_guard lock(p.timerMutex);
    auto& timers = p.timers;
    // Timers still running move to the front; those cancelled or due go behind the split, both
    // groups in creation order. With now at 10.0, a timer due at 10.0 leaves the list and one due
    // at 10.1 stays.
    auto split = std::stable_partition(timers.begin(), timers.end(), [now](const PollState::Timer& t) {
      return !t.token.IsCancellationRequested() && now < t.due;
    });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(timers.end()));
    timers.erase(split, timers.end());
  }
  // Completed after timerMutex is released, so that whatever a completion sets off can create
  // another delay without meeting a held lock.
  for (auto& timer : due) {
    if (timer.token.IsCancellationRequested()) timer.state->TrySetCanceled(); else timer.state->TrySetResult();
  }

  // Comes last so that continuations posted to the main queue by the completions above run in this
  // same poll and not one frame later.
  TheMainQueue().Drain();
}

void TasksReset() {
  PollState& p = ThePolls();
  // Both lists are emptied before anything is cancelled, so the loops below do not walk a
  // container that a completion could change.
  std::vector<Poll> polls;
  polls.swap(p.polls);
  std::vector<PollState::Timer> timers;
  {
    std::lock_guard lock(p.timerMutex);
    timers.swap(p.timers);
  }
  // Cancel what is pending so suspended coroutines resume with a cancellation and unwind.
  for (auto& poll : polls) poll.state->TrySetCanceled();
  for (auto& timer : timers) timer.state->TrySetCanceled();
  TheMainQueue().Drain();
  TheMainQueue().Drain();  // next-round work queued by the first drain
}

}  // namespace Detail

Task<void> Async::WaitUntil(std::function<bool()> predicate, CancellationToken token) {
  if (!predicate) throw System::ArgumentNullException("predicate");
  return AddPoll(std::move(predicate), std::move(token));
}

Task<void> Async::WaitWhile(std::function<bool()> predicate, CancellationToken token) {
  if (!predicate) throw System::ArgumentNullException("predicate");
  return AddPoll([predicate = std::move(predicate)] { return !predicate(); }, std::move(token));
}

Task<void> Async::NextFrame(CancellationToken token) {
  // The frame is fixed at the call: a wait begun in frame 100 ends at the first poll that sees
  // frame 101 or later.
  int frame = Time::frameCount();
  return AddPoll([frame] { return Time::frameCount() > frame; }, std::move(token));
}

Task<void> Async::DelayFrame(int frames, CancellationToken token) {
  // Counts below 1 are raised to 1. Called in frame 100, DelayFrame(3) aims at frame 103, and
  // DelayFrame(0) at frame 101.
  int target = Time::frameCount() + std::max(1, frames);
  return AddPoll([target] { return Time::frameCount() >= target; }, std::move(token));
}

Task<void> Async::Delay(float seconds, bool ignoreTimeScale, CancellationToken token) {
  int frame = Time::frameCount();
  auto clock = ignoreTimeScale ? &Time::unscaledTimeAsDouble : &Time::timeAsDouble;
  double until = clock() + seconds;
  // Both conditions must hold, so a delay of zero or less still lasts until a later frame. With
  // the chosen clock at 12.0, a delay of 0.5 ends at the first poll in a later frame where that
  // clock reads 12.5 or more.
  return AddPoll([frame, clock, until] { return Time::frameCount() > frame && clock() >= until; }, std::move(token));
}

Task<void> RuntimeTasks::Delay(int milliseconds, CancellationToken token) {
  // Tested before the token, so a non-positive delay completes normally even when cancellation has
  // already been requested.
  if (milliseconds <= 0) return CompletedTask();
  if (token.IsCancellationRequested()) return Task<void>::FromCanceled();
  auto state = std::make_shared<Detail::TaskState<void>>();
  PollState& p = ThePolls();
  // Off the main thread the clock is read as of the last poll.
  double now = Debug::IsMainThread() ? Time::realtimeSinceStartup() : p.realtimeNow.load();
  {
    std::lock_guard lock(p.timerMutex);
    // Dividing by 1000.0 keeps the fraction: 250 ms asked for at 10.0 is due at 10.25.
    p.timers.push_back(PollState::Timer{state, now + milliseconds / 1000.0, std::move(token)});
  }
  if (Debug::IsMainThread()) AsyncRuntime::EnsureInstalled();
  return Task<void>(state);
}

Task<void> RuntimeTasks::PollOnPool(std::function<bool()> done, CancellationToken token) {
  if (!done) throw System::ArgumentNullException("done");
  co_await SwitchToThreadPool();
  // done runs on a worker, so it must not rely on main-thread state. It is asked before the token
  // is looked at, so finished work ends normally even if a cancellation came in as well.
  while (!done()) {
    token.ThrowIfCancellationRequested();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));  // a worker, not the main thread
    co_await Yield();
  }
}

}  // namespace Engine
