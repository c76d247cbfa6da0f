// Build-once, read-many hash tables: made in one step from a list or array of elements, with a key (and
// optionally a value) picked from each, and from then on only answering lookups. The elements are first added to
// chains over a power-of-two bucket array (which finds repeated keys and sizes the table). Once all are in, they
// are laid out for reading: the bucket count's slots, in groups of 16, each slot holding an entry or nothing and
// described by one control byte (empty, or seven bits of its entry's hash). A lookup compares the 16 control bytes
// of its group at once, so it walks no chain and mispredicts no loop: a miss usually ends at the control bytes, a
// hit reads one slot. The fixed-key forms hash and compare their keys directly, with no comparer object.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "framework/foundation/collections/collection_interfaces.h"
#include "framework/foundation/collections/equality_comparer.h"
#include "platform/system/exceptions.h"
#include "platform/system/format.h"

namespace Zelvane {

namespace detail {

// The bucket count for n entries: n / loadFactor in single precision, truncated, rounded up to a power of two,
// at least 8.
int FrozenCapacity(int collectionSize, float loadFactor);

// Spreads a hash code over all 32 bits (a multiply by the golden ratio, high half), so keys whose hash codes
// differ only in their high bits, or follow a stride, still land in different slots.
inline std::uint32_t SpreadHash(int hash) {
  return static_cast<std::uint32_t>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(hash)) * 0x9E3779B97F4A7C15ull) >> 32);
}

// A fast hash of a byte string: 16 bytes at a time folded through 64x64->128-bit multiplies.
std::uint32_t HashBytes(std::string_view bytes);

// Hash and equality of a key type with the default equality comparer (its hash code spread).
template <class K>
struct DefaultKeyTraits {
  static std::uint32_t Hash(const K& key) { return SpreadHash(DefaultHashCode(key)); }
  static bool Equal(const K& x, const K& y) { return DefaultEquals(x, y); }
};

// Integers: their own value as hash code (64-bit ones fold their halves), spread; compared as numbers.
template <class K>
struct IntegerKeyTraits {
  static std::uint32_t Hash(K key) {
    if constexpr (sizeof(K) == 8) {
      const auto bits = static_cast<std::uint64_t>(key);
      return SpreadHash(static_cast<int>(static_cast<std::uint32_t>(bits) ^ static_cast<std::uint32_t>(bits >> 32)));
    } else {
      return SpreadHash(static_cast<int>(key));
    }
  }
  static bool Equal(K x, K y) { return x == y; }
};

// Text keys: a hash of their bytes (mixed already, so not spread again); ordinal (byte-wise) equality.
struct StringKeyTraits {
  static std::uint32_t Hash(const std::string& key) { return HashBytes(key); }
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
    Chains chains(detail::FrozenCapacity(static_cast<int>(list->size()), kLoadFactor));
    for (const E& element : *list) {
      TKey key = keySelector(element);
      if (!chains.TryAddInternal(key, valueSelector(element))) {
        throw System::ArgumentException(System::String::Format("Key was already exists. Key:{0}", key));
      }
    }
    return BasicFrozenDictionary(std::move(chains));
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
    if (const Entry* slot = Find(key)) {
      value = slot->value;
      return true;
    }
    value = TValue{};
    return false;
  }

  // A missing key raises KeyNotFoundException.
  const TValue& operator[](const TKey& key) const {
    if (const Entry* slot = Find(key)) return slot->value;
    throw System::KeyNotFoundException("The given key was not present in the dictionary.");
  }

  // Listing keys, values or entries is not offered by a frozen dictionary.
  [[noreturn]] std::vector<TKey> Keys() const { throw NotImplemented(); }
  [[noreturn]] std::vector<TValue> Values() const { throw NotImplemented(); }
  [[noreturn]] std::unique_ptr<IEnumerator<std::pair<TKey, TValue>>> GetEnumerator() const { throw NotImplemented(); }

  int Count() const noexcept { return _size; }

  TValue GetValueOrDefault(const TKey& key, const TValue& defaultValue = TValue{}) const {
    const Entry* slot = Find(key);
    return slot != nullptr ? slot->value : defaultValue;
  }

  // The number of buckets the table was sized for (for diagnostics; lookups never depend on it from outside).
  int BucketCount() const noexcept { return static_cast<int>(bucketCount_); }

private:
  static constexpr float kLoadFactor = 0.75f;
  static constexpr int kNone = -1;

  // The build: entries in chains over a power-of-two bucket array, each chain in insertion order, linked by index.
  struct Chains {
    struct Entry {
      TKey key;
      TValue value;
      std::uint32_t hash;
      int next;
    };

    explicit Chains(int bucketSize) : buckets(static_cast<std::size_t>(bucketSize), kNone) {}

    bool Contains(const TKey& key, std::uint32_t hash) const {
      if (buckets.empty()) return false;
      for (int i = buckets[hash & (buckets.size() - 1)]; i != kNone; i = entries[static_cast<std::size_t>(i)].next) {
        const Entry& entry = entries[static_cast<std::size_t>(i)];
        if (entry.hash == hash && KeyTraits::Equal(entry.key, key)) return true;
      }
      return false;
    }

    // Appends index to the tail of its chain in into.
    void Link(std::vector<int>& into, int index) {
      Entry& entry = entries[static_cast<std::size_t>(index)];
      entry.next = kNone;
      int* slot = &into[entry.hash & (into.size() - 1)];
      while (*slot != kNone) slot = &entries[static_cast<std::size_t>(*slot)].next;
      *slot = index;
    }

    bool TryAddInternal(const TKey& key, TValue value) {
      const int needed = detail::FrozenCapacity(static_cast<int>(entries.size()) + 1, kLoadFactor);
      if (static_cast<int>(buckets.size()) < needed) {
        // Relink every entry into the larger array, old buckets in index order, each chain from its head.
        std::vector<int> grown(static_cast<std::size_t>(needed), kNone);
        for (int head : buckets) {
          for (int i = head; i != kNone;) {
            const int next = entries[static_cast<std::size_t>(i)].next;
            Link(grown, i);
            i = next;
          }
        }
        buckets = std::move(grown);
      }
      const std::uint32_t hash = HashOf(key);
      if (Contains(key, hash)) return false;
      entries.push_back(Entry{key, std::move(value), hash, kNone});
      Link(buckets, static_cast<int>(entries.size()) - 1);
      return true;
    }

    std::vector<int> buckets;
    std::vector<Entry> entries;
  };

  struct Entry {
    TKey key{};
    TValue value{};
  };

  static constexpr std::size_t kGroup = 16;
  static constexpr std::uint8_t kEmpty = 0x80;  // a used slot's byte is below 0x80

  // Places every entry, in insertion order, in the first free slot of its group or of the groups after it; the
  // load factor leaves at least a quarter of the slots free, so every entry finds one.
  explicit BasicFrozenDictionary(Chains&& chains)
      : bucketCount_(chains.buckets.size()),
        groupMask_(std::max<std::size_t>(chains.buckets.size() / kGroup, 1) - 1),
        control_((groupMask_ + 1) * kGroup, kEmpty),
        slots_(control_.size()),
        _size(static_cast<int>(chains.entries.size())) {
    for (auto& entry : chains.entries) {
      const std::uint32_t hash = entry.hash;
      for (std::size_t group = GroupOf(hash);; group = (group + 1) & groupMask_) {
        std::uint8_t* first = &control_[group * kGroup];
        std::uint8_t* free = std::find(first, first + kGroup, kEmpty);
        if (free == first + kGroup) continue;
        *free = ShortHash(hash);
        slots_[group * kGroup + static_cast<std::size_t>(free - first)] = Entry{std::move(entry.key), std::move(entry.value)};
        break;
      }
    }
  }

  static System::NotImplementedException NotImplemented() {
    return System::NotImplementedException("The method or operation is not implemented.");
  }

  static std::uint32_t HashOf(const TKey& key) { return KeyTraits::Hash(key); }
  std::size_t GroupOf(std::uint32_t hash) const { return (hash >> 7) & groupMask_; }
  static std::uint8_t ShortHash(std::uint32_t hash) { return static_cast<std::uint8_t>(hash & 0x7F); }

  // One group's slots as bit masks: those whose byte equals the short hash, and the free ones.
  struct GroupMasks {
    std::uint32_t match;
    std::uint32_t free;
  };
  // The short hash in every byte of a word, as ReadGroup compares it.
  static std::uint64_t Repeated(std::uint8_t shortHash) { return shortHash * 0x0101010101010101ull; }
  static GroupMasks ReadGroup(const std::uint8_t* control, std::uint64_t repeated) {
#if defined(__SSE2__)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(control));
    const __m128i wanted = _mm_set1_epi64x(static_cast<long long>(repeated));
    // A free slot's byte has its top bit set.
    return {static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted))),
            static_cast<std::uint32_t>(_mm_movemask_epi8(bytes))};
#else
    GroupMasks masks{0, 0};
    const auto shortHash = static_cast<std::uint8_t>(repeated);
    for (std::size_t i = 0; i < kGroup; ++i) {
      if (control[i] == shortHash) masks.match |= 1u << i;
      if (control[i] == kEmpty) masks.free |= 1u << i;
    }
    return masks;
#endif
  }

  const Entry* Find(const TKey& key) const {
    const std::uint32_t hash = HashOf(key);
    const std::uint64_t repeated = Repeated(ShortHash(hash));
    for (std::size_t group = GroupOf(hash);; group = (group + 1) & groupMask_) {
      const GroupMasks masks = ReadGroup(&control_[group * kGroup], repeated);
      for (std::uint32_t match = masks.match; match != 0; match &= match - 1) {
        const Entry& entry = slots_[group * kGroup + static_cast<std::size_t>(std::countr_zero(match))];
        if (KeyTraits::Equal(entry.key, key)) return &entry;
      }
      // A group with a free slot ends the search: the key would have been placed there.
      if (masks.free != 0) return nullptr;
    }
  }

  std::size_t bucketCount_;
  std::size_t groupMask_;
  std::vector<std::uint8_t> control_;  // one byte per slot: kEmpty, or the short hash of the slot's entry
  std::vector<Entry> slots_;
  int _size = 0;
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
