// The routine scheduler: segments and their clocks, tags, kills and failures.
#include <string>
#include <vector>

#include "async_fixture.h"
#include "platform/async/routine_scheduler.h"
#include "platform/system/exceptions.h"

using namespace Engine;

namespace {
// Drives RoutineScheduler, which runs routines without a host object, and checks when they advance
// and what ends them. The first stretch of a routine runs inside RunCoroutine, and later passes
// come from Step in the phase of its segment. Count and AfterDelay are the probes, writing through
// pointers to test locals that must outlive the routine's last pass.
Routine Count(int* n) {
  for (;;) {
    ++*n;
    co_yield nullptr;
  }
}
Routine AfterDelay(float seconds, int* at) {
  co_yield WaitForSeconds(seconds);
  *at = Time::frameCount();
}
}  // namespace

using SchedulerTest = AsyncTest;

TEST_F(SchedulerTest, KillByTagStopsEveryRoutineUnderItAndNoOther) {
  int a = 0, b = 0, c = 0;
  RoutineScheduler::RunCoroutine(Count(&a), "net_check_android");
  RoutineScheduler::RunCoroutine(Count(&b), "net_check_android");
  CoroutineHandle untagged = RoutineScheduler::RunCoroutine(Count(&c));
  EXPECT_EQ(a, 1) << "the first segment runs inside RunCoroutine";
  Step(2);
  EXPECT_EQ(RoutineScheduler::CountRunning("net_check_android"), 2);
  EXPECT_EQ(RoutineScheduler::KillCoroutines("net_check_android"), 2);
  Step(2);
  // One pass at the start and two frames give 3 before the kill. The untagged routine also gets
  // the two frames after it: 1 + 4 = 5.
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 3);
  EXPECT_EQ(c, 5);
  EXPECT_EQ(RoutineScheduler::KillCoroutines(untagged), 1);
  EXPECT_FALSE(RoutineScheduler::IsRunning(untagged));
  Step();
  EXPECT_EQ(c, 5);
}

TEST_F(SchedulerTest, WaitsRunOnTheSegmentClock) {
  int scaled = -1, realtime = -1, zero = -1;
  RoutineScheduler::RunCoroutine(AfterDelay(0.5f, &scaled), Segment::Update);
  RoutineScheduler::RunCoroutine(AfterDelay(0.5f, &realtime), Segment::RealtimeUpdate);
  RoutineScheduler::RunCoroutine(AfterDelay(0.0f, &zero), Segment::Update);
  // Set after the starts but before any frame, so the scaled wait has used none of its 0.5 s. It
  // gains nothing in frames 1 to 3, then needs two frames of 0.25 s and ends in frame 5.
  Time::SetTimeScale(0.0f);
  Step(3);
  EXPECT_EQ(scaled, -1) << "the per-frame segment's clock is scaled time";
  EXPECT_EQ(realtime, 2);
  EXPECT_EQ(zero, 1) << "a zero wait still waits for the next pass";
  Time::SetTimeScale(1.0f);
  Step(2);
  EXPECT_EQ(scaled, 5);
}

TEST_F(SchedulerTest, SegmentsRunInTheirPhases) {
  std::vector<std::string> trace;
  auto mark = [](std::vector<std::string>* t, std::string name) -> Routine {
    co_yield nullptr;
    t->push_back(name);
  };
  // Started in the reverse of the expected order, so the trace can only come out right if the
  // phase decides, not the order of starting.
  RoutineScheduler::RunCoroutine(mark(&trace, "end"), Segment::EndOfFrame);
  RoutineScheduler::RunCoroutine(mark(&trace, "late"), Segment::LateUpdate);
  RoutineScheduler::RunCoroutine(mark(&trace, "update"), Segment::Update);
  RoutineScheduler::RunCoroutine(mark(&trace, "fixed"), Segment::FixedUpdate);
  Step();
  EXPECT_EQ(trace, (std::vector<std::string>{"fixed", "update", "late", "end"}));
}

TEST_F(SchedulerTest, ExceptionEndsThatRoutineIsLoggedAndOthersGoOn) {
  int other = 0;
  auto failing = []() -> Routine {
    co_yield nullptr;
    throw System::ArgumentOutOfRangeException("type");
  };
  CoroutineHandle bad = RoutineScheduler::RunCoroutine(failing());
  RoutineScheduler::RunCoroutine(Count(&other));
  Step(2);
  EXPECT_FALSE(RoutineScheduler::IsRunning(bad));
  EXPECT_EQ(log.Count(LogType::Exception, "ArgumentOutOfRangeException"), 1u);
  EXPECT_EQ(other, 3);
}

TEST_F(SchedulerTest, RoutineKillingItsOwnTagStopsAtItsNextYield) {
  int after = 0;
  auto selfKill = [](int* n) -> Routine {
    co_yield nullptr;
    // The kill cannot cut off code that is already running. The increment after it still happens,
    // and the routine is dropped at its next yield, so the count stays at 1 and not 2.
    RoutineScheduler::KillCoroutines("fade");
    ++*n;
    co_yield nullptr;
    ++*n;
  };
  RoutineScheduler::RunCoroutine(selfKill(&after), "fade");
  Step(3);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(RoutineScheduler::CountRunning("fade"), 0);
}
