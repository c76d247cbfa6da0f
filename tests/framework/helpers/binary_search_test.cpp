// Zelvane::BinarySearch: exact finds, closest indices and the bound searches, over whole arrays and ranges.
#include <gtest/gtest.h>

#include <vector>

#include "framework/helpers/binary_search.h"

using Zelvane::BinarySearch;

namespace {
// Runs the searches of BinarySearch over one small sorted array and compares the returned indices
// with tables worked out by hand. A search gets the items as a span, a function that takes the key
// out of an item and a three-way comparison, so the same Key and Compare go into the calls
// throughout. The tables mix keys that are present, repeated, between two items and beyond either
// end. The last test narrows the range and then empties the span, to fix what comes back when
// there is nothing to point at.
struct Item {
  int key;
};
auto Key = [](const Item& item) { return item.key; };
auto Compare = [](int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); };
// Must stay sorted by key. The repeated 3 at indices 1 and 2 is what tells a lower bound from an
// upper one.
const std::vector<Item> kItems{{1}, {3}, {3}, {5}, {7}};
std::span<const Item> Items() { return kItems; }
}  // namespace

TEST(BinarySearchTest, FindFirstAndIntKey) {
  struct Case { int key; std::vector<int> accepted; };
  // Key 3 accepts index 1 or 2, since FindFirst may land on either of the equal items.
  const Case cases[] = {{1, {0}}, {3, {1, 2}}, {7, {4}}, {0, {-1}}, {4, {-1}}, {8, {-1}}};
  for (const auto& c : cases) {
    int found = BinarySearch::FindFirst(Items(), c.key, Key, Compare);
    EXPECT_NE(std::find(c.accepted.begin(), c.accepted.end(), found), c.accepted.end()) << c.key;
    // The integer form must agree with the general one even on which duplicate it reports.
    EXPECT_EQ(BinarySearch::FindFirstIntKey(Items(), c.key, Key), found);
  }
  EXPECT_EQ(BinarySearch::FindFirst(std::span<const Item>(), 1, Key, Compare), -1);
}

TEST(BinarySearchTest, FindClosest) {
  struct Case { int key; bool lower; int expected; };
  // Key 4 lies between 3 at index 2 and 5 at index 3, so lower gives 2 and higher gives 3. Key 9
  // with lower false gives 5, one past the last item, so a caller must check the result before
  // indexing.
  const Case cases[] = {{5, true, 3}, {4, true, 2}, {4, false, 3}, {0, true, -1}, {0, false, 0},
                        {9, true, 4}, {9, false, 5}};
  for (const auto& c : cases) {
    EXPECT_EQ(BinarySearch::FindClosest(Items(), 0, 5, c.key, Key, Compare, c.lower), c.expected)
        << c.key << " lower=" << c.lower;
  }
  EXPECT_EQ(BinarySearch::FindClosest(std::span<const Item>(), 0, 0, 1, Key, Compare, true), -1);
}

TEST(BinarySearchTest, BoundsOverTheWholeArray) {
  struct Case { int key; int lower, lowerClosest, upper, upperClosest; };
  const Case cases[] = {
      {3, 1, 1, 2, 2},    // a run: first and last of it
      {4, -1, 3, -1, 2},  // between keys
      {0, -1, 0, -1, -1}, // before the first
      {7, 4, 4, 4, 4},
      {9, -1, 5, -1, 4},  // past the end
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BinarySearch::LowerBound(Items(), 0, 5, c.key, Key, Compare), c.lower) << c.key;
    EXPECT_EQ(BinarySearch::LowerBoundClosest(Items(), 0, 5, c.key, Key, Compare), c.lowerClosest) << c.key;
    EXPECT_EQ(BinarySearch::UpperBound(Items(), 0, 5, c.key, Key, Compare), c.upper) << c.key;
    EXPECT_EQ(BinarySearch::UpperBoundClosest(Items(), 0, 5, c.key, Key, Compare), c.upperClosest) << c.key;
  }
}

TEST(BinarySearchTest, BoundsNeverReportElementsOutsideTheRange) {
  // Range [1, 3) holds keys 3, 3; key 5 sits just past it at index 3 and key 1 just before it at index 0.
  EXPECT_EQ(BinarySearch::LowerBound(Items(), 1, 3, 5, Key, Compare), -1);
  EXPECT_EQ(BinarySearch::UpperBound(Items(), 1, 3, 1, Key, Compare), -1);
  // With items in the range but none at or below the key, the closest upper bound is -1; the empty
  // range further down gives 0 instead.
  EXPECT_EQ(BinarySearch::UpperBoundClosest(Items(), 1, 3, 1, Key, Compare), -1);
  EXPECT_EQ(BinarySearch::LowerBound(Items(), 1, 3, 3, Key, Compare), 1);
  EXPECT_EQ(BinarySearch::UpperBound(Items(), 1, 3, 3, Key, Compare), 2);

  const std::span<const Item> empty;
  EXPECT_EQ(BinarySearch::LowerBound(empty, 0, 0, 1, Key, Compare), -1);
  EXPECT_EQ(BinarySearch::LowerBoundClosest(empty, 0, 0, 1, Key, Compare), 0);
  EXPECT_EQ(BinarySearch::UpperBound(empty, 0, 0, 1, Key, Compare), -1);
  EXPECT_EQ(BinarySearch::UpperBoundClosest(empty, 0, 0, 1, Key, Compare), 0);
}
