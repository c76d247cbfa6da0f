// The pooled collections: filling, comparers, give-back, the list's capacity trim, and use from many threads.
#include <list>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "framework/foundation/collections/temp_collection.h"
#include "test_helpers.h"

namespace Zelvane {
namespace {

using Testing::CaseInsensitiveComparer;
using Testing::EmptiedPool;
using Testing::Item;

// Takes collections from per-type pools, fills them, disposes them and checks what the next owner
// finds. Contents, comparers and callbacks must be gone after Dispose, and a list must also shed
// excess capacity. Several tests run twice, with a warm pool and with an emptied one, because a
// newly built instance and a reused one are filled on different paths. The pools are shared by the
// whole process, so tests that need the very same instance back use an item type of their own.
// Calls through the general collection interfaces and a multithreaded run complete the picture.
TEST(TempList, CapacityIsTrimmedByHowOftenTheListComesBackSmall) {
  using List = TempList<Item<1>>;  // a pool of its own: the list taken back is always the one given back
  auto list = List::Get();
  list->resize(1000);
  list->Dispose();
  EXPECT_EQ(list->capacity(), 256u) << "a list that grew large is cut back to the maximum";

  auto again = List::Get();
  ASSERT_EQ(again, list);
  EXPECT_TRUE(again->empty());

  // From version 1: a capacity of 100 is kept at versions 1 and 2 (allowances 256, 128), cut at 3 (allowance 85).
  std::vector<Item<1>>().swap(*again);
  // The swap just before dropped the old storage. reserve never shrinks a vector, so without the
  // swap the capacity would still be 256.
  again->reserve(100);
  std::vector<std::size_t> capacities;
  // The allowance is the maximum divided by the version, rounded down: 256 / 3 gives 85, which is
  // below 100 and forces the cut on the third round.
  for (int i = 0; i < 3; ++i) {
    again->Dispose();
    // The capacity is read while the list is idle, which works because the test still holds a
    // pointer to it.
    capacities.push_back(again->capacity());
    // Taking the same list again lets its version carry over to the next round.
    ASSERT_EQ(List::Get(), again);
  }
  EXPECT_EQ(capacities, (std::vector<std::size_t>{100, 100, 85}));
  // The cut started the count again; had the version gone on to 4, the allowance would be 64 and
  // 85 would not survive.
  again->Dispose();
  EXPECT_EQ(again->capacity(), 85u) << "back at version 1, 85 fits the allowance of 256";
}

TEST(TempList, GetFillsInOrderAndGetCountReservesWhetherThePoolIsEmptyOrNot) {
  // The source is unsorted, so a matching result shows that insertion order was kept.
  std::list<int> source{3, 1, 2};
  for (bool emptyPool : {true, false}) {
    SCOPED_TRACE(emptyPool ? "empty pool" : "warm pool");
    // One take and give-back leaves at least one idle list for the calls below.
    if (!emptyPool) TempList<int>::Get()->Dispose();
    // The guard sits behind a pointer so that it can exist in one round only; it is destroyed at
    // the end of that round, after the lists declared below it.
    std::unique_ptr<EmptiedPool<ObjectCachePool<TempList<int>>, TempList<int>>> emptied;
    if (emptyPool) emptied = std::make_unique<EmptiedPool<ObjectCachePool<TempList<int>>, TempList<int>>>(TempList<int>::pool());

    auto filled = TempList<int>::Get(source);
    // The cast compares the list as a plain vector, by its contents.
    EXPECT_EQ(static_cast<const std::vector<int>&>(*filled), (std::vector<int>{3, 1, 2}));
    filled->Dispose();

    // An integer argument reserves room but adds no items, so the list is large and still empty.
    auto sized = TempList<int>::Get(300);
    EXPECT_GE(sized->capacity(), 300u);
    EXPECT_TRUE(sized->empty());
    sized->Dispose();
  }
  EXPECT_THROW(TempList<int>::Get(-1), System::ArgumentOutOfRangeException);
}

TEST(TempList, WorksAsAGeneralCollection) {
  std::shared_ptr<ITempCollection<std::string>> collection = TempCollection::GetCollection<std::string>();
  collection->Add("a");
  collection->Add("b");
  EXPECT_EQ(collection->Count(), 2);
  EXPECT_TRUE(collection->Contains("b"));
  EXPECT_TRUE(collection->Remove("a"));
  EXPECT_FALSE(collection->Remove("a"));
  std::vector<std::string> target(3);
  // One item is left and index 2 is the last slot of three, so it just fits; starting at 3 leaves
  // no room and is refused.
  collection->CopyTo(target, 2);
  EXPECT_EQ(target[2], "b");
  EXPECT_THROW(collection->CopyTo(target, 3), System::ArgumentException);
  collection->Dispose();
}

TEST(TempDictionary, GetFromADictionaryHoldsEveryPairWhetherThePoolIsEmptyOrNot) {
  // A std::map is a different dictionary type from the pooled one, so the pairs have to be
  // inserted one by one under the pooled dictionary's own equality.
  const std::map<std::string, int> source{{"one", 1}, {"two", 2}, {"three", 3}};
  using Dictionary = TempDictionary<std::string, int>;
  for (bool emptyPool : {true, false}) {
    SCOPED_TRACE(emptyPool ? "empty pool" : "warm pool");
    if (!emptyPool) Dictionary::Get()->Dispose();
    std::unique_ptr<EmptiedPool<ObjectCachePool<Dictionary>, Dictionary>> emptied;
    if (emptyPool) emptied = std::make_unique<EmptiedPool<ObjectCachePool<Dictionary>, Dictionary>>(Dictionary::pool());

    auto dictionary = TempCollection::GetDictionary<std::string, int>(source);
    EXPECT_EQ(dictionary->Count(), 3);
    for (const auto& [key, value] : source) EXPECT_EQ(dictionary->at(key), value);
    dictionary->Dispose();
  }
}

TEST(TempDictionary, ComparerIsInForceWhileFillingAndResetOnGiveBack) {
  using Dictionary = TempDictionary<std::string, int>;
  // The comparer must be set before the first insertion, since a key hashed by the default rules
  // would land where a lookup of KEY does not search.
  auto dictionary = Dictionary::Get(std::vector<std::pair<std::string, int>>{{"Key", 1}},
                                    CaseInsensitiveComparer::Instance());
  EXPECT_EQ(dictionary->at("KEY"), 1);
  EXPECT_THROW(dictionary->SetComparer(nullptr), System::InvalidOperationException)
      << "changing the equality of a filled dictionary would misplace its keys";
  dictionary->Dispose();

  // Whichever instance the pool hands out, it must have the default comparer.
  auto plain = Dictionary::Get();
  EXPECT_EQ(plain->Comparer().Comparer(), EqualityComparer<std::string>::Default());
  plain->try_emplace("Key", 1);
  EXPECT_EQ(plain->count("KEY"), 0u);
  plain->Dispose();
}

TEST(TempDictionary, KeysThatRepeatUnderTheComparerAreRefusedAndNothingIsLost) {
  using Dictionary = TempDictionary<std::string, int>;
  // Warming the pool first makes the failing call take an idle instance, so the count below shows
  // whether that instance came back.
  Dictionary::Get()->Dispose();
  const int idleBefore = Dictionary::pool().InactiveCount();
  // std::map tells the two keys apart by case, so both exist in the source and clash only under
  // the case-insensitive comparer.
  const std::map<std::string, int> source{{"A", 1}, {"a", 2}};
  EXPECT_THROW(Dictionary::Get(source, CaseInsensitiveComparer::Instance()), System::ArgumentException);
  EXPECT_EQ(Dictionary::pool().InactiveCount(), idleBefore) << "the dictionary taken for the call went back";

  auto next = Dictionary::Get();
  // The failed fill had already been given one key before the clash; neither that key nor the
  // comparer may reach the next owner.
  EXPECT_EQ(next->Count(), 0);
  EXPECT_EQ(next->Comparer().Comparer(), EqualityComparer<std::string>::Default());
  next->Dispose();
}

TEST(TempDictionary, PairOperationsOfTheGeneralCollection) {
  auto dictionary = TempDictionary<int, int>::Get();
  ICollection<KeyValuePair<int, int>>& pairs = *dictionary;
  pairs.Add({1, 10});
  // The key alone decides the clash, so a different value does not help, and the old value 10
  // stays in place.
  EXPECT_THROW(pairs.Add({1, 11}), System::ArgumentException);
  EXPECT_TRUE(pairs.Contains({1, 10}));
  EXPECT_FALSE(pairs.Contains({1, 11}));
  // A pair is removed only if key and value both match; the entry survives this call and is
  // removed further down.
  EXPECT_FALSE(pairs.Remove({1, 11}));
  auto walker = pairs.GetEnumerator();
  ASSERT_TRUE(walker->MoveNext());
  EXPECT_EQ(walker->Current(), (KeyValuePair<int, int>{1, 10}));
  EXPECT_FALSE(walker->MoveNext());
  EXPECT_TRUE(pairs.Remove({1, 10}));
  dictionary->Dispose();
}

TEST(TempHashSet, CaseInsensitiveFillKeepsOneItemWhetherThePoolIsEmptyOrNot) {
  using Set = TempHashSet<std::string>;
  const std::vector<std::string> items{"A", "a"};
  for (bool emptyPool : {true, false}) {
    SCOPED_TRACE(emptyPool ? "empty pool" : "warm pool");
    if (!emptyPool) Set::Get()->Dispose();
    std::unique_ptr<EmptiedPool<ObjectCachePool<Set>, Set>> emptied;
    if (emptyPool) emptied = std::make_unique<EmptiedPool<ObjectCachePool<Set>, Set>>(Set::pool());

    // Unlike the dictionary, a set drops a repeated item silently: A is stored and a is ignored.
    auto set = TempCollection::GetHashSet<std::string>(items, CaseInsensitiveComparer::Instance());
    EXPECT_EQ(set->Count(), 1);
    EXPECT_TRUE(set->Contains("A"));
    set->Dispose();

    auto plain = Set::Get(items);
    EXPECT_EQ(plain->Count(), 2) << "after give-back the default equality is back";
    plain->Dispose();
  }
}

TEST(TempHashSet, ComparerChangesOnlyWhileEmpty) {
  auto set = TempHashSet<std::string>::Get(CaseInsensitiveComparer::Instance());
  set->Add("x");
  set->Add("X");
  EXPECT_EQ(set->Count(), 1);
  EXPECT_THROW(set->SetComparer(nullptr), System::InvalidOperationException);
  // Clearing removes the stored hashes, so a new equality can no longer misplace anything.
  set->Clear();
  set->SetComparer(nullptr);
  // The same two additions now give two items, which proves that the default equality is in force.
  set->Add("x");
  set->Add("X");
  EXPECT_EQ(set->Count(), 2);
  set->Dispose();
}

TEST(TempQueue, EnqueuesInOrderAndRefusesRemovingAChosenItem) {
  auto queue = TempCollection::GetQueue<int>(std::vector<int>{1, 2});
  ICollection<int>& collection = *queue;
  collection.Add(3);
  EXPECT_FALSE(collection.IsReadOnly());
  EXPECT_TRUE(collection.Contains(3));
  std::vector<int> copy(3);
  collection.CopyTo(copy, 0);
  EXPECT_EQ(copy, (std::vector<int>{1, 2, 3}));
  // A queue gives up items only at its head, so removal by value is refused even though 1 is
  // present.
  EXPECT_THROW(collection.Remove(1), System::NotSupportedException);
  // The refused removal left the order untouched: 1 is still at the head.
  EXPECT_EQ(queue->Dequeue(), 1);
  EXPECT_EQ(queue->Peek(), 2);
  collection.Clear();
  EXPECT_THROW(queue->Dequeue(), System::InvalidOperationException);
  queue->Dispose();
  auto next = TempQueue<int>::Get();
  EXPECT_EQ(next->Count(), 0);
  next->Dispose();
}

TEST(CallbackCollection, TurnsAddsAndRemovesIntoCallbacksAndHoldsNothing) {
  std::vector<std::string> log;
  CallbackCollection<int> collection([&](const int& v) { log.push_back("add " + std::to_string(v)); },
                                     [&](const int& v) { log.push_back("remove " + std::to_string(v)); });
  collection.Add(1);
  // 2 was never added; the result says only that the call was handled.
  EXPECT_TRUE(collection.Remove(2));
  EXPECT_EQ(collection.Count(), 0);
  EXPECT_FALSE(collection.Contains(1));
  EXPECT_FALSE(collection.GetEnumerator()->MoveNext());
  EXPECT_EQ(log, (std::vector<std::string>{"add 1", "remove 2"}));

  CallbackCollection<int> silent;
  silent.Add(1);
  EXPECT_TRUE(silent.Remove(1)) << "remove reports success even without a callback";
}

TEST(TempCallbackCollection, ForgetsItsCallbacksWhenGivenBack) {
  using Tagged = Item<2>;  // a pool of its own, so the collection taken back is the one given back
  int calls = 0;
  auto collection = TempCollection::GetCallbackCollection<Tagged>([&](const Tagged&) { ++calls; });
  collection->Add(Tagged{});
  EXPECT_EQ(calls, 1);
  collection->Dispose();

  // Null means no callback. One kept from the previous owner could refer to captured locals that
  // no longer exist.
  auto again = TempCallbackCollection<Tagged>::Get(nullptr);
  ASSERT_EQ(again, collection);
  again->Add(Tagged{});
  again->Remove(Tagged{});
  // Neither the second Add nor the Remove reached the old callback, which would have raised the
  // count to 2 or more.
  EXPECT_EQ(calls, 1);
  again->Dispose();
}

// Many owners on many threads take, fill and give back pooled lists and dictionaries; each sees only its own items.
TEST(PooledCollections, ThreadsTakeFillAndGiveBackWithoutSharingAnInstance) {
  std::atomic<bool> failed{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 500; ++i) {
        auto list = TempList<int>::Get();
        // The length runs from 40 to 339, so some lists stay under the maximum capacity of 256 and
        // others outgrow it and are trimmed on give-back.
        for (int k = 0; k < 40 + (i % 300); ++k) list->push_back(t);
        for (int value : *list) {
          if (value != t) failed = true;
        }
        list->Dispose();

        auto dictionary = TempDictionary<int, int>::Get();
        // The same ten keys are used by all threads, so only the value tells whose entry it is.
        for (int k = 0; k < 10; ++k) (*dictionary)[k] = t;
        for (const auto& [key, value] : *dictionary) {
          if (value != t) failed = true;
        }
        // A count other than 10 would reveal entries left by an earlier owner or a table damaged
        // by sharing.
        if (dictionary->Count() != 10) failed = true;
        dictionary->Dispose();
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_FALSE(failed.load());
}

}  // namespace
}  // namespace Zelvane
