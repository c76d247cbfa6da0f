// The light walker, the read-only array view and the overridable comparer.
#include <any>
#include <limits>
#include <list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/foundation/collections/light_enumerator.h"
#include "framework/foundation/collections/overridable_equality_comparer.h"
#include "framework/foundation/collections/read_only_array.h"
#include "framework/foundation/collections/temp_list.h"
#include "framework/foundation/collections/temp_queue.h"
#include "test_helpers.h"

namespace Zelvane {
namespace {

// Walks vectors, linked lists and pooled collections through one enumerator type, then checks a
// read-only view that aliases an array and a comparer whose inner comparer can be replaced. For
// the walker, the kind of source matters: lists are read by position and so tolerate growth, while
// other sequences are walked through their own enumerator. The comparer tests go from the typed
// calls to the boxed ones, which depend on what the current inner comparer supports. The pooled
// sources are disposed only after the last walk over them.
TEST(LightEnumerator, ListSourceYieldsItemsAddedDuringTheWalk) {
  std::vector<int> list{1, 2};
  auto walker = LightEnumerator<int>::Create(list);
  std::vector<int> seen;
  while (walker.MoveNext()) {
    seen.push_back(walker.Current());
    // push_back may move the vector's storage and invalidate iterators, yet the walk must go on to
    // 2 and then 3. The condition holds only for the item 1, so the list grows once and the walk
    // ends.
    if (walker.Current() == 1) list.push_back(3);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(walker.Current(), 0) << "after the last item Current is the default";
}

TEST(LightEnumerator, ListSeenThroughItsCollectionInterfaceIsWalkedByIndex) {
  auto list = TempList<int>::Get();
  list->push_back(1);
  // The static type no longer says that this is a list, so the walker has to find that out from
  // the object itself.
  const ICollection<int>& collection = *list;
  LightEnumerator<int> walker(collection);
  std::vector<int> seen;
  while (walker.MoveNext()) {
    seen.push_back(walker.Current());
    // Adding only after the first item keeps the walk finite; adding on each step would feed it
    // forever.
    if (seen.size() == 1) list->push_back(2);  // an enumerator over the vector would be invalidated by this
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
  list->Dispose();
}

TEST(LightEnumerator, OtherSequencesYieldWhatTheirEnumeratorYields) {
  std::list<std::string> linked{"a", "b", "c"};
  auto queue = TempQueue<std::string>::Get(linked);
  const ICollection<std::string>& collection = *queue;

  // The elements of an initializer list are const, so the loop copies each walker before advancing
  // it.
  for (auto walker : {LightEnumerator<std::string>(linked), LightEnumerator<std::string>(collection)}) {
    std::vector<std::string> seen;
    while (walker.MoveNext()) seen.push_back(walker.Current());
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(walker.Current(), "");
    // Asking again after the end must stay false and not restart the walk.
    EXPECT_FALSE(walker.MoveNext());
  }
  queue->Dispose();
}

TEST(LightEnumerator, UntypedFormBoxesItems) {
  std::vector<int> list{7, 8};
  auto walker = LightEnumerator<>::Create(list);
  ASSERT_TRUE(walker.MoveNext());
  // any_cast to int throws if the box holds another type, so this also checks that the item was
  // boxed as a plain int.
  EXPECT_EQ(std::any_cast<int>(walker.Current()), 7);
  ASSERT_TRUE(walker.MoveNext());
  ASSERT_TRUE(walker.MoveNext() == false);
  // Past the end the untyped walker yields an empty any, not a boxed 0.
  EXPECT_FALSE(walker.Current().has_value());
}

TEST(LightEnumerator, DisposeMissingSourceAndReset) {
  std::vector<int> list{1, 2};
  LightEnumerator<int> walker(list);
  ASSERT_TRUE(walker.MoveNext());
  // One item is still unread here, so the false that follows comes from Dispose and not from
  // reaching the end.
  walker.Dispose();
  EXPECT_FALSE(walker.MoveNext());
  EXPECT_EQ(walker.Current(), 0);
  EXPECT_THROW(walker.Reset(), System::NotImplementedException);

  const std::vector<int>* missing = nullptr;
  try {
    LightEnumerator<int> none(missing);
    FAIL() << "a missing sequence must be refused";
  } catch (const System::ArgumentNullException& error) {
    EXPECT_EQ(error.ParamName(), "e");
  }
}

TEST(ReadOnlyArray, AliasesItsArrayAndChecksIndices) {
  // The test keeps its own handle to the array so that it can write through it after the view is
  // made.
  auto array = std::make_shared<std::vector<int>>(std::vector<int>{1, 2, 3});
  auto view = ReadOnlyArrayExtensions::AsReadOnly(array);
  (*array)[1] = 20;
  EXPECT_EQ(view.Count(), 3);
  EXPECT_EQ(view[1], 20) << "the view is no copy";
  EXPECT_THROW(view[3], System::IndexOutOfRangeException);
  EXPECT_THROW(view[-1], System::IndexOutOfRangeException);

  auto value = view.GetValueEnumerator();
  EXPECT_THROW(value.Current(), System::IndexOutOfRangeException) << "before the first MoveNext";
  std::vector<int> seen;
  while (value.MoveNext()) seen.push_back(value.Current());
  EXPECT_EQ(seen, (std::vector<int>{1, 20, 3}));
  // Reset goes back to before the first element, so MoveNext is needed again before Current may be
  // read.
  value.Reset();
  ASSERT_TRUE(value.MoveNext());
  EXPECT_EQ(value.Current(), 1);

  // The second enumerator is reached through a pointer, while the first is held by value; both
  // must give the same order.
  auto object = view.GetEnumerator();
  seen.clear();
  while (object->MoveNext()) seen.push_back(object->Current());
  EXPECT_EQ(seen, (std::vector<int>{1, 20, 3}));
}

TEST(ReadOnlyArray, EmptyArrayEndsAtOnceAndMissingArrayIsRefused) {
  // An array with no elements is valid input, unlike the missing array refused below.
  ReadOnlyArray<int> empty(std::make_shared<std::vector<int>>());
  EXPECT_EQ(empty.Count(), 0);
  EXPECT_FALSE(empty.GetValueEnumerator().MoveNext());
  EXPECT_FALSE(empty.GetEnumerator()->MoveNext());

  try {
    ReadOnlyArrayExtensions::AsReadOnly(Array<int>());
    FAIL() << "a missing array must be refused";
  } catch (const System::ArgumentNullException& error) {
    EXPECT_EQ(error.ParamName(), "source");
  }
}

TEST(ReadOnlyArray, ToReadOnlyArrayAliasesArraysAndCopiesOtherSequences) {
  auto array = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
  // This compares the array handles, so it proves that the view holds the same array and not an
  // equal copy.
  EXPECT_EQ(ReadOnlyArrayExtensions::ToReadOnlyArray(array).Source(), array);

  std::list<int> linked{4, 5};
  auto copied = ReadOnlyArrayExtensions::ToReadOnlyArray(linked);
  // The list changes after the conversion; the copy still reads 4, not 40.
  linked.front() = 40;
  EXPECT_EQ(copied[0], 4);
  EXPECT_EQ(copied.Count(), 2);
}

TEST(OverridableEqualityComparer, DefaultsAndSwapsItsInnerComparer) {
  OverridableEqualityComparer<std::string> comparer;
  EXPECT_FALSE(comparer.Equals(std::string("A"), std::string("a")));
  EXPECT_TRUE(comparer.Equals(std::string("A"), std::string("A")));

  comparer.SetComparer(Testing::CaseInsensitiveComparer::Instance());
  EXPECT_TRUE(comparer.Equals(std::string("A"), std::string("a")));
  // Items that compare equal must hash alike, or a hash table would look for them in different
  // buckets.
  EXPECT_EQ(comparer.GetHashCode(std::string("A")), comparer.GetHashCode(std::string("a")));

  // Null is no error here: it puts the default comparer back.
  comparer.SetComparer(nullptr);
  EXPECT_EQ(comparer.Comparer(), EqualityComparer<std::string>::Default());
  EXPECT_FALSE(comparer.Equals(std::string("A"), std::string("a")));
}

TEST(OverridableEqualityComparer, UntypedFormsForwardOnlyToUntypedComparers) {
  OverridableEqualityComparer<std::string> comparer;  // the default comparer has the untyped form
  EXPECT_TRUE(comparer.Equals(std::any(std::string("x")), std::any(std::string("x"))));
  EXPECT_EQ(comparer.GetHashCode(std::any()), 0);

  comparer.SetComparer(Testing::CaseInsensitiveComparer::Instance());  // typed only
  // Even identical boxed strings are unequal now, because a comparer with only the typed form is
  // not consulted for boxed values.
  EXPECT_FALSE(comparer.Equals(std::any(std::string("x")), std::any(std::string("x"))));
  // The hash does not come from the case-insensitive comparer either, but from the default hash of
  // the boxed string.
  EXPECT_EQ(comparer.GetHashCode(std::any(std::string("x"))), DefaultHashCode(std::string("x")));
  EXPECT_EQ(comparer.GetHashCode(std::any()), 0);
}

TEST(EqualityComparer, DefaultTreatsNaNAsEqual) {
  const auto& comparer = EqualityComparer<float>::Default();
  // The == operator says NaN differs from itself, so a NaN key compared that way could be stored
  // but never found again.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(comparer->Equals(nan, nan));
  // Negating a NaN flips only its sign bit, and 0.0 equals -0.0 despite different bits, so the
  // hash cannot be taken from the raw bits alone.
  EXPECT_EQ(comparer->GetHashCode(nan), comparer->GetHashCode(-nan));
  EXPECT_EQ(comparer->GetHashCode(0.0f), comparer->GetHashCode(-0.0f));
}

}  // namespace
}  // namespace Zelvane
