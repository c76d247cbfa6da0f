// The async task library and runtime tasks: polls, outcomes, cancellation, fire-and-forget, the worker pool.
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "async_fixture.h"
#include "platform/async/async_tasks.h"
#include "platform/async/runtime_tasks.h"
#include "platform/system/exceptions.h"

using namespace Engine;

using TaskTest = AsyncTest;

namespace {
// Checks when awaited work resumes, how success, failure and cancellation travel through tasks,
// and that pool work hands control back to the main thread. A task runs synchronously up to its
// first wait and then goes on while Step runs frames; tests that use worker threads pump until
// done, since those need real time too. Many coroutine lambdas here capture by reference, so the
// lambda object and the captured locals must outlive the last resume.
Task<int> ReadAfterFlag(const bool* flag, std::vector<int>* frames) {
  co_await Async::WaitUntil([flag] { return *flag; });
  frames->push_back(Time::frameCount());
  co_return 42;
}
}  // namespace

TEST_F(TaskTest, WaitUntilIsCheckedOncePerFrameAndResumesInThatPoll) {
  bool flag = false;
  std::vector<int> frames;
  int polls = 0;
  bool* flagPtr = &flag;
  Task<void> counting = Async::WaitUntil([&polls, flagPtr] { ++polls; return *flagPtr; });
  Task<int> task = ReadAfterFlag(&flag, &frames);
  EXPECT_EQ(polls, 0) << "never checked inside the call";
  Step(2);
  EXPECT_EQ(polls, 2);
  EXPECT_FALSE(task.IsCompleted());
  // Set between frames 2 and 3, so the poll in frame 3 is the first to see it, and the awaiting
  // code records that same frame.
  flag = true;
  Step();
  EXPECT_EQ(frames, (std::vector<int>{3}));
  EXPECT_EQ(task.Result(), 42);
  EXPECT_TRUE(counting.IsCompletedSuccessfully());
}

TEST_F(TaskTest, ValueTasksAwaitedOneAfterAnother) {
  auto delayed = [](int value) -> Task<int> {
    co_await Async::NextFrame();
    co_return value;
  };
  std::vector<int> got;
  auto reader = [&]() -> Task<void> {
    // Each delay starts after the previous value has arrived, so the three values cost three
    // frames. Three steps are enough only because a value reaches its awaiter in the frame where
    // its delay ends.
    for (int i = 0; i < 3; ++i) got.push_back(co_await delayed(i));
  };
  Task<void> all = reader();
  Step(3);
  EXPECT_EQ(got, (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(all.IsCompletedSuccessfully());
}

TEST_F(TaskTest, DelayUsesScaledTimeUnlessToldOtherwise) {
  Task<void> scaled = Async::Delay(0.5f);
  Task<void> unscaled = Async::Delay(0.5f, true);
  // Two frames make 0.5 s on the unscaled clock and nothing on the scaled one, so the scaled delay
  // still needs its full two frames once the scale returns to 1.
  Time::SetTimeScale(0.0f);
  Step(2);
  EXPECT_FALSE(scaled.IsCompleted());
  EXPECT_TRUE(unscaled.IsCompleted());
  Time::SetTimeScale(1.0f);
  Step(2);
  EXPECT_TRUE(scaled.IsCompleted());
}

TEST_F(TaskTest, WhenAnyTakesTheFirstOutcome) {
  struct Case {
    const char* name;
    std::function<void(CompletionSource<int>&)> finishFirst;
    TaskStatus expected;
  };
  const std::vector<Case> cases = {
      {"result", [](CompletionSource<int>& s) { s.TrySetResult(7); }, TaskStatus::Succeeded},
      {"failure", [](CompletionSource<int>& s) { s.TrySetException(System::InvalidOperationException("x")); },
       TaskStatus::Faulted},
      {"cancellation", [](CompletionSource<int>& s) { s.TrySetCanceled(); }, TaskStatus::Canceled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CompletionSource<int> first;
    CompletionSource<> second;
    // The source that finishes first is passed second, so a correct winner index is 1. An index
    // that merely defaulted to 0 would fail.
    Task<std::size_t> any = Async::WhenAny(second.GetTask(), first.GetTask());
    EXPECT_FALSE(any.IsCompleted());
    c.finishFirst(first);
    // The late failure must not replace the outcome already taken. No frame is stepped here, so
    // the combined task settles as soon as its first input does.
    second.TrySetException(System::FormatException("later, ignored"));
    EXPECT_EQ(any.Status(), c.expected);
    if (c.expected == TaskStatus::Succeeded) {
      EXPECT_EQ(any.Result(), 1u);
    } else if (c.expected == TaskStatus::Faulted) {
      EXPECT_THROW(any.Result(), System::InvalidOperationException);
    } else {
      EXPECT_THROW(any.Result(), System::OperationCanceledException);
    }
  }
}

TEST_F(TaskTest, CancelledWaitEndsAsCancelledNotFaulted) {
  CancellationTokenSource parent;
  auto linked = CancellationTokenSource::CreateLinkedTokenSource(parent.Token());
  bool caught = false;
  auto waiter = [&]() -> Task<void> {
    try {
      co_await Async::WaitUntil([] { return false; }, linked->Token());
    } catch (const System::OperationCanceledException&) {
      caught = true;
      // Rethrowing is what ends the task as cancelled. Swallowing the exception would let the
      // coroutine return normally and count as a success.
      throw;
    }
  };
  Task<void> task = waiter();
  Step();
  parent.Cancel();
  EXPECT_TRUE(linked->IsCancellationRequested());
  // Cancelling the parent marks the linked source at once, but the waiting coroutine gets its
  // exception when a frame runs.
  Step();
  EXPECT_TRUE(caught);
  EXPECT_TRUE(task.IsCanceled());
  EXPECT_FALSE(task.IsFaulted());
  task.Forget();
  EXPECT_EQ(log.Count(LogType::Exception), 0u) << "a forgotten cancellation is not an error";
}

TEST_F(TaskTest, RegisteredActionsRunOnCancelAtOnceWhenAlreadyCancelledAndCanBeUndone) {
  CancellationTokenSource source;
  std::vector<std::string> ran;
  source.Token().Register([&] { ran.push_back("first"); });
  auto undone = source.Token().Register([&] { ran.push_back("undone"); });
  source.Token().Register([&] { ran.push_back("last"); });
  undone.Dispose();
  source.Cancel();
  source.Cancel();
  // Actions run newest first, the disposed one is skipped, and the second Cancel runs nothing
  // again.
  EXPECT_EQ(ran, (std::vector<std::string>{"last", "first"}));
  // The source is already cancelled, so the action runs inside Register itself. Code that
  // registers must be ready for that.
  source.Token().Register([&] { ran.push_back("late"); });
  EXPECT_EQ(ran.back(), "late");
  EXPECT_THROW(source.Token().ThrowIfCancellationRequested(), System::OperationCanceledException);

  CancellationTokenSource disposedParent;
  auto child = CancellationTokenSource::CreateLinkedTokenSource(disposedParent.Token());
  child->Dispose();
  disposedParent.Cancel();
  EXPECT_FALSE(child->IsCancellationRequested()) << "a disposed source is unlinked from its parent";
  EXPECT_FALSE(CancellationToken::None().CanBeCanceled());
}

TEST_F(TaskTest, FireAndForgetRunsSynchronouslyToItsFirstWaitAndLogsItsFailure) {
  std::vector<std::string> trace;
  auto step = [&]() -> Task<void> {
    trace.push_back("sync part");
    co_await Async::NextFrame();
    trace.push_back("after wait");
    throw System::InvalidOperationException("popup gone");
  };
  step().Forget();
  trace.push_back("caller goes on");
  EXPECT_EQ(trace, (std::vector<std::string>{"sync part", "caller goes on"}));
  // The exception leaves the coroutine during this frame, but Forget sends it to the log instead
  // of out of Step.
  EXPECT_NO_THROW(Step());
  EXPECT_EQ(trace.back(), "after wait");
  EXPECT_TRUE(log.Contains(LogType::Exception, "InvalidOperationException: popup gone"));
}

TEST_F(TaskTest, CompletionSourceCompletesOnceAndResumesThroughTheMainQueue) {
  CompletionSource<std::string> source;
  std::string got;
  auto waiter = [&]() -> Task<void> { got = co_await source.GetTask(); };
  Task<void> task = waiter();
  EXPECT_TRUE(source.TrySetResult(std::string("done")));
  EXPECT_FALSE(source.TrySetResult(std::string("again")));
  EXPECT_EQ(got, "") << "continuations are posted, never run inside the completing call";
  Step();
  EXPECT_EQ(got, "done");
  // Asking a pending task for its result throws instead of blocking, so check for completion
  // first.
  EXPECT_THROW(CompletionSource<int>().GetTask().Result(), System::InvalidOperationException);
}

using RuntimeTaskTest = AsyncTest;

TEST_F(RuntimeTaskTest, PoolWorkResultsAndPollingLoopsComeBackToTheMainThread) {
  // Atomic because the polling predicate reads it on a pool thread while the main thread sets it.
  std::atomic<bool> flag{false};
  std::thread::id mainThread = std::this_thread::get_id();
  std::thread::id workThread, resumedOn;
  auto flow = [&]() -> Task<int> {
    int value = co_await RuntimeTasks::Run([&] {
      workThread = std::this_thread::get_id();
      return 5;
    });
    co_await RuntimeTasks::PollOnPool([&] { return flag.load(); });
    resumedOn = std::this_thread::get_id();
    co_return value * 2;
  };
  Task<int> task = flow();
  Step();
  flag.store(true);
  // Frames must keep running because the awaiting code resumes on the main thread as they are
  // pumped. The time limit in the pump turns a hang into a failed assertion.
  ASSERT_TRUE(PumpUntilDone(task));
  EXPECT_EQ(task.Result(), 10);
  EXPECT_NE(workThread, mainThread);
  EXPECT_EQ(resumedOn, mainThread);

  // An exception thrown on a worker is carried by the task and does not escape on that thread.
  Task<int> failing = RuntimeTasks::Run([]() -> int { throw System::FormatException("bad"); });
  ASSERT_TRUE(PumpUntilDone(failing));
  EXPECT_TRUE(failing.IsFaulted());
}

TEST_F(RuntimeTaskTest, PollOnPoolEndsCancelledWhenItsTokenIs) {
  CancellationTokenSource source;
  Task<void> poll = RuntimeTasks::PollOnPool([] { return false; }, source.Token());
  // The predicate never turns true, so cancellation is the one way for this poll to end.
  source.Cancel();
  ASSERT_TRUE(PumpUntilDone(poll));
  EXPECT_TRUE(poll.IsCanceled());
}

TEST_F(RuntimeTaskTest, DelayRunsOnTheRealTimeClockAndStaggersReturnToTheMainThread) {
  std::vector<int> frames;
  auto stagger = [&]() -> Task<void> {
    for (int i = 0; i < 3; ++i) {
      // The argument is in milliseconds: 500 is two frames of 0.25 s, giving frames 2, 4 and 6.
      // Time scale is 0 throughout, so the delay follows unscaled frame time.
      co_await RuntimeTasks::Delay(500);
      frames.push_back(Time::frameCount());
    }
  };
  Time::SetTimeScale(0.0f);
  Task<void> task = stagger();
  Step(6);
  EXPECT_EQ(frames, (std::vector<int>{2, 4, 6}));
  EXPECT_TRUE(task.IsCompletedSuccessfully());
  Time::SetTimeScale(1.0f);

  CancellationTokenSource source;
  Task<void> cancelled = RuntimeTasks::Delay(500, source.Token());
  source.Cancel();
  // A single 0.25 s frame is too short for the 500 ms delay, so completion here comes from the
  // cancellation.
  Step();
  EXPECT_TRUE(cancelled.IsCanceled());
}
