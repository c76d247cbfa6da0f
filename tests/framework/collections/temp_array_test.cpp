// Temporary arrays: reuse of one spare per length, the shared empty array, and the small array utilities.
#include <list>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "framework/foundation/collections/temp_array.h"
#include "test_helpers.h"

namespace Zelvane {
namespace {

using Testing::Item;

// Takes short arrays from a cache that holds at most one spare per item type and length, gives
// them back and checks identity and contents on the next take. Release clears an array before
// anything else can see it, and for lengths 1 to 8 it also leaves the array in its slot, where a
// later release of that length replaces it. The arrays are filled from arguments, lists and other
// sequences. Searching, bounds checks, clearing and copying are tested on plain arrays, and
// threads finally compete for one slot.
TEST(TempArray, AGivenBackArrayIsTakenAgainWithTheNewValues) {
  auto first = TempArray::Temp(std::string("a"), std::string("b"), std::string("c"));
  TempArray::Release(first);
  EXPECT_EQ(*first, (std::vector<std::string>{"", "", ""})) << "a released array reads as defaults";
  auto second = TempArray::Temp(std::string("x"), std::string("y"), std::string("z"));
  EXPECT_EQ(second, first);
  EXPECT_EQ(*second, (std::vector<std::string>{"x", "y", "z"}));
  TempArray::Release(second);
}

TEST(TempArray, TwoLiveArraysOfOneLengthAreDistinctAndOnlyTheLastGivenBackIsKept) {
  using T = Item<10>;  // slots of their own
  auto a = TempArray::TryGetTemp<T>(4);
  auto b = TempArray::TryGetTemp<T>(4);
  EXPECT_NE(a, b);
  // The order matters: b is released last and so displaces a in the single slot.
  TempArray::Release(a);
  TempArray::Release(b);
  EXPECT_EQ(TempArray::TryGetTemp<T>(4), b);
  // The line before emptied the slot and did not release b again, so this take must allocate. The
  // test still holds a, so its address cannot be reused by chance.
  EXPECT_NE(TempArray::TryGetTemp<T>(4), a) << "the slot was emptied and a's spare had been replaced";
}

TEST(TempArray, LengthZeroSharesOneArrayAndLengthsAboveEightAreAlwaysNew) {
  EXPECT_EQ(TempArray::TryGetTemp<int>(0), TempArray::TryGetTemp<int>(0));
  EXPECT_EQ(TempArray::TryGetTemp<int>(0), TempArray::Empty<int>());
  // Nine is the first length beyond the cached ones.
  auto nine = TempArray::TryGetTemp<int>(9);
  EXPECT_EQ(nine->size(), 9u);
  (*nine)[0] = 5;
  TempArray::Release(nine);
  EXPECT_EQ((*nine)[0], 0) << "other lengths are only cleared";
  // nine is still held here, so a different pointer really means a different array.
  EXPECT_NE(TempArray::TryGetTemp<int>(9), nine);
  EXPECT_THROW(TempArray::TryGetTemp<int>(-1), System::ArgumentOutOfRangeException);
  // The item type is written out because it cannot be deduced from nullptr.
  TempArray::Release<int>(nullptr);  // a missing array does nothing
}

TEST(TempArray, FromListsAndOtherSequences) {
  std::vector<int> ten{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  auto large = TempArray::Temp(ten);
  EXPECT_EQ(*large, ten);
  TempArray::Release(large);
  EXPECT_EQ(*large, std::vector<int>(10, 0));

  EXPECT_EQ(TempArray::Temp(std::vector<int>{}), TempArray::Empty<int>());

  using T = Item<11>;
  auto cached = TempArray::Temp(std::vector<T>{{1}, {2}});
  TempArray::Release(cached);
  // Only the length chooses the slot, so a list with other values gets the same array, refilled.
  EXPECT_EQ(TempArray::Temp(std::vector<T>{{3}, {4}}), cached) << "1 to 8 items come from the cache";

  // A linked list has no constant-time index access, so its items pass through a pooled helper
  // list before the array is made.
  const std::list<int> linked{4, 5, 6};
  const int idleLists = TempList<int>::pool().InactiveCount();
  auto fromLinked = TempArray::Temp<int>(linked);
  EXPECT_EQ(*fromLinked, (std::vector<int>{4, 5, 6}));
  // If lists were idle, one was borrowed and returned and the count is unchanged; if none were, a
  // new one was made and is now idle, hence at least 1.
  EXPECT_GE(TempList<int>::pool().InactiveCount(), std::max(idleLists, 1)) << "the helper list went back";

  auto pooled = TempList<int>::Get(std::vector<int>{1, 2});
  EXPECT_EQ(*TempArray::Temp(*pooled), (std::vector<int>{1, 2}));
  pooled->Dispose();

  auto readOnly = ReadOnlyArrayExtensions::AsReadOnly(std::make_shared<std::vector<int>>(std::vector<int>{7, 8}));
  EXPECT_EQ(*TempArray::Temp<int>(readOnly), (std::vector<int>{7, 8}));
}

TEST(TempArray, Utilities) {
  // The NaN stands before 3, so the first search also has to step past it.
  auto array = TempArray::Temp(1.0f, std::numeric_limits<float>::quiet_NaN(), 3.0f);
  EXPECT_EQ(TempArray::IndexOf(array, 3.0f), 2);
  EXPECT_EQ(TempArray::IndexOf(array, std::numeric_limits<float>::quiet_NaN()), 1) << "default equality: NaN equals NaN";
  EXPECT_EQ(TempArray::IndexOf(array, 9.0f), -1);

  std::vector<int> list{5, 6, 7};
  // Both 6 and 7 match; the index of the first one is returned.
  EXPECT_EQ(TempArray::IndexOf<int>(list, [](const int& v) { return v > 5; }), 1);
  EXPECT_EQ(TempArray::IndexOf<int>(list, [](const int& v) { return v > 9; }), -1);

  struct Case {
    int index;
    bool inBounds;
  };
  auto three = MakeArray<int>(3);
  // The valid indices of three elements are 0 to 2, so the cases lie on both sides of both ends.
  for (const Case& c : {Case{-1, false}, Case{0, true}, Case{2, true}, Case{3, false}}) {
    EXPECT_EQ(TempArray::InBounds(three, c.index), c.inBounds) << c.index;
  }

  TempArray::Clear(array);
  EXPECT_EQ(*array, (std::vector<float>{0, 0, 0}));
  TempArray::Clear(Array<float>());

  auto destination = MakeArray<int>(4);
  // Two items starting at index 1 fill indices 1 and 2 and leave the outer elements at 0.
  TempArray::Copy(std::list<int>{1, 2}, destination, 1);
  EXPECT_EQ(*destination, (std::vector<int>{0, 1, 2, 0}));
  // Two items from index 3 would need a length of 5, but the array has 4.
  EXPECT_THROW(TempArray::Copy(std::list<int>{1, 2}, destination, 3), System::IndexOutOfRangeException);
  auto list2 = TempList<int>::Get(std::vector<int>{8, 9});
  // The cast hides the concrete list, so the copy goes through the collection interface.
  TempArray::Copy(static_cast<const ICollection<int>&>(*list2), destination, 2);
  EXPECT_EQ(*destination, (std::vector<int>{0, 1, 8, 9}));
  list2->Dispose();
}

// Threads that take and give back arrays of one length never receive an array another thread holds.
TEST(TempArray, ThreadsNeverShareAnArray) {
  std::atomic<bool> failed{false};
  std::vector<std::thread> threads;
  // Counting from 1 keeps the threads' values apart from the 0 of a cleared array, so an array
  // released while still in use shows up as well.
  for (int t = 1; t <= 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 3000; ++i) {
        // Four items are always asked for, so all threads compete for the same slot.
        auto array = TempArray::Temp<long>(t, t, t, t);
        // Yielding while the array is held gives another thread time to overwrite it if both
        // received the same one.
        std::this_thread::yield();
        for (long v : *array) {
          if (v != t) failed = true;
        }
        TempArray::Release(array);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_FALSE(failed.load());
}

}  // namespace
}  // namespace Zelvane
