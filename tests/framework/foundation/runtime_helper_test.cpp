// RuntimeHelper: the main-thread queue from several threads, the failing action, and the guarded fan-out.
#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "framework/foundation/runtime/runtime_helper.h"
#include "platform/engine/frame_loop.h"
#include "platform/engine/game_object.h"
#include "platform/engine/headless_driver.h"
#include "platform/log/debug.h"
#include "platform/log/log_capture.h"
#include "platform/system/exceptions.h"

using Zelvane::RuntimeHelper;

namespace {

// The helper's state is static and would carry over from one test to the next, so it is reset both
// before and after each test. The driver and the log capture are members: they exist before the
// constructor body runs and are destroyed after the destructor body, so both resets happen while
// they are alive.
class RuntimeHelperTest : public testing::Test {
protected:
  RuntimeHelperTest() {
    Engine::Debug::SetQuiet(true);
    RuntimeHelper::ResetStaticState();
  }
  ~RuntimeHelperTest() override { RuntimeHelper::ResetStaticState(); }

  // Adding the component is enough to make it the current instance; no frame has to pass first.
  // The tests do not delete the returned pointer.
  RuntimeHelper* CreateHelper() {
    Engine::GameObject* object = Engine::GameObject::Create("RuntimeHelper");
    return object->AddComponent<RuntimeHelper>();
  }

  Engine::HeadlessDriver driver;
  Engine::LogCapture log;
};

TEST_F(RuntimeHelperTest, ActionsFromSeveralThreadsRunOnTheMainThreadInPerThreadOrder) {
  CreateHelper();
  constexpr int kThreads = 4;
  constexpr int kPerThread = 200;
  std::mutex lock;
  std::vector<std::vector<int>> seen(kThreads);
  std::vector<bool> onMain;
  std::vector<std::thread> producers;
  for (int t = 0; t < kThreads; ++t) {
    // t and i are captured by value, since the loops change them while the threads and the queued
    // actions still need their own number. The rest is captured by reference and outlives the
    // threads and the drain.
    producers.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i)
        RuntimeHelper::RunOnMainThread([&, t, i] {
          // On the main thread the actions run one after another and would not need this. It keeps
          // the vectors intact should an action run on a producer thread, so that the test can
          // report it.
          std::lock_guard guard(lock);
          seen[t].push_back(i);
          onMain.push_back(Engine::Debug::IsMainThread());
        });
    });
  }
  // Joining first makes sure that all 4 * 200 = 800 actions are queued before the frame that
  // drains them.
  for (auto& producer : producers) producer.join();
  EXPECT_TRUE(seen[0].empty());  // nothing runs before the frame's drain
  driver.Step(1);
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPerThread));
    // Order is checked within each thread, where action i must come i-th. How the threads
    // interleave is left open.
    for (int i = 0; i < kPerThread; ++i) EXPECT_EQ(seen[t][i], i);
  }
  for (bool main : onMain) EXPECT_TRUE(main);
}

TEST_F(RuntimeHelperTest, FailingActionEndsItsBatchAndIsLogged) {
  CreateHelper();
  std::vector<int> ran;
  RuntimeHelper::RunOnMainThread([&] { ran.push_back(1); });
  // The throwing action stands between two others, so the result shows both that earlier ones have
  // run and that later ones in the batch are lost.
  RuntimeHelper::RunOnMainThread([] { throw System::InvalidOperationException("boom"); });
  RuntimeHelper::RunOnMainThread([&] { ran.push_back(3); });
  driver.Step(1);
  EXPECT_EQ(ran, std::vector<int>{1});
  EXPECT_TRUE(log.Contains("boom"));
  // The rest of that batch is gone; later actions run normally.
  RuntimeHelper::RunOnMainThread([&] { ran.push_back(4); });
  driver.Step(2);
  // 3 is still missing after further frames, so the lost action was discarded and not merely
  // delayed.
  EXPECT_EQ(ran, (std::vector<int>{1, 4}));
}

TEST_F(RuntimeHelperTest, ActionQueuedWhileDrainingWaitsForTheNextFrame) {
  CreateHelper();
  int inner = 0;
  // The outer action runs in the first step and queues the inner one during the drain. A drain
  // handles just the batch it started with, so an action that queues itself again cannot hold up a
  // frame forever.
  RuntimeHelper::RunOnMainThread([&] { RuntimeHelper::RunOnMainThread([&] { ++inner; }); });
  driver.Step(1);
  EXPECT_EQ(inner, 0);
  driver.Step(1);
  EXPECT_EQ(inner, 1);
}

TEST_F(RuntimeHelperTest, WithoutLiveHelperActionsAreDroppedWithTheErrorLine) {
  int ran = 0;
  // With no helper the action is dropped, not kept for later: ran is still 0 at the end, after a
  // helper has existed and frames have run.
  RuntimeHelper::RunOnMainThread([&] { ++ran; });
  EXPECT_EQ(log.Count(Engine::LogType::Error, "Using RunOnMainThread without initializing Helper."), 1u);
  RuntimeHelper* helper = CreateHelper();
  EXPECT_TRUE(RuntimeHelper::IsInitialized());
  // Disabling gives up the static instance, so the next RunOnMainThread logs the error a second
  // time.
  helper->SetEnabled(false);
  EXPECT_FALSE(RuntimeHelper::IsInitialized());
  helper->SetEnabled(true);  // enabling again does not restore the instance
  EXPECT_FALSE(RuntimeHelper::IsInitialized());
  RuntimeHelper::RunOnMainThread([&] { ++ran; });
  driver.Step(2);
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(log.Count(Engine::LogType::Error, "Using RunOnMainThread without initializing Helper."), 2u);
  // A null action raises even though no helper is live, so it is not covered up by the
  // drop-and-log path.
  EXPECT_THROW(RuntimeHelper::RunOnMainThread(nullptr), System::ArgumentNullException);
}

TEST_F(RuntimeHelperTest, SecondHelperRemovesItselfAndFirstStays) {
  RuntimeHelper* first = CreateHelper();
  RuntimeHelper* second = CreateHelper();
  EXPECT_EQ(RuntimeHelper::Instance(), first);
  // The second component is destroyed as soon as it is added, and CreateHelper still returns its
  // pointer. Such a pointer has to be tested with IsAlive, not against null.
  EXPECT_FALSE(Engine::Object::IsAlive(second));
  EXPECT_TRUE(Engine::Object::IsAlive(second->gameObject()));  // only the component goes
}

// A plain function has a fixed address, so passing it again names the same callback. That lets the
// removal below find what was added.
void FocusA(bool) {}

TEST_F(RuntimeHelperTest, FanOutIsGuardedRunsAppendedCallbacksAndSkipsDuplicates) {
  CreateHelper();
  std::vector<std::string> calls;
  RuntimeHelper::BoolCallback late(&calls, [&calls](bool focus) {
    calls.push_back(std::string("late ") + (focus ? "1" : "0"));
  });
  RuntimeHelper::BoolCallback failing([](bool) { throw std::runtime_error("bad callback"); });
  // This callback registers another one while the fan-out is running, so the list grows during the
  // pass.
  RuntimeHelper::BoolCallback appender([&](bool focus) {
    calls.push_back(std::string("appender ") + (focus ? "1" : "0"));
    RuntimeHelper::AddFocusCallback(late);
  });
  RuntimeHelper::AddFocusCallback(failing);
  RuntimeHelper::AddFocusCallback(appender);
  RuntimeHelper::AddFocusCallback(appender);  // once only
  RuntimeHelper::AddFocusCallback(&FocusA);
  EXPECT_TRUE(RuntimeHelper::RemoveFocusCallback(&FocusA));
  EXPECT_FALSE(RuntimeHelper::RemoveFocusCallback(&FocusA));

  Engine::FrameLoop::SendFocus(false);
  // One focus event passes through the list as follows: failing throws and is logged, appender
  // runs once despite being added twice, and late, added during the pass, still runs in it.
  EXPECT_EQ(calls, (std::vector<std::string>{"appender 0", "late 0"}));
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Exception executing action in OnApplicationFocus:bad callback\n"));

  int quits = 0;
  RuntimeHelper::AddQuitCallback(RuntimeHelper::Callback([] { throw std::runtime_error("quit failed"); }));
  RuntimeHelper::AddQuitCallback(RuntimeHelper::Callback([&] { ++quits; }));
  Engine::FrameLoop::Quit();
  // The counter comes after the throwing callback, so 1 shows that each quit callback is guarded
  // on its own. This differs from the action queue, where a failure ends the batch.
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Exception executing action in OnApplicationQuit:quit failed"));
}

TEST_F(RuntimeHelperTest, ToMainThreadWrappersQueueEachCallWithItsArguments) {
  CreateHelper();
  std::vector<int> sums;
  auto wrapped =
      RuntimeHelper::ToMainThread(std::function<void(int, int)>([&](int a, int b) { sums.push_back(a + b); }));
  // Calling the wrapper on the worker only queues the work. sums is thus still empty after the
  // join, and the main thread is the one that fills it, without a lock.
  std::thread worker([&] {
    wrapped(1, 2);
    wrapped(10, 20);
  });
  worker.join();
  EXPECT_TRUE(sums.empty());
  driver.Step(1);
  // Each call keeps its own arguments: 1 + 2 = 3 and 10 + 20 = 30, in the order of the calls.
  EXPECT_EQ(sums, (std::vector<int>{3, 30}));
  RuntimeHelper::ToMainThread(RuntimeHelper::MainAction())();  // a null action gives a do-nothing wrapper
  driver.Step(1);
}

}  // namespace
