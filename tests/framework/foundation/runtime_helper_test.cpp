// RuntimeHelper: the main-thread queue from several threads, the failing action, the guarded fan-out, routines
// on the lifecycle component and the key lookup.
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <stdexcept>
#include <thread>
#include <vector>

#include "framework/foundation/runtime/runtime_helper.h"
#include "platform/async/coroutines.h"
#include "platform/async/routine.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/game_object.h"
#include "platform/engine/headless_driver.h"
#include "platform/log/debug.h"
#include "platform/log/log_capture.h"
#include "platform/system/exceptions.h"

using Zelvane::RuntimeHelper;

namespace {

// The helper is reached through static calls, so its state outlives a single test. Resetting both
// before and after the body keeps a helper, queued actions or callbacks from leaking in from an
// earlier test or out to a later one.
class RuntimeHelperTest : public testing::Test {
protected:
  RuntimeHelperTest() {
    Engine::Debug::SetQuiet(true);
    RuntimeHelper::ResetStaticState();
  }
  ~RuntimeHelperTest() override { RuntimeHelper::ResetStaticState(); }

  // The component belongs to its game object, so the raw pointer is not for the caller to delete.
  // With a helper already live, the returned one has removed itself by the time the call is back.
  RuntimeHelper* CreateHelper() {
    Engine::GameObject* object = Engine::GameObject::Create("RuntimeHelper");
    return object->AddComponent<RuntimeHelper>();
  }

  // Members are built before the constructor body and destroyed after the destructor body, so the
  // driver and the log capture are present during both resets.
  Engine::HeadlessDriver driver;
  Engine::LogCapture log;
};

TEST_F(RuntimeHelperTest, ActionsFromSeveralThreadsRunOnTheMainThreadInPerThreadOrder) {
  CreateHelper();
  constexpr int kThreads = 4;
  constexpr int kPerThread = 200;
  std::mutex lock;
  // One slot per producer, sized before any thread starts, so the outer vector never reallocates
  // while actions refer to it.
  std::vector<std::vector<int>> seen(kThreads);
  std::vector<bool> onMain;
  std::vector<std::thread> producers;
  for (int t = 0; t < kThreads; ++t) {
    // The thread number is copied because the loop changes t while the threads run. The rest is
    // held by reference, which works because the threads are joined and the queue is drained
    // before these locals go away.
    producers.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i)
        RuntimeHelper::RunOnMainThread([&, t, i] {
          std::lock_guard guard(lock);
          seen[t].push_back(i);
          onMain.push_back(Engine::Debug::IsMainThread());
        });
    });
  }
  // Joining first means all 4 * 200 = 800 actions are queued before the drain, so a single frame
  // has to run every one of them.
  for (auto& producer : producers) producer.join();
  EXPECT_TRUE(seen[0].empty());  // nothing runs before the frame's drain
  driver.Step(1);
  for (int t = 0; t < kThreads; ++t) {
    // An assert rather than an expect, since the loop below indexes up to kPerThread - 1 and must
    // not run on a shorter list.
    ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPerThread));
    // Only the order within one producer is checked. How the actions of different producers
    // interleave depends on scheduling and may change from run to run.
    for (int i = 0; i < kPerThread; ++i) EXPECT_EQ(seen[t][i], i);
  }
  for (bool main : onMain) EXPECT_TRUE(main);
}

TEST_F(RuntimeHelperTest, FailingActionEndsItsBatchAndIsLogged) {
  CreateHelper();
  std::vector<int> ran;
  RuntimeHelper::RunOnMainThread([&] { ran.push_back(1); });
  RuntimeHelper::RunOnMainThread([] { throw System::InvalidOperationException("boom"); });
  RuntimeHelper::RunOnMainThread([&] { ran.push_back(3); });
  // All three actions are in the same batch. The first runs, the second throws and the third is
  // discarded, so ran holds just 1 and the exception ends up in the log instead of leaving Step.
  driver.Step(1);
  EXPECT_EQ(ran, std::vector<int>{1});
  EXPECT_TRUE(log.Contains("boom"));
  // The rest of that batch is gone; later actions run normally.
  RuntimeHelper::RunOnMainThread([&] { ran.push_back(4); });
  driver.Step(2);
  EXPECT_EQ(ran, (std::vector<int>{1, 4}));
}

TEST_F(RuntimeHelperTest, ActionQueuedWhileDrainingWaitsForTheNextFrame) {
  CreateHelper();
  int inner = 0;
  // The outer action does nothing but queue the inner one. The first frame runs the outer action
  // and the second the inner one, so an action that queues itself again cannot keep one frame's
  // drain going forever.
  RuntimeHelper::RunOnMainThread([&] { RuntimeHelper::RunOnMainThread([&] { ++inner; }); });
  driver.Step(1);
  EXPECT_EQ(inner, 0);
  driver.Step(1);
  EXPECT_EQ(inner, 1);
}

TEST_F(RuntimeHelperTest, WithoutLiveHelperActionsAreDroppedWithTheErrorLine) {
  int ran = 0;
  RuntimeHelper::RunOnMainThread([&] { ++ran; });
  EXPECT_EQ(log.Count(Engine::LogType::Error, "Using RunOnMainThread without initializing Helper."), 1u);
  RuntimeHelper* helper = CreateHelper();
  EXPECT_TRUE(RuntimeHelper::IsInitialized());
  // Disabling the component gives up the static instance, which is why the calls below behave as
  // if no helper had ever been made.
  helper->SetEnabled(false);
  EXPECT_FALSE(RuntimeHelper::IsInitialized());
  helper->SetEnabled(true);  // enabling again does not restore the instance
  EXPECT_FALSE(RuntimeHelper::IsInitialized());
  RuntimeHelper::RunOnMainThread([&] { ++ran; });
  // Two frames pass and still nothing runs: the action sent before the helper existed was dropped,
  // not kept for later, and so was the one sent after it was disabled.
  driver.Step(2);
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(log.Count(Engine::LogType::Error, "Using RunOnMainThread without initializing Helper."), 2u);
  // No helper is live at this point, yet a null action raises the exception, so a missing helper
  // does not hide the bad argument.
  EXPECT_THROW(RuntimeHelper::RunOnMainThread(nullptr), System::ArgumentNullException);
}

TEST_F(RuntimeHelperTest, SecondHelperRemovesItselfAndFirstStays) {
  RuntimeHelper* first = CreateHelper();
  RuntimeHelper* second = CreateHelper();
  // The first helper keeps the instance; a later one never takes over. The second pointer is not
  // null after its removal, so IsAlive is what tells the destroyed component from a live one.
  EXPECT_EQ(RuntimeHelper::Instance(), first);
  EXPECT_FALSE(Engine::Object::IsAlive(second));
  EXPECT_TRUE(Engine::Object::IsAlive(second->gameObject()));  // only the component goes
}

// A plain function gives callbacks that compare equal each time they are made from it, so the
// removal below can pass &FocusA again without keeping the registered object.
void FocusA(bool) {}

TEST_F(RuntimeHelperTest, FanOutIsGuardedRunsAppendedCallbacksAndSkipsDuplicates) {
  CreateHelper();
  std::vector<std::string> calls;
  RuntimeHelper::BoolCallback late(&calls, [&calls](bool focus) {
    calls.push_back(std::string("late ") + (focus ? "1" : "0"));
  });
  // Registered first on purpose: the callbacks after it can only be heard if its exception is
  // caught per callback and not around the whole loop.
  RuntimeHelper::BoolCallback failing([](bool) { throw std::runtime_error("bad callback"); });
  // Registers another callback while the fan-out is still going through the list, so the loop has
  // to cope with a list that grows under it.
  RuntimeHelper::BoolCallback appender([&](bool focus) {
    calls.push_back(std::string("appender ") + (focus ? "1" : "0"));
    RuntimeHelper::AddFocusCallback(late);
  });
  RuntimeHelper::AddFocusCallback(failing);
  RuntimeHelper::AddFocusCallback(appender);
  RuntimeHelper::AddFocusCallback(appender);  // once only
  RuntimeHelper::AddFocusCallback(&FocusA);
  // The result tells whether the callback was registered: true for the first removal, false once
  // it is gone.
  EXPECT_TRUE(RuntimeHelper::RemoveFocusCallback(&FocusA));
  EXPECT_FALSE(RuntimeHelper::RemoveFocusCallback(&FocusA));

  Engine::FrameLoop::SendFocus(false);
  // One "appender 0" shows that the second registration was ignored, and "late 0" that a callback
  // added during the fan-out still hears that same notification.
  EXPECT_EQ(calls, (std::vector<std::string>{"appender 0", "late 0"}));
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Exception executing action in OnApplicationFocus:bad callback\n"));

  int quits = 0;
  RuntimeHelper::AddQuitCallback(RuntimeHelper::Callback([] { throw std::runtime_error("quit failed"); }));
  RuntimeHelper::AddQuitCallback(RuntimeHelper::Callback([&] { ++quits; }));
  Engine::FrameLoop::Quit();
  // The counter is registered after the throwing callback, so a count of 1 shows that the quit
  // fan-out is guarded per callback too.
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Exception executing action in OnApplicationQuit:quit failed"));
}

TEST_F(RuntimeHelperTest, ToMainThreadWrappersQueueEachCallWithItsArguments) {
  CreateHelper();
  std::vector<int> sums;
  auto wrapped =
      RuntimeHelper::ToMainThread(std::function<void(int, int)>([&](int a, int b) { sums.push_back(a + b); }));
  // Calling the wrapper on another thread only queues the sum with its arguments; the list stays
  // untouched until the main thread's frame.
  std::thread worker([&] {
    wrapped(1, 2);
    wrapped(10, 20);
  });
  worker.join();
  EXPECT_TRUE(sums.empty());
  driver.Step(1);
  // Each call keeps its own arguments: 1 + 2 = 3 and 10 + 20 = 30, in call order.
  EXPECT_EQ(sums, (std::vector<int>{3, 30}));
}

// A null action gives wrappers that queue nothing: without a lifecycle component a queued action would be dropped
// with an error line, so a silent log shows that nothing reached the queue.
TEST_F(RuntimeHelperTest, NullActionsGiveWrappersThatQueueNothing) {
  // One wrapper for each number of arguments from none to three, because each has to handle an
  // empty function by itself.
  RuntimeHelper::ToMainThread(RuntimeHelper::MainAction())();
  RuntimeHelper::ToMainThread(std::function<void(int)>())(1);
  RuntimeHelper::ToMainThread(std::function<void(int, std::string)>())(1, "two");
  RuntimeHelper::ToMainThread(std::function<void(int, int, int)>())(1, 2, 3);
  EXPECT_TRUE(log.Entries().empty());
  // The same wrappers with a lifecycle component: still nothing is queued, so nothing runs or is logged.
  CreateHelper();
  RuntimeHelper::ToMainThread(RuntimeHelper::MainAction())();
  driver.Step(1);
  EXPECT_TRUE(log.Entries().empty());
  // A wrapper of a real action does reach the queue, as the check above relies on.
  RuntimeHelper::ResetStaticState();
  RuntimeHelper::ToMainThread(RuntimeHelper::MainAction([] {}))();
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Using RunOnMainThread without initializing Helper."));
}

// Focus and pause notifications fan out alike: in registration order, each registered once, a failing callback
// logged with its notification's text while the next one still hears the same state.
TEST_F(RuntimeHelperTest, FocusAndPauseFanOutToTheirOwnCallbacks) {
  // Holds the static functions of one notification as pointers, so the same steps can drive focus
  // and pause.
  struct Case {
    const char* name;
    void (*add)(RuntimeHelper::BoolCallback);
    bool (*remove)(const RuntimeHelper::BoolCallback&);
    void (*send)(bool);
    const char* errorText;
  };
  const Case cases[] = {
      {"focus", &RuntimeHelper::AddFocusCallback, &RuntimeHelper::RemoveFocusCallback, &Engine::FrameLoop::SendFocus,
       "Exception executing action in OnApplicationFocus:"},
      {"pause", &RuntimeHelper::AddPauseCallback, &RuntimeHelper::RemovePauseCallback, &Engine::FrameLoop::SendPause,
       "Exception executing action in OnApplicationPause:"},
  };
  CreateHelper();
  std::vector<std::string> calls;
  // Keeps the registered objects in order for removal later: 0 to 2 are focus first, failing and
  // last, 3 to 5 the same for pause.
  std::vector<RuntimeHelper::BoolCallback> kept;
  for (const Case& c : cases) {
    RuntimeHelper::BoolCallback first([&calls, c](bool state) { calls.push_back(std::string(c.name) + " first " + (state ? "1" : "0")); });
    RuntimeHelper::BoolCallback failing([c](bool) { throw std::runtime_error(std::string(c.name) + " failed"); });
    RuntimeHelper::BoolCallback last([&calls, c](bool state) { calls.push_back(std::string(c.name) + " last " + (state ? "1" : "0")); });
    c.add(first);
    c.add(failing);
    c.add(last);
    c.add(first);  // once only
    kept.insert(kept.end(), {first, failing, last});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    c.send(true);
    // The failing callback sits between the two and adds no entry, so "last" being present shows
    // that the loop went on after the throw.
    EXPECT_EQ(calls, (std::vector<std::string>{std::string(c.name) + " first 1", std::string(c.name) + " last 1"}));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, std::string(c.errorText) + c.name + " failed\n"));
  }
  // Removing from one list leaves the other alone.
  EXPECT_TRUE(RuntimeHelper::RemovePauseCallback(kept[3]));
  calls.clear();
  Engine::FrameLoop::SendPause(false);
  Engine::FrameLoop::SendFocus(false);
  // The pause list has lost its first callback and answers with "last" alone, while focus still
  // answers with both.
  EXPECT_EQ(calls, (std::vector<std::string>{"pause last 0", "focus first 0", "focus last 0"}));
}

// Counts one per resume and never finishes on its own, so it stops only when something ends it. It
// holds the counter by reference, which therefore has to outlive the routine.
Engine::Routine CountFrames(int& frames) {
  while (true) {
    ++frames;
    co_yield nullptr;
  }
}

TEST_F(RuntimeHelperTest, RoutinesRunOnTheLifecycleComponentUntilEndedOrItGoes) {
  RuntimeHelper* helper = CreateHelper();
  EXPECT_FALSE(RuntimeHelper::RunCoroutine(Engine::Routine()));  // no routine, no handle
  RuntimeHelper::EndCoroutine(Engine::Routine());                // and nothing to end

  int ended = 0;
  int kept = 0;
  Engine::Routine toEnd = CountFrames(ended);
  const Engine::Coroutine endedHandle = RuntimeHelper::RunCoroutine(toEnd);
  const Engine::Coroutine keptHandle = RuntimeHelper::RunCoroutine(CountFrames(kept));
  ASSERT_TRUE(endedHandle);
  driver.Step(3);
  // A lower bound, so the check does not depend on whether the routine already takes its first
  // step when it is started.
  EXPECT_GE(ended, 3);
  const int endedAt = ended;
  // Ending goes by the routine, not by the returned handle, so the routine is kept in a variable
  // after it was started.
  RuntimeHelper::EndCoroutine(toEnd);
  EXPECT_FALSE(Engine::IsCoroutineRunning(endedHandle));
  EXPECT_TRUE(Engine::IsCoroutineRunning(keptHandle));  // only that routine stops
  driver.Step(3);
  EXPECT_EQ(ended, endedAt);

  // The routines belong to the lifecycle component: they end with it.
  const int keptAt = kept;
  // The kept routine ran three frames longer than the ended one, so it must be ahead by now.
  EXPECT_GT(keptAt, endedAt);
  Engine::Object::Destroy(helper->gameObject());
  driver.Step(3);
  EXPECT_FALSE(Engine::IsCoroutineRunning(keptHandle));
  // Allows one more count, in case the destroyed object still gets through part of a frame before
  // it goes.
  EXPECT_LE(kept, keptAt + 1);
}

TEST(RuntimeHelperKeys, GetKeyForValueGivesTheFirstKeyHoldingTheValue) {
  const std::map<std::string, int> scores{{"ann", 3}, {"bob", 7}, {"cid", 7}};
  EXPECT_EQ(RuntimeHelper::GetKeyForValue(scores, 3), "ann");
  EXPECT_EQ(RuntimeHelper::GetKeyForValue(scores, 7), "bob");  // several hold it: the first in the map's order
  EXPECT_EQ(RuntimeHelper::GetKeyForValue(scores, 9), "");     // none: the key type's default
}

}  // namespace
