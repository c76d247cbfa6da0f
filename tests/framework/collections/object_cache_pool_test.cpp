// The object pool: sizing, reset timing, give-back rules, threads; and the set pop it takes idle objects with.
#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include <gtest/gtest.h>

#include "framework/foundation/collections/object_cache_pool.h"
#include "framework/helpers/c.h"

namespace Zelvane {
namespace {

// Puts small counting objects through the take and give-back cycle of a pool and watches how many
// stay idle, when the reset callback runs and whether the same object returns. GetInstance falls
// back to construction when nothing is idle, TryGetInstance does not, and Release answers whether
// the pool accepts the object. Most tests keep their own pointer to a released object so that they
// can inspect it while it is idle. A threaded run then stresses the same cycle, and the last test
// covers taking the first element out of a set.
struct Widget {
  int resets = 0;
  int payload = 0;
};

using WidgetPool = ObjectCachePool<Widget>;

TEST(ObjectCachePool, SizeOfZeroOrLessKeepsSixtyFourIdleObjects) {
  for (int size : {0, -1}) {
    WidgetPool pool(size);
    EXPECT_EQ(pool.CacheSize(), WidgetPool::DEFAULT_CACHESIZE);
    for (int i = 0; i < 64; ++i) EXPECT_TRUE(pool.Release(std::make_shared<Widget>()));
    auto extra = std::make_shared<Widget>();
    EXPECT_FALSE(pool.Release(extra)) << "the 65th give-back finds the pool full";
    EXPECT_EQ(pool.InactiveCount(), 64);
    // A refused object is left to its owner, and the pool does not report it as idle.
    EXPECT_FALSE(pool.IsTreatedAsInactive(extra));
  }
  WidgetPool pool(3);
  // The setter applies the same rule as the constructor: a size that is not positive means the
  // default.
  pool.SetCacheSize(-5);
  EXPECT_EQ(pool.CacheSize(), 64);
}

TEST(ObjectCachePool, ResetRunsOnGiveBackOrOnTakeButNeverOnANewObject) {
  struct Case {
    bool resetOnGet;
    int resetsAfterRelease;
    int resetsAfterTake;
  };
  // Both settings give one reset per cycle and differ only in its place: give-back goes 1 then 1,
  // reset on take goes 0 then 1.
  for (const Case& c : {Case{false, 1, 1}, Case{true, 0, 1}}) {
    SCOPED_TRACE(c.resetOnGet ? "reset on get" : "reset on give-back");
    // A null constructor delegate makes the pool use the default constructor of Widget.
    WidgetPool pool(4, nullptr, [](Widget& w) { ++w.resets; }, c.resetOnGet);
    auto fresh = pool.GetInstance();
    EXPECT_EQ(fresh->resets, 0) << "a newly constructed object is never reset";
    ASSERT_TRUE(pool.Release(fresh));
    EXPECT_EQ(fresh->resets, c.resetsAfterRelease);
    std::shared_ptr<Widget> taken;
    ASSERT_TRUE(pool.TryGetInstance(taken));
    EXPECT_EQ(taken, fresh);
    EXPECT_EQ(taken->resets, c.resetsAfterTake);
  }
}

TEST(ObjectCachePool, TakesIdleObjectsBeforeMakingNewOnes) {
  int constructed = 0;
  // The counter in the delegate tells a reused object from a new one even where the pointers are
  // not compared.
  WidgetPool pool(2, [&] {
    ++constructed;
    return std::make_shared<Widget>();
  });
  std::shared_ptr<Widget> none;
  EXPECT_FALSE(pool.TryGetInstance(none));
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(constructed, 0) << "TryGetInstance never constructs";

  auto a = pool.GetInstance();
  EXPECT_EQ(constructed, 1);
  ASSERT_TRUE(pool.Release(a));
  EXPECT_TRUE(pool.IsTreatedAsInactive(a));
  // A second Release of an idle object reports success but must not store it twice, or two later
  // callers would receive the same object.
  EXPECT_TRUE(pool.Release(a)) << "an object already idle is kept once";
  EXPECT_EQ(pool.InactiveCount(), 1);
  EXPECT_EQ(pool.GetInstance(), a);
  EXPECT_EQ(constructed, 1);
  EXPECT_FALSE(pool.IsTreatedAsInactive(a));

  // The interface must reach the same idle objects as the pool itself.
  ICachePool<Widget>& untyped = pool;
  untyped.Release(a);
  EXPECT_EQ(untyped.GetInstance(), a);
}

TEST(ObjectCachePool, GivingBackNothingIsRefused) {
  WidgetPool pool(1);
  try {
    pool.Release(nullptr);
    FAIL();
  } catch (const System::ArgumentNullException& error) {
    EXPECT_EQ(error.ParamName(), "obj");
  }
}

TEST(ObjectCachePool, TypesWithoutAParameterlessConstructorNeedAConstructorDelegate) {
  struct Named {
    explicit Named(std::string n) : name(std::move(n)) {}
    std::string name;
  };
  ObjectCachePool<Named> pool(1, [] { return std::make_shared<Named>("made"); });
  EXPECT_EQ(pool.GetInstance()->name, "made");
  // The missing delegate is reported when the pool is built, not at the first GetInstance.
  EXPECT_THROW(ObjectCachePool<Named>(1), System::ArgumentNullException);
}

// Several threads take, use and give back objects of a pool that is often full; every idle object must have
// been reset (also one given back while the pool looked full but had room by the time it was added), and no
// object may ever be handed to two owners at once.
TEST(ObjectCachePool, ThreadsShareOnePoolSafely) {
  // Six threads compete for two idle places, so both construction and refused give-backs are
  // common.
  WidgetPool pool(2, nullptr, [](Widget& w) { w.payload = 0; });
  std::atomic<bool> failed{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < 6; ++t) {
    // The loop variable t is captured by value because it changes while the threads run.
    threads.emplace_back([&, t] {
      for (int i = 0; i < 2000; ++i) {
        auto w = pool.GetInstance();
        if (w->payload != 0) failed = true;  // an idle object that escaped its reset, or one shared by two owners
        // The mark is never 0: thread 0 writes 1. A leftover mark therefore differs from the reset
        // value the next owner expects.
        w->payload = t + 1;
        // Yielding between the write and the check gives another owner of the same object a chance
        // to overwrite the mark.
        std::this_thread::yield();
        if (w->payload != t + 1) failed = true;
        pool.Release(w);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_FALSE(failed.load());
  EXPECT_LE(pool.InactiveCount(), 2);
}

TEST(CPop, RemovesTheFirstElementOrRefusesMissingAndEmptySets) {
  // The order of an unordered set is unspecified, so a single element keeps the expected result
  // certain.
  std::unordered_set<std::string> one{"only"};
  EXPECT_EQ(C::Pop(one), "only");
  EXPECT_TRUE(one.empty());

  // std::set enumerates in sorted order, so 1 comes first although 3 was listed first.
  std::set<int> ordered{3, 1, 2};
  EXPECT_EQ(C::Pop(ordered), 1) << "the first in enumeration order";
  EXPECT_EQ(ordered, (std::set<int>{2, 3}));

  std::set<int>* missing = nullptr;
  try {
    C::Pop(missing);
    FAIL();
  } catch (const System::ArgumentNullException& error) {
    EXPECT_EQ(error.ParamName(), "set");
  }
  try {
    ordered.clear();
    C::Pop(ordered);
    FAIL();
  } catch (const System::ArgumentNullException&) {
    // Handlers are tried in order, so the missing-argument case has to be caught before the
    // general one.
    FAIL() << "an empty set is an argument error, not a missing one";
  } catch (const System::ArgumentException& error) {
    EXPECT_EQ(error.Message(), "HashSet must not be empty.");
  }
}

}  // namespace
}  // namespace Zelvane
