// Engine routines: frame counts of every wait, nesting, ownership, stopping, and timed calls.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "async_fixture.h"
#include "platform/async/coroutines.h"
#include "platform/system/exceptions.h"

using namespace Engine;

namespace {

// Pins the frame in which a routine resumes after each kind of wait, and how routines nest, stop,
// fail and end with their host object. Tests start routines and pump the headless engine with
// Step, so frame numbers serve as the measure of time. The table of waits goes through YieldOnce,
// which reports its resume frame through a pointer, while other tests count passes or collect a
// trace. Time scale is global, so a test that changes it sets it back to 1 before it ends.
Routine Immediate() { co_return; }
Routine WaitHalfSecond() { co_yield WaitForSeconds(0.5f); }

// Yields what make() gives once, then records the frame it resumed in.
Routine YieldOnce(std::function<YieldInstruction()> make, int* resumedAt) {
  YieldInstruction wait = make();
  // The wait arrives type-erased, so it is unpacked to yield the concrete type a real routine
  // would yield. An empty instruction matches no branch and falls through to nullptr, the plain
  // one-frame wait.
  if (auto* nested = wait.As<Routine>()) co_yield *nested;
  else if (auto* s = wait.As<WaitForSeconds>()) co_yield *s;
  else if (auto* s = wait.As<WaitForSecondsRealtime>()) co_yield *s;
  else if (wait.As<WaitForFixedUpdate>()) co_yield WaitForFixedUpdate();
  else if (wait.As<WaitForEndOfFrame>()) co_yield WaitForEndOfFrame();
  else co_yield nullptr;
  *resumedAt = Time::frameCount();
}

struct WaitCase {
  const char* name;
  // A factory rather than a stored instruction: each case runs at two time scales, and a nested
  // routine that has already run to its end could not serve the second run.
  std::function<YieldInstruction()> make;
  std::optional<int> framesAtScale1;  // nullopt: still waiting after 10 frames
  std::optional<int> framesAtScale0;
};

}  // namespace

using RoutineTest = AsyncTest;

// Frames of 0.25 s; the routine starts between frames. A count is the frames run until it resumed.
TEST_F(RoutineTest, FrameCountOfEveryWaitAtTimeScaleOneAndZero) {
  // Half a second is two frames of 0.25 s. At scale 0 the scaled clock stands still, so the scaled
  // wait, the fixed step and the nested scaled wait never end, while the real-time wait still
  // takes 2.
  const std::vector<WaitCase> cases = {
      {"next frame", [] { return YieldInstruction{}; }, 1, 1},
      {"zero seconds", [] { return YieldInstruction{WaitForSeconds(0.0f)}; }, 1, 1},
      {"half a second scaled", [] { return YieldInstruction{WaitForSeconds(0.5f)}; }, 2, std::nullopt},
      {"half a second real", [] { return YieldInstruction{WaitForSecondsRealtime(0.5f)}; }, 2, 2},
      {"fixed step", [] { return YieldInstruction{WaitForFixedUpdate()}; }, 1, std::nullopt},
      {"end of frame", [] { return YieldInstruction{WaitForEndOfFrame()}; }, 1, 1},
      {"nested routine ending at once", [] { return YieldInstruction{Immediate()}; }, 1, 1},
      {"nested half-second routine", [] { return YieldInstruction{WaitHalfSecond()}; }, 2, std::nullopt},
  };
  for (float scale : {1.0f, 0.0f}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + " at time scale " + std::to_string(scale));
      AsyncRuntime::Reset();
      Time::SetTimeScale(scale);
      Host* host = MakeHost();
      // Stepping before the start frame is read keeps this frame out of the count. A routine
      // started at frame 1 that resumes in frame 3 gives 3 - 1 = 2.
      Step();
      int start = Time::frameCount();
      int resumedAt = -1;
      StartCoroutine(host, YieldOnce(c.make, &resumedAt));
      // The value -1 means not resumed yet. The loop stops at the first resume or after 10 frames,
      // and a case expected to hang must still show -1 then.
      for (int i = 0; i < 10 && resumedAt < 0; ++i) Step();
      std::optional<int> expected = scale == 1.0f ? c.framesAtScale1 : c.framesAtScale0;
      if (expected) {
        EXPECT_EQ(resumedAt - start, *expected);
      } else {
        EXPECT_EQ(resumedAt, -1);
      }
      // Ends a routine that is still waiting. It holds a pointer to resumedAt, which is local to
      // this pass, so a later resume would write to a dead variable.
      Object::Destroy(host->gameObject());
      Step();
    }
  }
  Time::SetTimeScale(1.0f);
}

namespace {
class EndOfFrameProbe : public MonoBehaviour {
public:
  std::vector<std::string>* trace = nullptr;
  void Update() override {
    // Update runs each frame, so the flag keeps this to a single routine. Starting here places the
    // first yield inside a running frame, unlike tests that start between frames.
    if (started) return;
    started = true;
    StartCoroutine(this, Run());
  }
  Routine Run() {
    trace->push_back("start " + std::to_string(Time::frameCount()));
    co_yield WaitForEndOfFrame();
    trace->push_back("end of frame " + std::to_string(Time::frameCount()));
    co_yield WaitForEndOfFrame();
    trace->push_back("end of frame " + std::to_string(Time::frameCount()));
  }
  bool started = false;
};
}  // namespace

TEST_F(RoutineTest, EndOfFrameYieldedInUpdateResumesThatFrameThenEachFrame) {
  std::vector<std::string> trace;
  auto* probe = GameObject::Create("Probe")->AddComponent<EndOfFrameProbe>();
  // The pointer must be set before the first Step, because Run writes through it as soon as Update
  // starts it.
  probe->trace = &trace;
  Step(3);
  // The routine starts in Update of frame 1 and resumes at the end of that same frame. The second
  // yield ends one frame later, and frame 3 adds nothing because the routine is over.
  EXPECT_EQ(trace, (std::vector<std::string>{"start 1", "end of frame 1", "end of frame 2"}));
}

TEST_F(RoutineTest, FirstSegmentRunsInsideStartAndRoutinesEndWithTheirObject) {
  Host* host = MakeHost();
  int steps = 0;
  auto counter = [](int* n) -> Routine {
    for (;;) {
      // Counting before the yield makes the first increment happen inside StartCoroutine, so the
      // start and two frames give 1 + 2 = 3.
      ++*n;
      co_yield nullptr;
    }
  };
  Coroutine handle = StartCoroutine(host, counter(&steps));
  EXPECT_EQ(steps, 1);
  Step(2);
  EXPECT_EQ(steps, 3);
  EXPECT_TRUE(IsCoroutineRunning(handle));

  host->gameObject()->SetActive(false);
  Step(2);
  EXPECT_EQ(steps, 3);
  EXPECT_FALSE(IsCoroutineRunning(handle));
  host->gameObject()->SetActive(true);
  Step();
  EXPECT_EQ(steps, 3) << "a routine stopped by deactivation does not come back";

  Coroutine second = StartCoroutine(host, counter(&steps));
  EXPECT_EQ(steps, 4);
  Object::Destroy(host->gameObject());
  Step(2);
  EXPECT_EQ(steps, 4);
  EXPECT_FALSE(IsCoroutineRunning(second));
}

TEST_F(RoutineTest, StartOnInactiveObjectIsLoggedAndGivesNullHandle) {
  Host* host = MakeHost("Sleeper");
  host->gameObject()->SetActive(false);
  // An inactive host is a logged error with an empty handle, while a null host throws, so callers
  // have to check the handle in the first case.
  EXPECT_FALSE(StartCoroutine(host, Immediate()));
  EXPECT_TRUE(log.Contains(LogType::Error, "'Sleeper' is inactive"));
  EXPECT_THROW(StartCoroutine(nullptr, Immediate()), System::ArgumentNullException);
}

TEST_F(RoutineTest, StopByHandleByRoutineObjectAndAll) {
  Host* host = MakeHost();
  int a = 0, b = 0, c = 0;
  auto counter = [](int* n) -> Routine {
    for (;;) {
      // Yielding before counting means the start adds nothing and the count equals the frames run:
      // 1 for the two stopped routines, 1 + 2 = 3 for the one left alone.
      co_yield nullptr;
      ++*n;
    }
  };
  Coroutine ha = StartCoroutine(host, counter(&a));
  // Kept in a variable because the routine object itself, not just the returned handle, identifies
  // what StopCoroutine should stop.
  Routine rb = counter(&b);
  StartCoroutine(host, rb);
  StartCoroutine(host, counter(&c));
  Step();
  StopCoroutine(host, ha);
  StopCoroutine(host, rb);
  Step(2);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, 3);
  StopAllCoroutines(host);
  Step();
  EXPECT_EQ(c, 3);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterResumes) {
  Host* host = MakeHost();
  std::vector<std::string> trace;
  auto inner = [](std::vector<std::string>* t) -> Routine {
    t->push_back("inner start " + std::to_string(Time::frameCount()));
    co_yield nullptr;
    co_yield nullptr;
    t->push_back("inner end " + std::to_string(Time::frameCount()));
  };
  // The capture is a reference to a local, and the coroutine reads it through the lambda object,
  // so both must stay alive while the routine can still run.
  auto outer = [&inner](std::vector<std::string>* t) -> Routine {
    t->push_back("outer start " + std::to_string(Time::frameCount()));
    co_yield inner(t);
    t->push_back("outer resumed " + std::to_string(Time::frameCount()));
  };
  Step();
  StartCoroutine(host, outer(&trace));
  Step(3);
  // The inner routine starts in the same frame as the outer, its two yields carry it to frame 3,
  // and the outer resumes in that frame with no extra one lost.
  EXPECT_EQ(trace, (std::vector<std::string>{"outer start 1", "inner start 1", "inner end 3", "outer resumed 3"}));
}

TEST_F(RoutineTest, LoopOverRoutinesThatEndAtOnceAdvancesOneFramePerPass) {
  // A wait of zero length nested in a loop: each pass costs a frame instead of spinning inside one frame.
  Host* host = MakeHost();
  int passes = 0;
  auto loop = [](int* n) -> Routine {
    for (;;) {
      ++*n;
      co_yield Immediate();
    }
  };
  StartCoroutine(host, loop(&passes));
  Step(3);
  // One pass inside the start plus one for each of the three frames.
  EXPECT_EQ(passes, 4);
}

TEST_F(RoutineTest, WaitingForAnotherRoutineAndRestartingIsNotSupported) {
  Host* host = MakeHost();
  Coroutine slow = StartCoroutine(host, WaitHalfSecond());
  int resumedAt = -1;
  auto waiter = [](Coroutine other, int* at) -> Routine {
    co_yield other;
    *at = Time::frameCount();
  };
  StartCoroutine(host, waiter(slow, &resumedAt));
  Step(1);
  EXPECT_EQ(resumedAt, -1);
  Step(2);
  // The slow routine ends in frame 2 (0.5 s at 0.25 s each) and its waiter resumes in that same
  // frame, although the test has stepped on to frame 3.
  EXPECT_EQ(resumedAt, 2);

  Routine generated = Immediate();
  EXPECT_THROW(generated.Reset(), System::NotSupportedException);
}

TEST_F(RoutineTest, ExceptionInRoutineIsLoggedAndEndsOnlyThatRoutine) {
  Host* host = MakeHost();
  int other = 0;
  auto failing = []() -> Routine {
    co_yield nullptr;
    throw System::InvalidOperationException("broken step");
  };
  auto counter = [](int* n) -> Routine {
    for (;;) {
      co_yield nullptr;
      ++*n;
    }
  };
  StartCoroutine(host, failing());
  StartCoroutine(host, counter(&other));
  Step(3);
  EXPECT_TRUE(log.Contains(LogType::Exception, "InvalidOperationException: broken step"));
  // The counter advances in each of the three frames, including the one in which the other routine
  // throws.
  EXPECT_EQ(other, 3);
}

TEST_F(RoutineTest, TimedCallsInScaledTimeCancelledOnDestroy) {
  Host* host = MakeHost();
  std::vector<int> once, repeat;
  Invoke(host, [&] { once.push_back(Time::frameCount()); }, 0.5f);
  InvokeRepeating(host, [&] { repeat.push_back(Time::frameCount()); }, 0.25f, 0.5f);
  EXPECT_TRUE(IsInvoking(host));
  Step(5);
  EXPECT_EQ(once, (std::vector<int>{2}));
  // First call at 0.25 s, which is frame 1, then every 0.5 s, which is two frames: 3 and 5.
  EXPECT_EQ(repeat, (std::vector<int>{1, 3, 5}));

  Time::SetTimeScale(0.0f);
  Step(4);
  EXPECT_EQ(repeat.size(), 3u) << "scaled time stands still";
  // Restored before the destroy check on purpose of meaning: with time stopped the repeat could
  // not fire anyway. At scale 1 the next call would fall within the four frames below, so an
  // unchanged count shows it was cancelled.
  Time::SetTimeScale(1.0f);

  Object::Destroy(host->gameObject());
  Step(4);
  EXPECT_EQ(repeat.size(), 3u);
  EXPECT_THROW(InvokeRepeating(MakeHost(), [] {}, 0.0f, 0.0f), System::ArgumentOutOfRangeException);
}
