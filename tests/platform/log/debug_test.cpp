// The log: main-thread delivery of the notification, exception line texts, handler identity, the capture sink.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/log/debug.h"
#include "platform/log/log_capture.h"
#include "platform/system/exceptions.h"

namespace {

using Engine::Debug;
using Engine::LogCapture;
using Engine::LogType;

// One delivered line, with the id of the thread the handler ran on. That id is what shows where
// delivery happened, as opposed to where the line was logged.
struct Received {
  std::string message;
  std::string stackTrace;
  LogType type;
  std::thread::id thread;
};

// The handler is a free function and cannot hold a fixture, so it finds the running test's vector
// through this pointer. It is null outside SetUp and TearDown.
std::vector<Received>* g_received = nullptr;

// A named function, so that the same expression can subscribe and unsubscribe it. It takes no
// lock, because handlers are run on the main thread only.
void RecordHandler(const std::string& message, const std::string& stackTrace, LogType type) {
  if (g_received != nullptr) g_received->push_back({message, stackTrace, type, std::this_thread::get_id()});
}

class DebugTest : public ::testing::Test {
protected:
  // The order matters. DeliverPending does nothing off the main thread, so the thread is
  // registered first; the queue is drained before the handler is added, so lines left by an
  // earlier test cannot land in this one.
  void SetUp() override {
    Debug::SetQuiet(true);
    Debug::SetMainThread();
    Debug::DeliverPending();
    g_received = &received;
    Debug::LogMessageReceived() += RecordHandler;
  }
  void TearDown() override {
    // The event outlives the fixture, so the handler has to go before the vector it writes to is
    // destroyed.
    Debug::LogMessageReceived() -= RecordHandler;
    g_received = nullptr;
  }
  std::vector<Received> received;
};

TEST_F(DebugTest, MainThreadMessagesReachHandlersAtOnceWithTheirType) {
  Debug::Log("info");
  Debug::LogWarning("careful");
  Debug::LogError("broken");
  Debug::LogAssertion("assumed");
  // An assert and not an expect, since the lines below index into the vector.
  ASSERT_EQ(received.size(), 4u);
  EXPECT_EQ(received[0].type, LogType::Log);
  EXPECT_EQ(received[1].type, LogType::Warning);
  EXPECT_EQ(received[2].type, LogType::Error);
  EXPECT_EQ(received[3].type, LogType::Assert);
  EXPECT_EQ(received[2].message, "broken");
  EXPECT_EQ(received[2].stackTrace, "");
}

TEST_F(DebugTest, OtherThreadMessagesWaitForDeliverPendingAndArriveOnTheMainThread) {
  LogCapture capture;
  std::thread worker([] {
    for (int i = 0; i < 3; ++i) Debug::LogError("from worker " + std::to_string(i));
  });
  // Joining first guarantees that all three lines have been logged, so an empty vector means they
  // are waiting and not that they are late.
  worker.join();
  EXPECT_TRUE(received.empty());
  // The capture sink records at once, whatever the thread.
  EXPECT_EQ(capture.Count(LogType::Error, "from worker"), 3u);

  Debug::DeliverPending();
  ASSERT_EQ(received.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(received[i].message, "from worker " + std::to_string(i));
    EXPECT_EQ(received[i].thread, std::this_thread::get_id());
  }
  // The first call emptied the queue, so a second one must not repeat the lines.
  Debug::DeliverPending();
  EXPECT_EQ(received.size(), 3u);
}

// A worker's own call must neither run handlers nor drop the queue: the line has to be still there
// for the main thread's call afterwards.
TEST_F(DebugTest, DeliverPendingOffTheMainThreadDeliversNothing) {
  std::thread worker([] {
    Debug::Log("queued");
    Debug::DeliverPending();
  });
  worker.join();
  EXPECT_TRUE(received.empty());
  Debug::DeliverPending();
  ASSERT_EQ(received.size(), 1u);
}

TEST_F(DebugTest, QueuedMessagesPrecedeALaterMainThreadMessage) {
  std::thread worker([] { Debug::Log("earlier"); });
  worker.join();
  // No DeliverPending is needed here. Logging on the main thread hands out the queued lines before
  // its own, which keeps the order in which they were logged.
  Debug::Log("later");
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].message, "earlier");
  EXPECT_EQ(received[1].message, "later");
}

TEST_F(DebugTest, ExceptionLineNamesTheTypeOrFallsBackToException) {
  struct Case {
    // An exception_ptr keeps the full type of the object. A std::exception stored by value would
    // be sliced and lose the name under test.
    std::exception_ptr error;
    std::string line;
  };
  // The text passed to ArgumentNullException does not show up in its line, which ends after the
  // colon and the space. Types from the standard library get the plain Exception prefix.
  const std::vector<Case> cases = {
      {std::make_exception_ptr(System::FormatException("bad digits")), "FormatException: bad digits"},
      {std::make_exception_ptr(System::ArgumentNullException("action")), "ArgumentNullException: "},
      {std::make_exception_ptr(System::Exception("plain")), "Exception: plain"},
      {std::make_exception_ptr(std::runtime_error("std error")), "Exception: std error"},
  };
  for (const Case& c : cases) {
    received.clear();
    try {
      // Throwing again gives LogException a reference to the original object, so the line can
      // depend on its real type although the catch names only the base.
      std::rethrow_exception(c.error);
    } catch (const std::exception& e) {
      Debug::LogException(e);
    }
    ASSERT_EQ(received.size(), 1u) << c.line;
    EXPECT_EQ(received[0].message, c.line);
    EXPECT_EQ(received[0].type, LogType::Exception);
    EXPECT_EQ(received[0].stackTrace, "");
  }
}

TEST_F(DebugTest, HandlersAreRemovedByIdentityAndRemovingBeforeAddingIsHarmless) {
  // Remove-then-add, as callers do to avoid double subscription.
  Debug::LogMessageReceived() -= RecordHandler;
  // The handler is already gone after the line above, so this removal finds nothing to remove and
  // must have no effect.
  Debug::LogMessageReceived() -= RecordHandler;
  Debug::LogMessageReceived() += RecordHandler;
  Debug::Log("once");
  EXPECT_EQ(received.size(), 1u);

  int calls = 0;
  // Kept in a named object because adding and removing must use the same handler; a second lambda
  // with the same body would be a different one.
  Engine::LogMessageHandler counter([&calls](const std::string&, const std::string&, LogType) { ++calls; });
  Debug::LogMessageReceived() += counter;
  Debug::Log("twice");
  Debug::LogMessageReceived() -= counter;
  Debug::Log("thrice");
  EXPECT_EQ(calls, 1);
  // RecordHandler saw once, twice and thrice, while the counter was subscribed for twice alone.
  EXPECT_EQ(received.size(), 3u);
}

TEST_F(DebugTest, AThrowingHandlerNeverReachesTheCodeThatLogged) {
  // Covers both delivery paths: the direct call from Log on the main thread, and the queue emptied
  // by DeliverPending. An exception from a handler has to stop inside each of them.
  Engine::LogMessageHandler failing(
      [](const std::string&, const std::string&, LogType) { throw std::runtime_error("handler fault"); });
  Debug::LogMessageReceived() += failing;
  EXPECT_NO_THROW(Debug::Log("line"));
  std::thread worker([] { Debug::Log("queued line"); });
  worker.join();
  EXPECT_NO_THROW(Debug::DeliverPending());
  Debug::LogMessageReceived() -= failing;
  // The handler added before the failing one still got both lines.
  EXPECT_EQ(received.size(), 2u);
}

TEST_F(DebugTest, CaptureRecordsOnlyWhileAliveAndMatchesSubstrings) {
  Debug::Log("before");
  {
    LogCapture capture;
    Debug::Log("level 3 loaded");
    Debug::LogWarning("level 3 slow");
    EXPECT_TRUE(capture.Contains("level 3"));
    EXPECT_TRUE(capture.Contains(LogType::Warning, "slow"));
    EXPECT_FALSE(capture.Contains(LogType::Error, "level"));
    EXPECT_FALSE(capture.Contains("before"));
    EXPECT_EQ(capture.Count("level 3"), 2u);
    // Filters by type with no text. Of the two lines captured one is a warning, so one is left.
    EXPECT_EQ(capture.Count(LogType::Log), 1u);
    capture.Clear();
    EXPECT_TRUE(capture.Entries().empty());
  }
  LogCapture later;
  EXPECT_TRUE(later.Entries().empty());
}

// Four threads log 200 lines each, so both totals must be 800 with nothing lost or delivered
// twice.
TEST_F(DebugTest, ManyThreadsLogSafely) {
  LogCapture capture;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([] {
      for (int i = 0; i < 200; ++i) Debug::Log("concurrent");
    });
  }
  // Draining while the workers may still be logging lets the two sides of the queue overlap. The
  // loop can end before the workers do, so the call after the joins collects the rest.
  for (int i = 0; i < 100; ++i) Debug::DeliverPending();
  for (auto& thread : threads) thread.join();
  Debug::DeliverPending();
  EXPECT_EQ(capture.Count("concurrent"), 800u);
  EXPECT_EQ(received.size(), 800u);
}

}  // namespace

namespace {

// The switch acts before both outputs, so a hidden line reaches neither the capture sink nor the
// handlers, and it is not held back for later.
TEST_F(DebugTest, ADisabledLoggerDropsLinesEverywhere) {
  Engine::LogCapture capture;
  Engine::Debug::SetLogEnabled(false);
  Engine::Debug::LogError("hidden");
  // SetUp does not turn logging on again, so leaving it off here would silence the tests that run
  // afterwards in this process.
  Engine::Debug::SetLogEnabled(true);
  Engine::Debug::LogError("shown");
  EXPECT_FALSE(capture.Contains("hidden"));
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].message, "shown");
}

}  // namespace
