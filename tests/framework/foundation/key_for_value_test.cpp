// RuntimeHelper::GetKeyForValue over every kind of dictionary, not only std::map: the first key holding the value
// in enumeration order (the multimap holds 20 twice), or the key type's default.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <unordered_map>

#include "framework/foundation/collections/temp_dictionary.h"
#include "framework/foundation/runtime/runtime_helper.h"

namespace {

using Zelvane::RuntimeHelper;

template <class Dictionary>
void ExpectKeysFor(const Dictionary& dictionary) {
  EXPECT_EQ(RuntimeHelper::GetKeyForValue(dictionary, 20), "b");
  EXPECT_EQ(RuntimeHelper::GetKeyForValue(dictionary, 99), "");
}

TEST(GetKeyForValueTest, AnyDictionaryThatEnumeratesItsPairs) {
  ExpectKeysFor(std::map<std::string, int>{{"a", 10}, {"b", 20}});
  ExpectKeysFor(std::unordered_map<std::string, int>{{"a", 10}, {"b", 20}});
  ExpectKeysFor(std::multimap<std::string, int>{{"a", 10}, {"b", 20}, {"c", 20}});
  auto pooled = Zelvane::TempDictionary<std::string, int>::Get();
  pooled->emplace("a", 10);
  pooled->emplace("b", 20);
  ExpectKeysFor(*pooled);
  pooled->Dispose();
}

}  // namespace
