// Build-once, read-many hash tables: made in one step from a list or array of elements, with a key (and
// optionally a value) picked from each, and from then on only answering lookups. Separate chaining over a
// power-of-two bucket array; the fixed-key forms hash and compare their keys directly, with no comparer object.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/foundation/collections/collection_interfaces.h"
#include "framework/foundation/collections/equality_comparer.h"
#include "platform/system/exceptions.h"
#include "platform/system/format.h"

namespace Zelvane {

namespace detail {

// The bucket count for n entries: n / loadFactor in single precision, truncated, rounded up to a power of two,
// at least 8.
int FrozenCapacity(int collectionSize, float loadFactor);

// Hash and equality of a key type with the default equality comparer.
template <class K>
struct DefaultKeyTraits {
  static int Hash(const K& key) { return DefaultHashCode(key); }
  static bool Equal(const K& x, const K& y) { return DefaultEquals(x, y); }
};

// Integers hash to themselves (64-bit ones fold their halves); compared as numbers.
template <class K>
struct IntegerKeyTraits {
  static int Hash(K key) {
    if constexpr (sizeof(K) == 8) {
      const auto bits = static_cast<std::uint64_t>(key);
      return static_cast<int>(static_cast<std::uint32_t>(bits) ^ static_cast<std::uint32_t>(bits >> 32));
    } else {
      return static_cast<int>(key);
    }
  }
  static bool Equal(K x, K y) { return x == y; }
};

// Text keys: ordinal (byte-wise) equality.
struct StringKeyTraits {
  static int Hash(const std::string& key) {
    return static_cast<int>(static_cast<std::uint32_t>(std::hash<std::string_view>{}(key)));
  }
  static bool Equal(const std::string& x, const std::string& y) { return x == y; }
};

}  // namespace detail

template <class TKey, class TValue, class KeyTraits = detail::DefaultKeyTraits<TKey>>
class BasicFrozenDictionary {
public:
  // The value picker of the Create forms without one: the element itself.
  static TValue PassThrough(const TValue& value) { return value; }

  // The elements themselves are the values. A missing list or array raises ArgumentNullException "source"; a
  // key that repeats raises ArgumentException "Key was already exists. Key:{0}".
  template <class KeySelector>
  static BasicFrozenDictionary Create(const std::vector<TValue>* list, KeySelector keySelector) {
    return Create(list, std::move(keySelector), &PassThrough);
  }
  template <class KeySelector>
  static BasicFrozenDictionary Create(const std::vector<TValue>& list, KeySelector keySelector) {
    return Create(&list, std::move(keySelector));
  }
  template <class KeySelector>
  static BasicFrozenDictionary Create(const Array<TValue>& array, KeySelector keySelector) {
    return Create(array.get(), std::move(keySelector));
  }

  // Each element gives its key and its value.
  template <class E, class KeySelector, class ValueSelector>
  static BasicFrozenDictionary Create(const std::vector<E>* list, KeySelector keySelector, ValueSelector valueSelector) {
    if (list == nullptr) throw System::ArgumentNullException("source");
    BasicFrozenDictionary dictionary(detail::FrozenCapacity(static_cast<int>(list->size()), kLoadFactor), kLoadFactor);
    for (const E& element : *list) {
      TKey key = keySelector(element);
      if (!dictionary.TryAddInternal(key, valueSelector(element))) {
        throw System::ArgumentException(System::String::Format("Key was already exists. Key:{0}", key));
      }
    }
    return dictionary;
  }
  template <class E, class KeySelector, class ValueSelector>
  static BasicFrozenDictionary Create(const std::vector<E>& list, KeySelector keySelector, ValueSelector valueSelector) {
    return Create(&list, std::move(keySelector), std::move(valueSelector));
  }
  template <class E, class KeySelector, class ValueSelector>
  static BasicFrozenDictionary Create(const Array<E>& array, KeySelector keySelector, ValueSelector valueSelector) {
    return Create(array.get(), std::move(keySelector), std::move(valueSelector));
  }

  bool ContainsKey(const TKey& key) const { return Find(key) != nullptr; }

  // Not found: value is the default and the result false.
  bool TryGetValue(const TKey& key, TValue& value) const {
    if (const Entry* entry = Find(key)) {
      value = entry->value;
      return true;
    }
    value = TValue{};
    return false;
  }

  // A missing key raises KeyNotFoundException.
  const TValue& operator[](const TKey& key) const {
    if (const Entry* entry = Find(key)) return entry->value;
    throw System::KeyNotFoundException("The given key was not present in the dictionary.");
  }

  // Listing keys, values or entries is not offered by a frozen dictionary.
  [[noreturn]] std::vector<TKey> Keys() const { throw NotImplemented(); }
  [[noreturn]] std::vector<TValue> Values() const { throw NotImplemented(); }
  [[noreturn]] std::unique_ptr<IEnumerator<std::pair<TKey, TValue>>> GetEnumerator() const { throw NotImplemented(); }

  int Count() const noexcept { return _size; }

  TValue GetValueOrDefault(const TKey& key, const TValue& defaultValue = TValue{}) const {
    const Entry* entry = Find(key);
    return entry != nullptr ? entry->value : defaultValue;
  }

  // The length of the bucket array (for diagnostics; lookups never depend on it from outside).
  int BucketCount() const noexcept { return static_cast<int>(_buckets.size()); }

private:
  static constexpr float kLoadFactor = 0.75f;
  static constexpr int kNone = -1;

  // Entries live in one vector; a chain links them by index, in insertion order.
  struct Entry {
    TKey key;
    TValue value;
    int hash;
    int next;
  };

  BasicFrozenDictionary(int bucketSize, float loadFactor)
      : _buckets(static_cast<std::size_t>(bucketSize), kNone), _loadFactor(loadFactor) {}

  static System::NotImplementedException NotImplemented() {
    return System::NotImplementedException("The method or operation is not implemented.");
  }

  static std::size_t BucketOf(int hash, std::size_t length) {
    return static_cast<std::size_t>(static_cast<std::uint32_t>(hash)) & (length - 1);
  }

  const Entry* Find(const TKey& key) const {
    if (_buckets.empty()) return nullptr;
    const int hash = KeyTraits::Hash(key);
    for (int i = _buckets[BucketOf(hash, _buckets.size())]; i != kNone; i = entries_[static_cast<std::size_t>(i)].next) {
      const Entry& entry = entries_[static_cast<std::size_t>(i)];
      if (entry.hash == hash && KeyTraits::Equal(entry.key, key)) return &entry;
    }
    return nullptr;
  }

  // Appends index to the tail of its chain in buckets.
  void Link(std::vector<int>& buckets, int index) {
    Entry& entry = entries_[static_cast<std::size_t>(index)];
    entry.next = kNone;
    int* slot = &buckets[BucketOf(entry.hash, buckets.size())];
    while (*slot != kNone) slot = &entries_[static_cast<std::size_t>(*slot)].next;
    *slot = index;
  }

  bool TryAddInternal(const TKey& key, TValue value) {
    const int needed = detail::FrozenCapacity(_size + 1, _loadFactor);
    if (static_cast<int>(_buckets.size()) < needed) {
      // Relink every entry into the larger array, old buckets in index order, each chain from its head.
      std::vector<int> grown(static_cast<std::size_t>(needed), kNone);
      for (int head : _buckets) {
        for (int i = head; i != kNone;) {
          const int next = entries_[static_cast<std::size_t>(i)].next;
          Link(grown, i);
          i = next;
        }
      }
      _buckets = std::move(grown);
    }
    if (Find(key) != nullptr) return false;
    entries_.push_back(Entry{key, std::move(value), KeyTraits::Hash(key), kNone});
    Link(_buckets, static_cast<int>(entries_.size()) - 1);
    ++_size;
    return true;
  }

  std::vector<int> _buckets;
  std::vector<Entry> entries_;
  int _size = 0;
  float _loadFactor;
};

template <class TKey, class TValue>
using FrozenDictionary = BasicFrozenDictionary<TKey, TValue>;
template <class TValue>
using FrozenStringKeyDictionary = BasicFrozenDictionary<std::string, TValue, detail::StringKeyTraits>;
template <class TValue>
using FrozenSByteKeyDictionary = BasicFrozenDictionary<std::int8_t, TValue, detail::IntegerKeyTraits<std::int8_t>>;
template <class TValue>
using FrozenByteKeyDictionary = BasicFrozenDictionary<std::uint8_t, TValue, detail::IntegerKeyTraits<std::uint8_t>>;
template <class TValue>
using FrozenInt16KeyDictionary = BasicFrozenDictionary<std::int16_t, TValue, detail::IntegerKeyTraits<std::int16_t>>;
template <class TValue>
using FrozenUInt16KeyDictionary = BasicFrozenDictionary<std::uint16_t, TValue, detail::IntegerKeyTraits<std::uint16_t>>;
template <class TValue>
using FrozenInt32KeyDictionary = BasicFrozenDictionary<std::int32_t, TValue, detail::IntegerKeyTraits<std::int32_t>>;
template <class TValue>
using FrozenUInt32KeyDictionary = BasicFrozenDictionary<std::uint32_t, TValue, detail::IntegerKeyTraits<std::uint32_t>>;
template <class TValue>
using FrozenInt64KeyDictionary = BasicFrozenDictionary<std::int64_t, TValue, detail::IntegerKeyTraits<std::int64_t>>;
template <class TValue>
using FrozenUInt64KeyDictionary = BasicFrozenDictionary<std::uint64_t, TValue, detail::IntegerKeyTraits<std::uint64_t>>;

}  // namespace Zelvane
