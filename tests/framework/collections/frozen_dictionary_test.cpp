// Frozen dictionaries: sizing, lookups, duplicate keys and the operations they do not offer.
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/foundation/collections/frozen_dictionary.h"

namespace Zelvane {
namespace {

// Builds dictionaries from lists and shared arrays through Create, with a key selector and, where
// the value is not the item itself, a value selector, then reads them back by indexer,
// TryGetValue, ContainsKey and GetValueOrDefault. A dictionary is filled once inside Create, so
// bad input surfaces there as an exception and not at a later lookup. Small tables check bucket
// counts against entry counts, and key types are tried at the edges of their ranges, where hashing
// and masking are easiest to get wrong.
struct Person {
  int id = 0;
  std::string name;
};

TEST(FrozenDictionary, BucketCountFollowsTheLoadFactor) {
  struct Case {
    int elements;
    int buckets;
  };
  // The expected sizes fit a limit of three entries per four buckets, starting from 8 and
  // doubling: 6 entries just fill 8 buckets, 7 need more than 9 and so get 16, 24 just fill 32,
  // and 25 move on to 64.
  for (const Case& c : {Case{0, 8}, Case{6, 8}, Case{7, 16}, Case{12, 16}, Case{13, 32}, Case{24, 32}, Case{25, 64}}) {
    std::vector<int> keys;
    // The keys run -100, -63, -26, 11 and so on, so they are distinct and the larger tables mix
    // negative and positive hashes.
    for (int i = 0; i < c.elements; ++i) keys.push_back(i * 37 - 100);
    auto dictionary = FrozenInt32KeyDictionary<int>::Create(keys, [](int v) { return v; });
    EXPECT_EQ(dictionary.BucketCount(), c.buckets) << c.elements;
    EXPECT_EQ(dictionary.Count(), c.elements);
    for (int key : keys) EXPECT_EQ(dictionary[key], key) << "every entry is found after the table grew";
  }
}

// Every key is found and no other is, whatever the keys' pattern and however full the table is (the sizes include
// the fullest load, n / buckets = 0.75, where slots overflow into the following groups).
TEST(FrozenDictionary, LookupsHoldForEveryKeyPatternAndLoad) {
  struct Pattern {
    const char* name;
    std::int64_t (*key)(int i);
  };
  const Pattern patterns[] = {
      {"sequential", [](int i) { return std::int64_t{i}; }},
      {"stride 65536", [](int i) { return std::int64_t{i} << 16; }},
      {"high bits only", [](int i) { return std::int64_t{i} << 40; }},
      {"negative", [](int i) { return -std::int64_t{i} - 1; }},
      {"scattered", [](int i) { return static_cast<std::int64_t>(static_cast<std::uint64_t>(i) * 0x9E3779B97F4A7C15ull >> 3); }},
  };
  for (const Pattern& pattern : patterns) {
    for (int n : {1, 6, 7, 16, 97, 1000, 12288}) {
      SCOPED_TRACE(std::string(pattern.name) + " " + std::to_string(n));
      std::vector<std::int64_t> keys;
      for (int i = 0; i < n; ++i) keys.push_back(pattern.key(i));
      auto dictionary = FrozenInt64KeyDictionary<int>::Create(
          keys, [](std::int64_t k) { return k; }, [](std::int64_t) { return 1; });
      int found = 0;
      for (std::int64_t key : keys) found += dictionary.ContainsKey(key);
      EXPECT_EQ(found, n);
      int strays = 0;
      for (int i = n; i < 2 * n; ++i) strays += dictionary.ContainsKey(pattern.key(i));
      EXPECT_EQ(strays, 0);
    }
  }

  // Text keys: empty, long (hashed in blocks), differing only in their last byte or after a NUL.
  std::vector<std::string> texts{"", "a", std::string("a\0b", 3), std::string("a\0c", 3)};
  for (int i = 0; i < 3000; ++i) texts.push_back(std::string(static_cast<std::size_t>(i % 40), 'x') + std::to_string(i));
  for (char last = 'A'; last <= 'Z'; ++last) texts.push_back(std::string(33, 'k') + last);
  auto byText = FrozenStringKeyDictionary<int>::Create(
      texts, [](const std::string& t) { return t; }, [](const std::string& t) { return static_cast<int>(t.size()); });
  for (const std::string& text : texts) EXPECT_EQ(byText[text], static_cast<int>(text.size())) << text;
  for (const std::string& absent : {std::string("b"), std::string("a\0d", 3), std::string(33, 'k') + "a", std::string(41, 'x')})
    EXPECT_FALSE(byText.ContainsKey(absent)) << absent;
}

TEST(FrozenDictionary, EmptyDictionaryMissesEveryLookup) {
  auto empty = FrozenInt32KeyDictionary<int>::Create(std::vector<int>{}, [](int v) { return v; });
  // Starting at 42 shows that a missed lookup overwrites the output with the default instead of
  // leaving it alone.
  int value = 42;
  EXPECT_FALSE(empty.TryGetValue(1, value));
  EXPECT_EQ(value, 0);
  EXPECT_FALSE(empty.ContainsKey(0));
  EXPECT_THROW(empty[1], System::KeyNotFoundException);
  // The caller's fallback wins over the type's default; without one, a miss gives 0.
  EXPECT_EQ(empty.GetValueOrDefault(9, 7), 7);
  EXPECT_EQ(empty.GetValueOrDefault(9), 0);
}

TEST(FrozenDictionary, SelectorsPickKeysAndValues) {
  // INT_MIN has no positive counterpart in an int, so taking an absolute value could not turn its
  // hash into a bucket index.
  const std::vector<Person> people{{1, "Ann"}, {-2, "Bob"}, {INT_MIN, "Min"}};
  auto byId = FrozenInt32KeyDictionary<std::string>::Create(
      people, [](const Person& p) { return p.id; }, [](const Person& p) { return p.name; });
  EXPECT_EQ(byId[-2], "Bob");
  EXPECT_EQ(byId[INT_MIN], "Min") << "negative hashes are masked into range";
  std::string name;
  EXPECT_TRUE(byId.TryGetValue(1, name));
  EXPECT_EQ(name, "Ann");

  // The same people now come in a shared array, a second kind of source for Create.
  auto array = std::make_shared<std::vector<Person>>(people);
  auto byName = FrozenStringKeyDictionary<int>::Create(
      array, [](const Person& p) { return p.name; }, [](const Person& p) { return p.id; });
  EXPECT_EQ(byName["Ann"], 1);
  EXPECT_FALSE(byName.ContainsKey("ann")) << "text keys compare ordinally";

  // The low 32 bits of 1LL << 40 are all zero, so a key cut down to an int would be confused with
  // 0; the lookup of 0 below must still miss.
  auto wide = FrozenInt64KeyDictionary<std::int64_t>::Create(std::vector<std::int64_t>{INT64_MIN, -1, 1LL << 40},
                                                             [](std::int64_t v) { return v; });
  EXPECT_EQ(wide[INT64_MIN], INT64_MIN);
  EXPECT_EQ(wide[1LL << 40], 1LL << 40);
  EXPECT_FALSE(wide.ContainsKey(0));
}

TEST(FrozenDictionary, EveryKeyTypeBuildsAndLooksUp) {
  // The present and absent keys are passed in the exact key type, so no integer promotion hides a
  // wrong conversion inside the dictionary.
  auto check = [](auto dictionary, auto present, auto absent) {
    EXPECT_TRUE(dictionary.ContainsKey(present));
    EXPECT_FALSE(dictionary.ContainsKey(absent));
  };
  check(FrozenSByteKeyDictionary<int>::Create(std::vector<int>{-128, 127}, [](int v) { return static_cast<std::int8_t>(v); }),
        std::int8_t{-128}, std::int8_t{0});
  check(FrozenByteKeyDictionary<int>::Create(std::vector<int>{255}, [](int v) { return static_cast<std::uint8_t>(v); }),
        std::uint8_t{255}, std::uint8_t{0});
  check(FrozenInt16KeyDictionary<int>::Create(std::vector<int>{-300}, [](int v) { return static_cast<std::int16_t>(v); }),
        std::int16_t{-300}, std::int16_t{300});
  check(FrozenUInt16KeyDictionary<int>::Create(std::vector<int>{65535}, [](int v) { return static_cast<std::uint16_t>(v); }),
        std::uint16_t{65535}, std::uint16_t{1});
  // Converting -1 to an unsigned 32-bit value wraps to 0xffffffff, the largest key.
  check(FrozenUInt32KeyDictionary<int>::Create(std::vector<int>{-1}, [](int v) { return static_cast<std::uint32_t>(v); }),
        std::uint32_t{0xffffffffu}, std::uint32_t{1});
  // 3 << 33 lies wholly above the low 32 bits, so it is found only if the high half of the key
  // survives; the unshifted 3 must miss.
  check(FrozenUInt64KeyDictionary<int>::Create(std::vector<int>{3}, [](int v) { return static_cast<std::uint64_t>(v) << 33; }),
        std::uint64_t{3} << 33, std::uint64_t{3});
  // The keys are 0.5 and 1.0, both exact in binary, so equality is reliable; 1.5 was never added.
  check(FrozenDictionary<double, int>::Create(std::vector<int>{1, 2}, [](int v) { return v / 2.0; }), 0.5, 1.5);
}

TEST(FrozenDictionary, RepeatedKeysAndMissingSourcesAreRefused) {
  try {
    FrozenInt32KeyDictionary<int>::Create(std::vector<int>{5, 1, 5}, [](int v) { return v; });
    // FAIL returns from the test without throwing, so the handler below cannot mistake it for the
    // expected exception.
    FAIL() << "a repeated key must be refused";
  } catch (const System::ArgumentException& error) {
    EXPECT_EQ(error.Message(), "Key was already exists. Key:5");
  }
  try {
    FrozenStringKeyDictionary<std::string>::Create(std::vector<std::string>{"dup", "dup"},
                                                   [](const std::string& s) { return s; });
    FAIL();
  } catch (const System::ArgumentException& error) {
    EXPECT_EQ(error.Message(), "Key was already exists. Key:dup");
  }

  // The null needs a typed pointer, because a bare nullptr would give the template no item type to
  // deduce.
  const std::vector<int>* missingList = nullptr;
  try {
    FrozenInt32KeyDictionary<int>::Create(missingList, [](int v) { return v; });
    FAIL();
  } catch (const System::ArgumentNullException& error) {
    EXPECT_EQ(error.ParamName(), "source");
  }
  EXPECT_THROW(FrozenInt32KeyDictionary<int>::Create(Array<int>(), [](int v) { return v; }), System::ArgumentNullException);
}

TEST(FrozenDictionary, ListingIsNotImplemented) {
  auto dictionary = FrozenInt32KeyDictionary<int>::Create(std::vector<int>{1}, [](int v) { return v; });
  EXPECT_THROW(dictionary.Keys(), System::NotImplementedException);
  EXPECT_THROW(dictionary.Values(), System::NotImplementedException);
  EXPECT_THROW(dictionary.GetEnumerator(), System::NotImplementedException);
}

}  // namespace
}  // namespace Zelvane
