// Delegate identity and multicast event semantics: snapshot raises, removal by identity, threads.
#include "platform/system/event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using System::Delegate;
using System::Event;

// FreeA and FreeB carry no state, so this pointer is how they reach the running test's log. The
// fixture sets it before each test and clears it after; calling either function outside an
// EventTest would dereference null.
std::vector<std::string>* g_log = nullptr;
void FreeA(int v) { g_log->push_back("A" + std::to_string(v)); }
void FreeB(int v) { g_log->push_back("B" + std::to_string(v)); }

// A delegate made from a Listener binds the object's address and a method, so the object and its
// log must outlive the raises. The "o" that Other adds keeps the two methods apart in the log.
struct Listener {
  std::vector<std::string>* log;
  std::string name;
  void On(int v) { log->push_back(name + std::to_string(v)); }
  void Other(int v) { log->push_back(name + "o" + std::to_string(v)); }
};

class EventTest : public ::testing::Test {
protected:
  void SetUp() override { g_log = &log; }
  void TearDown() override { g_log = nullptr; }
  std::vector<std::string> log;
};

// The rows show that equality follows how a delegate was made: by function, by object and method,
// by token, or by one particular wrap. In the "same token" row the two lambdas have different
// types and still compare equal, so the token decides and the callable is not compared.
TEST_F(EventTest, DelegateIdentity) {
  Listener x{&log, "x"}, y{&log, "y"};
  // One lambda feeds three wraps. Copies of a wrap stay equal, but wrapping the lambda again gives
  // a new identity, so code that wants to remove such a handler must keep the delegate it added.
  auto lambda = [](int) {};
  Delegate<void(int)> wrapped(lambda);
  Delegate<void(int)> copy = wrapped;
  int owner = 0, other = 0;
  struct Case {
    const char* what;
    Delegate<void(int)> a, b;
    bool equal;
  } cases[] = {
      {"same free function", &FreeA, &FreeA, true},
      {"different free functions", &FreeA, &FreeB, false},
      {"same object and method", {&x, &Listener::On}, {&x, &Listener::On}, true},
      {"other object", {&x, &Listener::On}, {&y, &Listener::On}, false},
      {"other method", {&x, &Listener::On}, {&x, &Listener::Other}, false},
      {"copies of a wrapped callable", wrapped, copy, true},
      {"two wraps of one callable", Delegate<void(int)>(lambda), Delegate<void(int)>(lambda), false},
      {"same token", {&owner, [](int) {}}, {&owner, [](int) {}}, true},
      {"other token", {&owner, [](int) {}}, {&other, [](int) {}}, false},
      {"token against method on the same object", {&x, [](int) {}}, {&x, &Listener::On}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.a == c.b, c.equal) << c.what;
}

TEST_F(EventTest, RaisesInOrderAndRemovesLastEqualHandler) {
  Event<int> event;
  EXPECT_FALSE(event);
  event.Invoke(0);  // no handlers: nothing happens
  event += &FreeA;
  event += &FreeB;
  event += &FreeA;  // duplicates are allowed
  EXPECT_TRUE(event.HasHandlers());
  event.Invoke(1);
  EXPECT_EQ(log, (std::vector<std::string>{"A1", "B1", "A1"}));

  log.clear();
  // The list A, B, A loses its third entry and leaves A, B. Removing the first match instead would
  // log B2 before A2, so the order of the expected log tells the two rules apart.
  event -= &FreeA;  // removes the last one, as multicast delegates do
  event.Invoke(2);
  EXPECT_EQ(log, (std::vector<std::string>{"A2", "B2"}));

  event -= Delegate<void(int)>([](int) {});  // absent: no-op
  EXPECT_EQ(event.Count(), 2u);
  event -= &FreeA;
  event -= &FreeB;
  EXPECT_FALSE(event);
}

TEST_F(EventTest, AddUniqueKeepsOneCopy) {
  Event<int> event;
  Listener x{&log, "x"};
  EXPECT_TRUE(event.AddUnique({&x, &Listener::On}));
  // The second delegate is built separately but binds the same object and method, so it counts as
  // a duplicate and the call reports false.
  EXPECT_FALSE(event.AddUnique({&x, &Listener::On}));
  event.Invoke(1);
  EXPECT_EQ(log, (std::vector<std::string>{"x1"}));
}

TEST_F(EventTest, ChangesDuringRaiseApplyToTheNextRaise) {
  Event<int> event;
  int token = 0;
  Delegate<void(int)> later(&token, [this](int v) { log.push_back("later" + std::to_string(v)); });
  Delegate<void(int)> added([this](int v) { log.push_back("added" + std::to_string(v)); });
  // Declared empty first because the lambda below must name it. The lambda captures it by
  // reference, so it sees the assigned delegate when it runs; a capture by value would copy the
  // empty one and remove nothing.
  Delegate<void(int)> self;
  self = Delegate<void(int)>(&log, [&](int v) {
    log.push_back("self" + std::to_string(v));
    event.Remove(self);   // remove yourself
    event.Remove(later);  // and a later handler: the running raise still calls it
    event.Add(added);     // not called in this raise
  });
  event += self;
  event += later;
  // The raise works on the handlers present at its start, self and later. When it ends the list
  // holds just added, which is why the second raise logs a single entry.
  event.Invoke(1);
  EXPECT_EQ(log, (std::vector<std::string>{"self1", "later1"}));
  log.clear();
  event.Invoke(2);
  EXPECT_EQ(log, (std::vector<std::string>{"added2"}));
}

TEST_F(EventTest, TwoRemovalsInOneRaiseAndNestedRaise) {
  Event<int> event;
  Delegate<void(int)> first, second, third;
  first = Delegate<void(int)>([&](int v) {
    log.push_back("first" + std::to_string(v));
    // The guard ends the recursion: the nested raise passes 10, so first logs "first10" and goes
    // no further.
    if (v == 1) {
      event.Remove(second);
      event.Remove(third);
      event.Invoke(10);  // nested raise sees the handlers left now
    }
  });
  second = Delegate<void(int)>([&](int v) { log.push_back("second" + std::to_string(v)); });
  third = Delegate<void(int)>([&](int v) { log.push_back("third" + std::to_string(v)); });
  event += first;
  event += second;
  event += third;
  event.Invoke(1);
  // The nested raise starts after both removals and finds first alone. The outer raise then
  // resumes its own snapshot, so second and third still run with 1, after "first10".
  EXPECT_EQ(log, (std::vector<std::string>{"first1", "first10", "second1", "third1"}));
  EXPECT_EQ(event.Count(), 1u);
}

TEST_F(EventTest, ExceptionStopsTheRaiseAndPropagates) {
  Event<int> event;
  event += &FreeA;
  event += Delegate<void(int)>([](int) { throw std::runtime_error("boom"); });
  event += &FreeB;
  // The exception leaves Invoke on the calling thread, and FreeB, added after the throwing
  // handler, is not reached.
  EXPECT_THROW(event.Invoke(1), std::runtime_error);
  EXPECT_EQ(log, (std::vector<std::string>{"A1"}));
}

TEST(EventThreads, ConcurrentAddRemoveAndRaise) {
  Event<> event;
  // Handlers run on the raising thread while the workers change the list, so the counter is
  // atomic. Relaxed increments are enough, because the value is read only after all threads are
  // joined.
  std::atomic<int> calls{0};
  std::atomic<bool> stop{false};
  std::thread raiser([&] {
    while (!stop.load()) event.Invoke();
  });
  std::vector<std::thread> workers;
  // Each worker uses its own element's address as token, so its Remove can match only handlers it
  // added itself.
  static int tokens[4];
  for (int t = 0; t < 4; ++t) {
    workers.emplace_back([&, t] {
      for (int i = 0; i < 500; ++i) {
        Delegate<void()> handler(&tokens[t], [&] { calls.fetch_add(1, std::memory_order_relaxed); });
        event.Add(handler);
        event.Remove(handler);
      }
      // The 500 add and remove pairs cancel out, so this last handler is the one that stays: one
      // per worker, four in all.
      event.Add(Delegate<void()>(&tokens[t], [&] { calls.fetch_add(1, std::memory_order_relaxed); }));
    });
  }
  // Workers are joined before the stop flag is set, so raises can overlap their changes until the
  // end. The raiser must be joined before calls is reset, or a late raise could add to the final
  // count of 4.
  for (auto& w : workers) w.join();
  stop = true;
  raiser.join();
  EXPECT_EQ(event.Count(), 4u);
  calls = 0;
  event.Invoke();
  EXPECT_EQ(calls.load(), 4);
}

}  // namespace
