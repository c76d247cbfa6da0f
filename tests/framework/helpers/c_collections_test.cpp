// List, array, dictionary, sorted-lookup and multi-dimensional helpers of Zelvane::C.
#include <gtest/gtest.h>

#include <forward_list>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/helpers/c.h"

using Zelvane::C;
using Zelvane::MultiArray;
using Zelvane::OrderedDictionary;

// Bad indices leave the list as it was instead of throwing: with three items, -1 and 3 both lie
// outside 0 to 2. The vector and span forms have to agree.
TEST(CLists, SwapIgnoresEqualAndOutOfRangeIndices) {
  struct Case { int a, b; std::vector<int> expected; };
  const Case cases[] = {
      {0, 2, {3, 2, 1}}, {1, 1, {1, 2, 3}}, {-1, 0, {1, 2, 3}}, {0, 3, {1, 2, 3}}, {3, 3, {1, 2, 3}},
  };
  for (const auto& c : cases) {
    std::vector<int> list{1, 2, 3};
    C::Swap(list, c.a, c.b);
    EXPECT_EQ(list, c.expected) << c.a << "," << c.b;
    std::vector<int> array{1, 2, 3};
    C::Swap(std::span<int>(array), c.a, c.b);
    EXPECT_EQ(array, c.expected);
  }
}

TEST(CLists, IndexingHelpers) {
  std::vector<int> list{4, 5, 6, 5};
  EXPECT_EQ(C::Last(list), 5);
  std::vector<int> empty;
  EXPECT_THROW(C::Last(empty), System::ArgumentOutOfRangeException);

  EXPECT_EQ(C::Sub(list, 1, 2), (std::vector<int>{5, 6}));
  // A start one past the last item is accepted as long as no items are asked for.
  EXPECT_EQ(C::Sub(list, 4, 0), (std::vector<int>{}));
  // Items 3 and 4 are wanted but the last index is 3, so the call throws rather than returning a
  // shorter list.
  EXPECT_THROW(C::Sub(list, 3, 2), System::IndexOutOfRangeException);

  EXPECT_EQ(C::IndexOf(list, 5), 1);
  EXPECT_EQ(C::IndexOf(list, 9), -1);
  int x = 1;
  std::vector<int*> pointers{&x, nullptr};
  EXPECT_EQ(C::IndexOf(pointers, nullptr), 1);  // a null element is found, not dereferenced

  // The cast names the list type, which the template could not deduce from a bare nullptr.
  EXPECT_TRUE(C::IsNullOrEmpty(static_cast<const std::vector<int>*>(nullptr)));
  EXPECT_TRUE(C::IsNullOrEmpty(empty));
  EXPECT_FALSE(C::IsNullOrEmpty(std::span<const int>(list)));

  int calls = 0;
  C::ForEach(static_cast<const std::vector<int>*>(nullptr), [&](int) { ++calls; });
  C::ForEach(list, [&](int) { ++calls; });
  // All four calls come from the real list; the null one is skipped without an error.
  EXPECT_EQ(calls, 4);
}

TEST(CLists, EqualTable) {
  std::vector<int> a{1, 2}, b{1, 2}, c{1, 3}, d{1}, e, f;
  // Takes pointers because a missing list is a valid input: two missing lists are equal, but a
  // missing list never equals an existing one. Two separate empty lists are equal as well.
  struct Case { const std::vector<int>* x; const std::vector<int>* y; bool expected; };
  const Case cases[] = {{nullptr, nullptr, true}, {&a, nullptr, false}, {nullptr, &a, false}, {&a, &b, true},
                        {&a, &c, false},          {&a, &d, false},      {&e, &f, true}};
  for (const auto& k : cases) EXPECT_EQ(C::Equal(k.x, k.y), k.expected);
}

TEST(CLists, ResizeTypedAndUntyped) {
  std::vector<int> list{1, 2, 3, 4};
  C::Resize(list, 2);
  EXPECT_EQ(list, (std::vector<int>{1, 2}));
  C::Resize(list, 4, 9);
  EXPECT_EQ(list, (std::vector<int>{1, 2, 9, 9}));
  // The size is already 4, so the fill value 0 is not used and the nines stay.
  C::Resize(list, 4, 0);
  EXPECT_EQ(list, (std::vector<int>{1, 2, 9, 9}));

  std::vector<std::any> untyped{1, std::string("x")};
  C::Resize(untyped, 3);
  ASSERT_EQ(untyped.size(), 3u);
  // Without a fill value, an untyped list grows by an empty any, the counterpart of a null
  // element.
  EXPECT_FALSE(untyped[2].has_value());
  C::Resize(untyped, 1);
  ASSERT_EQ(untyped.size(), 1u);
  EXPECT_EQ(std::any_cast<int>(untyped[0]), 1);
}

TEST(CLists, SetValuesOneAndTwoDimensions) {
  // A count of zero or less means up to the end: index 2 with count -1 fills items 2 and 3, while
  // index 1 with count 2 stops after item 2.
  struct Case { int index, count; std::vector<int> expected; };
  const Case cases[] = {{0, 0, {7, 7, 7, 7}}, {1, 0, {0, 7, 7, 7}}, {1, 2, {0, 7, 7, 0}}, {2, -1, {0, 0, 7, 7}}};
  for (const auto& c : cases) {
    std::vector<int> array(4, 0);
    C::SetValues(array, 7, c.index, c.count);
    EXPECT_EQ(array, c.expected) << c.index << "," << c.count;
  }
  std::vector<int> small(2, 0);
  // Starting at 1 and writing 3 items would need indices 1 to 3 in a list of two.
  EXPECT_THROW(C::SetValues(small, 1, 1, 3), System::IndexOutOfRangeException);

  MultiArray<int> grid({3, 3});
  C::SetValues(grid, 5);
  for (int v : grid.Elements()) EXPECT_EQ(v, 5);

  MultiArray<int> part({3, 3});
  // After the value come the start row and column, then the end row and column, both inclusive.
  // Rows 1 to 2 of column 1 are filled, which are elements 4 and 7 in row-major order.
  C::SetValues(part, 1, 1, 1, 0, 1);  // end row 0 means the last row
  EXPECT_EQ(std::vector<int>(part.Elements().begin(), part.Elements().end()),
            (std::vector<int>{0, 0, 0, 0, 1, 0, 0, 1, 0}));
}

TEST(CLists, SortIsStableOverTheRange) {
  using Item = std::pair<int, char>;
  // Follows the three-way convention: negative, zero or positive. The difference is fine for small
  // keys like these but would overflow for ints far apart.
  auto byKey = [](const Item& a, const Item& b) { return a.first - b.first; };
  std::vector<Item> items{{3, 'a'}, {1, 'b'}, {3, 'c'}, {1, 'd'}, {2, 'e'}};
  C::Sort(items, byKey);
  // Equal keys keep their earlier order: b stays before d and a before c.
  EXPECT_EQ(items, (std::vector<Item>{{1, 'b'}, {1, 'd'}, {2, 'e'}, {3, 'a'}, {3, 'c'}}));

  std::vector<int> numbers{9, 5, 4, 3, 0};
  auto ascending = [](int a, int b) { return a - b; };
  C::Sort(numbers, ascending, 1, 0);  // count 0: from index to the end
  // The 9 at index 0 lies outside the range and stays in front although it is the largest.
  EXPECT_EQ(numbers, (std::vector<int>{9, 0, 3, 4, 5}));
  std::vector<int> middle{9, 5, 4, 3, 0};
  C::Sort(middle, ascending, 1, 2);
  // Only indices 1 and 2 are sorted, so 5 and 4 change places and the rest stays.
  EXPECT_EQ(middle, (std::vector<int>{9, 4, 5, 3, 0}));

  int comparisons = 0;
  std::vector<int> sorted{1, 2, 3, 4};
  C::Sort(sorted, [&](int a, int b) { ++comparisons; return a - b; });
  // Four items already in order need 4 - 1 = 3 comparisons, one for each neighbouring pair. A sort
  // that does more work on sorted input would fail here.
  EXPECT_EQ(comparisons, 3);  // one pass
}

TEST(CDictionaries, MakeDictionaryRules) {
  std::vector<std::string> keys{"x", "y", "z"};
  // Two values for three keys, to provoke the size check; the third value is added further down.
  std::vector<int> values{1, 2};
  try {
    C::MakeDictionary(&keys, &values);
    FAIL();
  } catch (const System::ArgumentException& e) {
    // The text has to match letter for letter, including its spelling.
    EXPECT_EQ(e.Message(), "Size keys and size values diffirent!");
  }
  try {
    C::MakeDictionary(static_cast<const std::vector<std::string>*>(nullptr), &values);
    FAIL();
  } catch (const System::ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "keys");
  }
  try {
    C::MakeDictionary(&keys, static_cast<const std::vector<int>*>(nullptr));
    FAIL();
  } catch (const System::ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "values");
  }
  std::vector<std::string> repeated{"x", "x"};
  std::vector<int> two{1, 2};
  // A repeated key is an error; the later value does not silently replace the earlier one.
  EXPECT_THROW(C::MakeDictionary(&repeated, &two), System::ArgumentException);

  values.push_back(3);
  auto made = C::MakeDictionary(&keys, &values);
  std::vector<std::string> order;
  for (const auto& [k, v] : made) order.push_back(k);
  // The result enumerates in the order of the key list, which a plain hash map would not promise.
  EXPECT_EQ(order, keys);
  EXPECT_EQ(made.at("z"), 3);
}

TEST(CDictionaries, LookupsAndEnsure) {
  std::unordered_map<std::string, int> map{{"a", 1}};
  EXPECT_EQ(C::Get(map, "a"), 1);
  // A missing key gives the value type's default, here 0, unless the call brings its own fallback.
  // The lookup does not throw.
  EXPECT_EQ(C::Get(map, "b"), 0);
  EXPECT_EQ(C::Get(map, "b", 5), 5);
  EXPECT_EQ(C::GetOrDefault(map, "b"), 0);
  EXPECT_EQ(C::GetOrDefault(map, "b", 8), 8);
  // GetNullable also accepts a missing dictionary and treats it like a missing key.
  EXPECT_EQ(C::GetNullable(static_cast<const decltype(map)*>(nullptr), "a"), 0);
  EXPECT_EQ(C::GetNullable(&map, "a"), 1);

  // Add leaves an existing entry alone and reports false, so the value stays 1.
  EXPECT_FALSE(C::Add(map, std::string("a"), 2));
  EXPECT_EQ(map["a"], 1);
  EXPECT_TRUE(C::Add(map, std::string("c"), 3));
  try {
    C::Add(static_cast<decltype(map)*>(nullptr), std::string("a"), 1);
    FAIL();
  } catch (const System::ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "dictionary");
  }

  std::unordered_map<int, std::shared_ptr<std::string>> objects{{1, nullptr}, {2, std::make_shared<std::string>("kept")}};
  int made = 0;
  auto factory = [&] { ++made; return std::make_shared<std::string>("new"); };
  EXPECT_EQ(*C::Ensure(objects, 1, factory), "new");  // a stored null is replaced
  EXPECT_EQ(*C::Ensure(objects, 2, factory), "kept");
  EXPECT_EQ(*C::Ensure(objects, 3, factory), "new");
  // The factory ran for the stored null and for the absent key 3, but not for key 2, so it is
  // called only when a new object is needed.
  EXPECT_EQ(made, 2);

  OrderedDictionary<int, std::vector<int>> lists;
  // The list comes back by reference to the stored one, so both items end up under key 4 without
  // being written back.
  C::EnsureList(lists, 4).push_back(1);
  C::EnsureList(lists, 4).push_back(2);
  EXPECT_EQ(lists.at(4), (std::vector<int>{1, 2}));
  std::unordered_map<int, std::shared_ptr<std::vector<int>>> shared{{1, nullptr}};
  // A stored null pointer counts as missing here too: a list is created and stored before the item
  // is added.
  C::EnsureList(shared, 1).push_back(3);
  ASSERT_TRUE(shared[1]);
  EXPECT_EQ(*shared[1], (std::vector<int>{3}));
}

TEST(CSequences, MaterializeCopiesOnlyUncountedSequences) {
  std::vector<int> counted{1, 2};
  // A container that knows its size is wrapped, not copied, so the result points at the original
  // and is valid only as long as that lives.
  auto same = C::Materialize(&counted);
  EXPECT_TRUE(same.IsSource());
  EXPECT_EQ(same.Source(), &counted);
  EXPECT_EQ(C::CountIfMaterialized(&counted), 2);

  // A forward_list has no size(), so its items have to be copied to be counted, and
  // CountIfMaterialized gives no number for it.
  std::forward_list<int> uncounted{1, 2, 3};
  auto copied = C::Materialize(&uncounted);
  EXPECT_FALSE(copied.IsSource());
  EXPECT_EQ(copied.Copy(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(C::CountIfMaterialized(&uncounted), std::nullopt);

  // By default null becomes an empty sequence; passing false makes it an error instead.
  EXPECT_EQ(C::Materialize(static_cast<const std::vector<int>*>(nullptr)).size(), 0u);
  EXPECT_THROW(C::Materialize(static_cast<const std::vector<int>*>(nullptr), false), System::ArgumentNullException);
  EXPECT_THROW(C::CountIfMaterialized(static_cast<const std::vector<int>*>(nullptr)), System::ArgumentNullException);
}

TEST(CSequences, ByteSegmentToArray) {
  auto bytes = std::make_shared<const std::vector<std::uint8_t>>(std::vector<std::uint8_t>{1, 2, 3, 4});
  // The segment is buffer, offset and count. With a count of 0 the shared empty array is returned
  // whatever the buffer, even a null one; these checks compare pointers, not contents.
  EXPECT_EQ(C::ToArray({bytes, 2, 0}), C::EmptyByteArray());
  EXPECT_EQ(C::ToArray({nullptr, 0, 0}), C::EmptyByteArray());
  // Items asked of a null buffer give null, not an empty array.
  EXPECT_EQ(C::ToArray({nullptr, 0, 2}), nullptr);
  auto copy = C::ToArray({bytes, 1, 2});
  ASSERT_TRUE(copy);
  // A partial segment is copied into a new buffer: offset 1 and count 2 give the items 2 and 3.
  EXPECT_NE(copy, bytes);
  EXPECT_EQ(*copy, (std::vector<std::uint8_t>{2, 3}));
}

TEST(CSortedLookups, RoundToArrayAndNearestIndex) {
  const std::vector<int> ends{0, 10};
  struct IntCase { int value; int expected; };
  // 5 lies exactly between 0 and 10 and goes up. Values beyond either end, such as -3 and 12, take
  // the nearest end.
  for (auto c : {IntCase{5, 10}, IntCase{4, 0}, IntCase{6, 10}, IntCase{-3, 0}, IntCase{12, 10}}) {
    EXPECT_EQ(C::RoundIntToArray(c.value, ends), c.expected) << c.value;
  }
  const std::vector<int> steps{0, 2, 4, 8, 16};
  EXPECT_EQ(C::RoundIntToArray(4, steps), 4);
  EXPECT_EQ(C::RoundIntToArray(6, steps), 8);  // tie goes up
  // 11 is 3 away from 8 and 5 away from 16, so it goes down.
  EXPECT_EQ(C::RoundIntToArray(11, steps), 8);
  const std::vector<float> floats{0.0f, 1.0f, 2.0f};
  EXPECT_EQ(C::RoundFloatToArray(0.5f, floats), 1.0f);
  EXPECT_EQ(C::RoundFloatToArray(1.4f, floats), 1.0f);

  const std::vector<float> pair{1.0f, 3.0f};
  // 2 is equally far from both entries, and here the lower index wins, unlike the rounding above
  // where a tie goes up.
  EXPECT_EQ(C::FindNearestIndex(pair, 2.0f), 0);
  EXPECT_EQ(C::FindNearestIndex(pair, 2.5f), 1);
  EXPECT_EQ(C::FindNearestIndex(std::span<const float>(), 1.0f), -1);
}

TEST(CMultiDimensional, TraverseWalksRowMajorWithBeginAndEnd) {
  MultiArray<int> array({2, 3});
  std::vector<std::string> trace;
  // Builds a callback that records a tag, the dimension and the current indices, so e1:02 is an
  // element callback in dimension 1 at row 0, column 2.
  auto record = [&](const char* what) {
    return [&trace, what](int d, std::span<const int> indices) {
      std::string entry = std::string(what) + std::to_string(d) + ":";
      for (int i : indices) entry += std::to_string(i);
      trace.push_back(entry);
    };
  };
  C::Traverse(array, record("e"), record("b"), record("x"));
  // Begin and end calls see the indices as the walk left them: the second row opens with b1:12
  // because the column still holds 2 from the row before, and x0:12 closes the outer dimension at
  // the last element.
  EXPECT_EQ(trace, (std::vector<std::string>{"b0:00", "b1:00", "e1:00", "e1:01", "e1:02", "x1:02", "b1:12",
                                             "e1:10", "e1:11", "e1:12", "x1:12", "x0:12"}));

  // With no rows there is nothing to walk, so not even the begin callback of the outer dimension
  // is called.
  MultiArray<int> empty({0, 4});
  int calls = 0;
  C::Traverse(empty, [&](int, std::span<const int>) { ++calls; }, [&](int, std::span<const int>) { ++calls; });
  EXPECT_EQ(calls, 0);
}

// Bool elements are real bools: At gives references that stay valid and write through, copies are deep.
TEST(CMultiDimensional, BoolArraysWork) {
  MultiArray<bool> grid({2, 3});
  C::SetValues(grid, true, 0, 1);  // columns 1 and 2 of both rows
  bool& corner = grid.At({1, 2});
  EXPECT_TRUE(corner);
  corner = false;
  EXPECT_FALSE(grid.At({1, 2}));
  const MultiArray<bool> copy = grid;
  // Written after the copy was taken, so the copy's first element staying false proves that the
  // two share no storage.
  grid.At({0, 0}) = true;
  EXPECT_FALSE(copy.At({0, 0}));
  EXPECT_EQ(C::ToCodeString(&copy), "{\n\t{ False, True, True },\n\t{ False, True, False }\n}");
  EXPECT_EQ(std::vector<bool>(copy.Elements().begin(), copy.Elements().end()),
            (std::vector<bool>{false, true, true, false, true, false}));
  const MultiArray<bool> given({2}, {true, false});
  EXPECT_TRUE(given.At({0}));
  // Rows run from 0 to 1, so row 2 is refused rather than read from beyond the elements.
  EXPECT_THROW(grid.At({2, 0}), System::IndexOutOfRangeException);
}

TEST(CMultiDimensional, ToCodeStringText) {
  MultiArray<int> row({3}, {1, 2, 3});
  EXPECT_EQ(C::ToCodeString(&row), "{ 1, 2, 3 }");
  MultiArray<int> square({2, 2}, {1, 2, 3, 4});
  // The innermost dimension stays on one line; each outer level puts its parts on lines of their
  // own, indented by a tab.
  EXPECT_EQ(C::ToCodeString(&square), "{\n\t{ 1, 2 },\n\t{ 3, 4 }\n}");
  MultiArray<std::string> words({2}, {"a", "b"});
  // Strings are written with quotes and null pointers as null, so the text reads as source code.
  EXPECT_EQ(C::ToCodeString(&words), "{ \"a\", \"b\" }");
  MultiArray<std::shared_ptr<int>> pointers({1});
  EXPECT_EQ(C::ToCodeString(&pointers), "{ null }");
  EXPECT_EQ(C::ToCodeString(static_cast<const MultiArray<int>*>(nullptr)), "Null Array");
  MultiArray<int> empty({0});
  // An array without elements gives no text at all, not a pair of empty braces.
  EXPECT_EQ(C::ToCodeString(&empty), "");
  // The element type is spelled out at the call because a lambda may not let the template deduce
  // it. The given function replaces the default text of each element, while the braces and commas
  // stay.
  EXPECT_EQ(C::ToCodeString<int>(&row, [](const int& v) { return std::to_string(v * 10); }), "{ 10, 20, 30 }");
}
