// Random picks and the shuffle of Zelvane::C, against a seeded engine random source.
#include <gtest/gtest.h>

#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "framework/helpers/c.h"

using Zelvane::C;

namespace {

// Checks the random picks, pops and shuffles of C by replaying the engine's random source. A test
// seeds the generator, makes the draws it expects by hand, seeds it again with the same number and
// runs the helper, so results can be compared exactly instead of statistically. Comparing the
// generator state also shows how many draws a helper made. That state is shared by the whole
// engine, so any extra draw between seeding and the call would shift the expected values.
class RandomPicks : public ::testing::Test {
protected:
  void SetUp() override { Engine::Random::InitState(1234); }
};

// Runs the call and checks which parameter the exception names. FAIL returns from the enclosing
// function, which is why this one has to return void.
template <class F>
void ExpectArgumentNull(F&& call, const std::string& param) {
  try {
    call();
    FAIL() << "expected ArgumentNullException";
  } catch (const System::ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), param);
  }
}

// True when the permutation (new position of each original index) is one cycle through every position.
bool IsSingleCycle(const std::vector<int>& shuffled) {
  const int n = static_cast<int>(shuffled.size());
  std::vector<int> next(static_cast<std::size_t>(n));
  // Inverts the list, so next tells where each original index ended up. For {1, 2, 0} it becomes
  // {2, 0, 1}, and the walk from 0 goes 2, 1, 0: three steps for three elements, so one cycle.
  for (int position = 0; position < n; ++position) next[static_cast<std::size_t>(shuffled[static_cast<std::size_t>(position)])] = position;
  int length = 0;
  int at = 0;
  // The step comes before the test because the walk starts at 0 and must end there. The list must
  // not be empty, since the first step reads next[0]; the length limit ends the walk if it never
  // returns to 0.
  do {
    at = next[static_cast<std::size_t>(at)];
    ++length;
  } while (at != 0 && length <= n);
  return length == n;
}

}  // namespace

TEST_F(RandomPicks, NullListsRaiseArgumentNullNamingCollection) {
  const std::vector<int>* none = nullptr;
  // Popping removes an element, so those overloads take a pointer to a mutable list.
  std::vector<int>* noneMutable = nullptr;
  ExpectArgumentNull([&] { C::PickRandom(none); }, "collection");
  ExpectArgumentNull([&] { C::PickRandomWithIndex(none); }, "collection");
  ExpectArgumentNull([&] { C::PopRandom(noneMutable); }, "collection");
  ExpectArgumentNull([&] { C::PopRandomWithIndex(noneMutable); }, "collection");
}

TEST_F(RandomPicks, EmptyCollectionsGiveDefaultsWithoutDrawing) {
  std::vector<std::string> empty;
  // Compared again at the end: an empty collection must not use up a draw, or later random results
  // would shift.
  const Engine::Random::State before = Engine::Random::state();

  EXPECT_EQ(C::PickRandom(empty), "");
  EXPECT_EQ(C::PickRandom(std::span<const std::string>(empty)), "");
  auto picked = C::PickRandomWithIndex(empty);
  EXPECT_EQ(picked.element, "");
  EXPECT_EQ(picked.index, -1);
  EXPECT_EQ(C::PickRandomWithIndex(std::span<const std::string>(empty)).index, -1);
  EXPECT_EQ(C::PopRandom(empty), "");
  auto popped = C::PopRandomWithIndex(empty);
  EXPECT_EQ(popped.element, "");
  EXPECT_EQ(popped.index, 0);  // not -1, unlike the pick

  EXPECT_EQ(Engine::Random::state(), before);
}

TEST_F(RandomPicks, PicksUseOneUniformDrawOverTheCount) {
  const std::vector<int> values{10, 20, 30, 40, 50};
  for (int seed = 0; seed < 20; ++seed) {
    Engine::Random::InitState(seed);
    // The upper limit is exclusive, so this gives an index from 0 to 4, the same draw the helpers
    // must make.
    const int expected = Engine::Random::Range(0, 5);

    Engine::Random::InitState(seed);
    EXPECT_EQ(C::PickRandom(values), values[static_cast<std::size_t>(expected)]);

    Engine::Random::InitState(seed);
    auto withIndex = C::PickRandomWithIndex(std::span<const int>(values));
    EXPECT_EQ(withIndex.index, expected);
    EXPECT_EQ(withIndex.element, values[static_cast<std::size_t>(expected)]);

    Engine::Random::InitState(seed);
    // The pop shrinks its list, so every seed works on a fresh copy.
    std::vector<int> list = values;
    auto popped = C::PopRandomWithIndex(list);
    EXPECT_EQ(popped.index, expected);
    EXPECT_EQ(popped.element, values[static_cast<std::size_t>(expected)]);
    EXPECT_EQ(list.size(), 4u);
    // The values are all different, so a count of 0 proves that the reported element is the one
    // removed.
    EXPECT_EQ(std::count(list.begin(), list.end(), popped.element), 0);
  }
  const std::vector<int> one{7};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(C::PickRandom(one), 7);
}

TEST_F(RandomPicks, ShuffleOfTwoAlwaysSwapsAndOfThreeGivesOnlyRotations) {
  std::set<std::vector<int>> seenThree;
  for (int seed = 0; seed < 200; ++seed) {
    Engine::Random::InitState(seed);
    std::vector<int> two{0, 1};
    C::Shuffle(two);
    // The only draw is Range(0, 1), which can only give 0, so positions 1 and 0 are swapped
    // whatever the seed.
    EXPECT_EQ(two, (std::vector<int>{1, 0}));

    std::vector<int> three{0, 1, 2};
    C::Shuffle(three);
    seenThree.insert(three);
  }
  // A position is never swapped with itself, so of the six orders of three elements only the two
  // in which every element moves can occur. The many seeds are there to meet both.
  EXPECT_EQ(seenThree, (std::set<std::vector<int>>{{1, 2, 0}, {2, 0, 1}}));
}

TEST_F(RandomPicks, ShuffleIsASingleCycleWithOneDrawPerStep) {
  for (int n : {0, 1, 4, 9, 16}) {
    for (int seed = 0; seed < 30; ++seed) {
      std::vector<int> list(static_cast<std::size_t>(n));
      std::iota(list.begin(), list.end(), 0);
      Engine::Random::InitState(seed);
      C::Shuffle(list);
      const auto after = Engine::Random::state();

      Engine::Random::InitState(seed);
      // Replays just the draws and drops their values. For n = 4 these are Range(0, 3), Range(0,
      // 2) and Range(0, 1); equal states afterwards mean the shuffle drew exactly this sequence.
      // For n of 0 or 1 there are none.
      for (int i = n - 1; i >= 1; --i) Engine::Random::Range(0, i);
      EXPECT_EQ(Engine::Random::state(), after) << "n=" << n;

      std::vector<int> sorted = list;
      std::sort(sorted.begin(), sorted.end());
      std::vector<int> identity(static_cast<std::size_t>(n));
      std::iota(identity.begin(), identity.end(), 0);
      // Sorting back to 0 to n-1 shows that no element was lost or doubled.
      EXPECT_EQ(sorted, identity);
      // IsSingleCycle cannot take an empty list, and one element has nothing to move.
      if (n >= 2) {
        EXPECT_TRUE(IsSingleCycle(list)) << "n=" << n << " seed=" << seed;
      }

      // The array form makes the same swaps.
      std::vector<int> array(static_cast<std::size_t>(n));
      std::iota(array.begin(), array.end(), 0);
      Engine::Random::InitState(seed);
      C::Shuffle(std::span<int>(array));
      EXPECT_EQ(array, list);
    }
  }
}

TEST_F(RandomPicks, DictionaryShuffleMovesKeysWithValuesIntoANewDictionary) {
  Zelvane::OrderedDictionary<std::string, int> source;
  const std::vector<std::string> keys{"a", "b", "c", "d", "e"};
  for (int i = 0; i < 5; ++i) source.Add(keys[static_cast<std::size_t>(i)], i);

  Engine::Random::InitState(99);
  auto shuffled = C::Shuffle(source);
  Engine::Random::InitState(99);
  std::vector<std::string> expectedOrder = keys;
  // With the same seed, a plain list of the keys must end in the same order as the dictionary, so
  // this supplies the expected order.
  C::Shuffle(expectedOrder);

  std::vector<std::string> order;
  for (const auto& [key, value] : shuffled) {
    order.push_back(key);
    EXPECT_EQ(value, source.at(key));
  }
  EXPECT_EQ(order, expectedOrder);

  std::vector<std::string> sourceOrder;
  for (const auto& [key, value] : source) sourceOrder.push_back(key);
  // The shuffle must leave the order of its source alone.
  EXPECT_EQ(sourceOrder, keys);

  // Any map type works as the source; the result still enumerates in shuffled order.
  std::map<std::string, int> sortedSource(source.begin(), source.end());
  Engine::Random::InitState(99);
  // A std::map enumerates its keys sorted, and a to e were inserted in that order, so the shuffle
  // starts from the same sequence and the earlier expected order still holds.
  auto fromMap = C::Shuffle(sortedSource);
  std::vector<std::string> mapOrder;
  for (const auto& [key, value] : fromMap) mapOrder.push_back(key);
  EXPECT_EQ(mapOrder, expectedOrder);
}
