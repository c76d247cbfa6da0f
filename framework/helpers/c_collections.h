// Section of Zelvane::C: collections, random picks, bit flags and layer masks, preference swaps.
// Included inside the body of class C (see c.h); not a standalone header.
#ifndef ZELVANE_C_CLASS_BODY
#error "c_collections.h is a section of class Zelvane::C; include framework/helpers/c.h instead"
#endif

private:
  template <class T>
  struct IsSharedPointer : std::false_type {};
  template <class T>
  struct IsSharedPointer<std::shared_ptr<T>> : std::true_type {};
  template <class T>
  struct IsOptional : std::false_type {};
  template <class T>
  struct IsOptional<std::optional<T>> : std::true_type {};

  template <class V>
  static bool IsNullValue(const V& value) {
    if constexpr (std::is_pointer_v<V> || IsSharedPointer<V>::value || IsOptional<V>::value) {
      return !value;
    } else {
      return false;
    }
  }

  template <class T>
  static std::string DefaultCodeText(const T& element) {
    if constexpr (std::is_pointer_v<T> || IsSharedPointer<T>::value || IsOptional<T>::value) {
      if (!element) return "null";
      return DefaultCodeText(*element);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      return fmt::format("\"{0}\"", std::string_view(element));
    } else if constexpr (std::is_same_v<T, bool>) {
      return element ? "True" : "False";
    } else {
      return fmt::format("{}", element);
    }
  }


  template <class I>
  static constexpr bool BitValue = std::is_same_v<I, std::int8_t> || std::is_same_v<I, std::uint8_t> ||
                                   std::is_same_v<I, std::int16_t> || std::is_same_v<I, std::uint16_t> ||
                                   std::is_same_v<I, std::int32_t> || std::is_same_v<I, std::uint32_t> ||
                                   std::is_same_v<I, std::int64_t> || std::is_same_v<I, std::uint64_t>;
  template <class I>
  static constexpr auto Widen(I value) noexcept {
    if constexpr (sizeof(I) <= 2) {
      return static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
    } else {
      return static_cast<std::make_unsigned_t<I>>(value);
    }
  }
  template <class I>
  static constexpr auto OneBit(int bit) noexcept {
    if constexpr (sizeof(I) == 8) {
      return std::uint64_t{1} << (static_cast<unsigned>(bit) & 63u);
    } else {
      return std::uint32_t{1} << (static_cast<unsigned>(bit) & 31u);
    }
  }
  template <class I, class W>
  static constexpr I Narrow(W widened) noexcept { return static_cast<I>(widened); }

public:

  // ---- Random picks --------------------------------------------------------------------------------------
  // Lists are std::vector (a null list is a null pointer); arrays are spans.

  template <class T>
  struct PickResult {
    T element{};
    int index = 0;
  };

  template <class T>
  static T PickRandom(const std::vector<T>* collection) {
    if (collection == nullptr) throw System::ArgumentNullException("collection");
    return PickRandom(std::span<const T>(*collection));
  }
  template <class T>
  static T PickRandom(const std::vector<T>& collection) { return PickRandom(&collection); }
  template <class T>
  static T PickRandom(std::span<const T> collection) {
    if (collection.empty()) return T{};
    return collection[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(collection.size())))];
  }

  template <class T>
  static PickResult<T> PickRandomWithIndex(const std::vector<T>* collection) {
    if (collection == nullptr) throw System::ArgumentNullException("collection");
    return PickRandomWithIndex(std::span<const T>(*collection));
  }
  template <class T>
  static PickResult<T> PickRandomWithIndex(const std::vector<T>& collection) { return PickRandomWithIndex(&collection); }
  template <class T>
  static PickResult<T> PickRandomWithIndex(std::span<const T> collection) {
    if (collection.empty()) return {T{}, -1};
    int index = Engine::Random::Range(0, static_cast<int>(collection.size()));
    return {collection[static_cast<std::size_t>(index)], index};
  }

  template <class T>
  static T PopRandom(std::vector<T>* collection) { return PopRandomWithIndex(collection).element; }
  template <class T>
  static T PopRandom(std::vector<T>& collection) { return PopRandom(&collection); }

  // An empty list gives index 0 (not -1, unlike PickRandomWithIndex).
  template <class T>
  static PickResult<T> PopRandomWithIndex(std::vector<T>* collection) {
    if (collection == nullptr) throw System::ArgumentNullException("collection");
    if (collection->empty()) return {T{}, 0};
    int index = Engine::Random::Range(0, static_cast<int>(collection->size()));
    T element = std::move((*collection)[static_cast<std::size_t>(index)]);
    collection->erase(collection->begin() + index);
    return {std::move(element), index};
  }
  template <class T>
  static PickResult<T> PopRandomWithIndex(std::vector<T>& collection) { return PopRandomWithIndex(&collection); }

  // For i from n - 1 down to 1, swaps element i with one drawn from [0, i): j never equals i, so every element
  // moves and the result is a single cycle over all positions.
  template <class T>
  static void Shuffle(std::span<T> collection) {
    for (int i = static_cast<int>(collection.size()) - 1; i >= 1; --i) {
      int j = Engine::Random::Range(0, i);
      std::swap(collection[static_cast<std::size_t>(i)], collection[static_cast<std::size_t>(j)]);
    }
  }
  template <class T>
  static void Shuffle(std::vector<T>& collection) { Shuffle(std::span<T>(collection)); }

  // A new dictionary in shuffled enumeration order; one draw per step moves a key and its value together.
  template <class D>
    requires requires { typename D::key_type; typename D::mapped_type; }
  static OrderedDictionary<typename D::key_type, typename D::mapped_type> Shuffle(const D& dictionary) {
    std::vector<typename D::key_type> keys;
    std::vector<typename D::mapped_type> values;
    for (const auto& [key, value] : dictionary) {
      keys.push_back(key);
      values.push_back(value);
    }
    for (int i = static_cast<int>(keys.size()) - 1; i >= 1; --i) {
      int j = Engine::Random::Range(0, i);
      std::swap(keys[static_cast<std::size_t>(i)], keys[static_cast<std::size_t>(j)]);
      std::swap(values[static_cast<std::size_t>(i)], values[static_cast<std::size_t>(j)]);
    }
    return MakeDictionary(&keys, &values);
  }

  // ---- Lists, arrays and dictionaries --------------------------------------------------------------------

  template <class T>
  static bool IsNullOrEmpty(const std::vector<T>* list) { return list == nullptr || list->empty(); }
  template <class T>
  static bool IsNullOrEmpty(const std::vector<T>& list) { return list.empty(); }
  template <class T>
  static bool IsNullOrEmpty(std::span<const T> array) { return array.empty(); }

  // An empty list raises ArgumentOutOfRangeException, the list's index error.
  template <class T>
  static T& Last(std::vector<T>& list) {
    if (list.empty()) throw System::ArgumentOutOfRangeException("index", "Index was out of range.");
    return list.back();
  }
  template <class T>
  static const T& Last(const std::vector<T>& list) {
    if (list.empty()) throw System::ArgumentOutOfRangeException("index", "Index was out of range.");
    return list.back();
  }

  template <class T>
  static std::vector<T> Sub(std::span<const T> array, int start, int count) {
    if (start < 0 || count < 0 || static_cast<std::size_t>(start) + static_cast<std::size_t>(count) > array.size()) {
      throw System::IndexOutOfRangeException("Index was outside the bounds of the array.");
    }
    return std::vector<T>(array.begin() + start, array.begin() + start + count);
  }
  template <class T>
  static std::vector<T> Sub(const std::vector<T>& array, int start, int count) {
    return Sub(std::span<const T>(array), start, count);
  }

  // Indices that are equal or outside [0, count) leave the collection unchanged.
  template <class T>
  static void Swap(std::span<T> list, int oldIndex, int newIndex) {
    const int count = static_cast<int>(list.size());
    if (oldIndex == newIndex || oldIndex < 0 || oldIndex >= count || newIndex < 0 || newIndex >= count) return;
    std::swap(list[static_cast<std::size_t>(oldIndex)], list[static_cast<std::size_t>(newIndex)]);
  }
  template <class T>
  static void Swap(std::vector<T>& list, int oldIndex, int newIndex) { Swap(std::span<T>(list), oldIndex, newIndex); }

  // The first element equal to the item (a null pointer element equals a null item), else -1.
  template <class T, class U>
  static int IndexOf(std::span<const T> array, const U& item) {
    for (std::size_t i = 0; i < array.size(); ++i) {
      if (array[i] == item) return static_cast<int>(i);
    }
    return -1;
  }
  template <class T, class U>
  static int IndexOf(const std::vector<T>& list, const U& item) { return IndexOf(std::span<const T>(list), item); }

  template <class T>
  static bool Equal(const std::vector<T>* a, const std::vector<T>* b) {
    if (a == nullptr && b == nullptr) return true;
    if (a == nullptr || b == nullptr) return false;
    if (a->size() != b->size()) return false;
    for (std::size_t i = 0; i < a->size(); ++i) {
      if (!((*a)[i] == (*b)[i])) return false;
    }
    return true;
  }
  template <class T>
  static bool Equal(const std::vector<T>& a, const std::vector<T>& b) { return Equal(&a, &b); }

  template <class T, class Action>
  static void ForEach(const std::vector<T>* list, Action&& action) {
    if (list == nullptr) return;
    for (const T& element : *list) action(element);
  }
  template <class T, class Action>
  static void ForEach(const std::vector<T>& list, Action&& action) { ForEach(&list, std::forward<Action>(action)); }

  // Shrinking removes the tail in one range removal; growing appends newValue.
  template <class T>
  static void Resize(std::vector<T>& list, int newSize, const T& newValue = T{}) {
    if (newSize < 0) throw System::ArgumentOutOfRangeException("newSize");
    const std::size_t size = static_cast<std::size_t>(newSize);
    if (size == list.size()) return;
    if (size < list.size()) {
      list.erase(list.begin() + newSize, list.end());
      return;
    }
    while (list.size() < size) list.push_back(newValue);
  }
  // The untyped form: shrinking removes one element at a time from the end.
  static void Resize(std::vector<std::any>& list, int newSize, const std::any& newValue = {});

  // Writes value into [index, index + count); a count of 0 or less means up to the end.
  template <class T>
  static void SetValues(std::span<T> array, const T& value = T{}, int index = 0, int count = 0) {
    const int length = static_cast<int>(array.size());
    const int end = count <= 0 ? length : index + count;
    for (int i = index; i < end; ++i) {
      if (i < 0 || i >= length) throw System::IndexOutOfRangeException("Index was outside the bounds of the array.");
      array[static_cast<std::size_t>(i)] = value;
    }
  }
  template <class T>
  static void SetValues(std::vector<T>& array, const T& value = T{}, int index = 0, int count = 0) {
    SetValues(std::span<T>(array), value, index, count);
  }
  // Rows beginRow..endRow and columns beginCol..endCol, both inclusive; an end of 0 or less means the last one.
  template <class T>
  static void SetValues(MultiArray<T>& array, const T& value = T{}, int beginRowIndex = 0, int beginColIndex = 0,
                        int endRowIndex = 0, int endColIndex = 0) {
    if (array.Rank() != 2) throw System::ArgumentException("the array must have two dimensions", "array");
    const int endRow = endRowIndex <= 0 ? array.GetLength(0) - 1 : endRowIndex;
    const int endCol = endColIndex <= 0 ? array.GetLength(1) - 1 : endColIndex;
    for (int row = beginRowIndex; row <= endRow; ++row) {
      for (int col = beginColIndex; col <= endCol; ++col) array.At({row, col}) = value;
    }
  }

  // A stable bubble sort of [index, index + count) by an int-returning comparison (greater than 0 swaps);
  // a count of 0 or less means from index to the end. Ends after a pass without a swap.
  template <class T, class Comparison>
  static void Sort(std::vector<T>& list, Comparison&& comparison, int index = 0, int count = 0) {
    const int size = static_cast<int>(list.size());
    const int end = count <= 0 ? size : index + count;
    if (index < 0 || end > size) throw System::ArgumentOutOfRangeException("index", "Index was out of range.");
    for (int unsortedEnd = end; unsortedEnd - index > 1; --unsortedEnd) {
      bool swapped = false;
      for (int i = index; i + 1 < unsortedEnd; ++i) {
        if (comparison(std::as_const(list[static_cast<std::size_t>(i)]),
                       std::as_const(list[static_cast<std::size_t>(i + 1)])) > 0) {
          std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(i + 1)]);
          swapped = true;
        }
      }
      if (!swapped) break;
    }
  }

  template <class D, class K, class V>
  static bool Add(D* dictionary, const K& key, V&& value) {
    if (dictionary == nullptr) throw System::ArgumentNullException("dictionary");
    if (dictionary->find(key) != dictionary->end()) return false;
    dictionary->try_emplace(key, std::forward<V>(value));
    return true;
  }
  template <class D, class K, class V>
    requires requires(D& d) { d.find(std::declval<const K&>()); }
  static bool Add(D& dictionary, const K& key, V&& value) { return Add(&dictionary, key, std::forward<V>(value)); }

  // Key i maps to value i, added in index order; a repeated key raises ArgumentException.
  template <class K, class V>
  static OrderedDictionary<K, V> MakeDictionary(const std::vector<K>* keys, const std::vector<V>* values) {
    if (keys == nullptr) throw System::ArgumentNullException("keys");
    if (values == nullptr) throw System::ArgumentNullException("values");
    return MakeDictionary(std::span<const K>(*keys), std::span<const V>(*values));
  }
  template <class K, class V>
  static OrderedDictionary<K, V> MakeDictionary(std::span<const K> keys, std::span<const V> values) {
    if (keys.size() != values.size()) throw System::ArgumentException("Size keys and size values diffirent!");
    OrderedDictionary<K, V> result;
    for (std::size_t i = 0; i < keys.size(); ++i) result.Add(keys[i], values[i]);
    return result;
  }

  template <class D>
  static typename D::mapped_type Get(const D& dictionary, const typename D::key_type& key) {
    auto it = dictionary.find(key);
    return it == dictionary.end() ? typename D::mapped_type{} : it->second;
  }
  template <class D>
  static typename D::mapped_type Get(const D& dictionary, const typename D::key_type& key,
                                     const typename D::mapped_type& defaultValue) {
    auto it = dictionary.find(key);
    return it == dictionary.end() ? defaultValue : it->second;
  }
  template <class D>
  static typename D::mapped_type GetOrDefault(const D& dictionary, const typename D::key_type& key,
                                              const typename D::mapped_type& defaultOverride = {}) {
    return Get(dictionary, key, defaultOverride);
  }
  template <class D>
  static typename D::mapped_type GetNullable(const D* dictionary, const typename D::key_type& key) {
    if (dictionary == nullptr) return typename D::mapped_type{};
    return Get(*dictionary, key);
  }

  // The stored value; a missing key, or a stored null, is filled from the factory first.
  template <class D, class Factory>
  static typename D::mapped_type& Ensure(D& dictionary, const typename D::key_type& key, Factory&& factory) {
    auto it = dictionary.find(key);
    if (it == dictionary.end()) return dictionary.try_emplace(key, factory()).first->second;
    if (IsNullValue(it->second)) it->second = factory();
    return it->second;
  }
  // A dictionary of lists (held by value or by shared pointer): the stored list, a new empty one when missing.
  template <class D>
  static auto& EnsureList(D& dictionary, const typename D::key_type& key) {
    using Mapped = typename D::mapped_type;
    if constexpr (IsSharedPointer<Mapped>::value) {
      return *Ensure(dictionary, key, [] { return std::make_shared<typename Mapped::element_type>(); });
    } else {
      return Ensure(dictionary, key, [] { return Mapped{}; });
    }
  }

  // What Materialize gives: the source itself when it already is a counted collection, else a copy.
  template <class R>
  class Materialized {
  public:
    using Element = std::ranges::range_value_t<R>;
    explicit Materialized(const R* source) : source_(source) {}
    explicit Materialized(std::vector<Element> copy) : copy_(std::move(copy)) {}
    bool IsSource() const noexcept { return source_ != nullptr; }
    const R* Source() const noexcept { return source_; }
    const std::vector<Element>& Copy() const noexcept { return copy_; }
    std::size_t size() const {
      return source_ != nullptr ? static_cast<std::size_t>(std::ranges::distance(*source_)) : copy_.size();
    }

  private:
    const R* source_ = nullptr;
    std::vector<Element> copy_;
  };

  // A null source gives an empty sequence (nullToEmpty) or ArgumentNullException "source"; a sized range is
  // returned as it is; any other range is copied once.
  template <std::ranges::input_range R>
  static Materialized<R> Materialize(const R* source, bool nullToEmpty = true) {
    if (source == nullptr) {
      if (!nullToEmpty) throw System::ArgumentNullException("source");
      return Materialized<R>(std::vector<std::ranges::range_value_t<R>>{});
    }
    if constexpr (std::ranges::sized_range<const R>) {
      return Materialized<R>(source);
    } else {
      std::vector<std::ranges::range_value_t<R>> copy;
      for (auto&& element : *source) copy.push_back(element);
      return Materialized<R>(std::move(copy));
    }
  }

  // The count of a sized range; no value for any other range, which is never enumerated.
  template <std::ranges::range R>
  static std::optional<int> CountIfMaterialized(const R* source) {
    if (source == nullptr) throw System::ArgumentNullException("source");
    if constexpr (std::ranges::sized_range<const R>) {
      return static_cast<int>(std::ranges::size(*source));
    } else {
      return std::nullopt;
    }
  }

  // A byte segment over a shared array; a segment without an array has a null one.
  struct ByteSegment {
    std::shared_ptr<const std::vector<std::uint8_t>> array;
    int offset = 0;
    int count = 0;
  };
  // The shared empty byte array for an empty segment, null for a segment without an array, else a copy.
  static std::shared_ptr<const std::vector<std::uint8_t>> ToArray(const ByteSegment& segment);
  static const std::shared_ptr<const std::vector<std::uint8_t>>& EmptyByteArray();

  // ---- Sets ----------------------------------------------------------------------------------------------

  // Removes and returns the first element of the set in its enumeration order.
  template <class Set>
  static typename Set::value_type Pop(Set* set) {
    if (set == nullptr) throw System::ArgumentNullException("set");
    if (set->empty()) throw System::ArgumentException("HashSet must not be empty.", "set");
    auto first = set->begin();
    if constexpr (requires { set->extract(first); }) {
      return std::move(set->extract(first).value());
    } else {
      typename Set::value_type element = *first;
      set->erase(first);
      return element;
    }
  }
  template <class Set>
    requires requires(Set& s) { s.begin(); s.erase(s.begin()); }
  static typename Set::value_type Pop(Set& set) { return Pop(&set); }

  // ---- Sorted numeric lookups ----------------------------------------------------------------------------

  // The element nearest to value in an ascending array; an exact tie goes to the upper element.
  static int RoundIntToArray(int value, std::span<const int> array);
  static float RoundFloatToArray(float value, std::span<const float> array);
  // The index with the smallest distance to value, the lowest on ties; -1 for an empty array.
  static int FindNearestIndex(std::span<const float> array, float value);

  // ---- Arrays of any rank --------------------------------------------------------------------------------

  // Callbacks receive the dimension and the current indices (one array, reused between calls).
  using DimensionCallback = std::function<void(int dimension, std::span<const int> indices)>;

private:
  static void TraverseDimension(const std::vector<int>& lengths, std::vector<int>& indices, int d,
                                const DimensionCallback& onElement, const DimensionCallback& beginDimension,
                                const DimensionCallback& endDimension);

public:

  // Visits every element in row-major order; an array without elements calls nothing.
  template <class T>
  static void Traverse(const MultiArray<T>& array, const DimensionCallback& onElement,
                       const DimensionCallback& beginDimension = {}, const DimensionCallback& endDimension = {}) {
    if (array.Length() == 0) return;
    std::vector<int> lengths(static_cast<std::size_t>(array.Rank()));
    for (int d = 0; d < array.Rank(); ++d) lengths[static_cast<std::size_t>(d)] = array.GetLength(d);
    std::vector<int> indices(lengths.size(), 0);
    TraverseDimension(lengths, indices, 0, onElement, beginDimension, endDimension);
  }

  // Nested-brace text of the array: "{ 1, 2, 3 }"; rows of higher ranks on their own tab-indented lines.
  template <class T>
  static std::string ToCodeString(const MultiArray<T>* array,
                                  std::function<std::string(const T&)> elementToString = {}) {
    if (array == nullptr) return "Null Array";
    if (!elementToString) elementToString = [](const T& element) { return DefaultCodeText(element); };
    std::string text;
    text.reserve(static_cast<std::size_t>(array->Length()) * 4);
    const int lastDimension = array->Rank() - 1;
    Traverse(
        *array,
        [&](int d, std::span<const int> indices) {
          if (indices[static_cast<std::size_t>(d)] > 0) text += ',';
          text += ' ';
          text += elementToString(array->At(indices));
        },
        [&](int d, std::span<const int> indices) {
          if (d > 0) {
            if (indices[static_cast<std::size_t>(d - 1)] > 0) text += ',';
            text += '\n';
            text.append(static_cast<std::size_t>(d), '\t');
          }
          text += '{';
        },
        [&](int d, std::span<const int>) {
          if (d == lastDimension) {
            text += " }";
          } else {
            text += '\n';
            text.append(static_cast<std::size_t>(d), '\t');
            text += '}';
          }
        });
    return text;
  }

  // ---- Bits and layer masks ------------------------------------------------------------------------------

  // Enumerates the indices of the set bits of a 64-bit mask, lowest first; it is its own enumerator.
  class BitIterator {
  public:
    explicit BitIterator(std::uint64_t mask) noexcept : _mMask(mask) {}
    explicit BitIterator(std::int64_t mask) noexcept : _mMask(static_cast<std::uint64_t>(mask)) {}
    explicit BitIterator(std::uint32_t mask) noexcept : _mMask(mask) {}
    // Sign-extended: a negative value also sets bits 32 to 63.
    explicit BitIterator(std::int32_t mask) noexcept : _mMask(static_cast<std::uint64_t>(static_cast<std::int64_t>(mask))) {}
    explicit BitIterator(Engine::LayerMask mask) noexcept : BitIterator(static_cast<std::int32_t>(mask.value)) {}

    BitIterator GetEnumerator() const noexcept { return *this; }
    int Current() const noexcept { return _mIndex; }
    bool MoveNext() noexcept { return Step(_mMask, _mIndex); }

    // Range-for support over a copy of the iterator.
    struct Sentinel {};
    class Iterator {
    public:
      Iterator(std::uint64_t mask, std::int32_t index) noexcept : mask_(mask), index_(index) {
        valid_ = Step(mask_, index_);
      }
      int operator*() const noexcept { return index_; }
      Iterator& operator++() noexcept {
        valid_ = Step(mask_, index_);
        return *this;
      }
      bool operator==(Sentinel) const noexcept { return !valid_; }

    private:
      std::uint64_t mask_;
      std::int32_t index_;
      bool valid_ = false;
    };
    Iterator begin() const noexcept { return Iterator(_mMask, _mIndex); }
    Sentinel end() const noexcept { return {}; }

  private:
    // Shifts the mask right until a set bit falls out; true while the bit's index is below 64.
    static bool Step(std::uint64_t& mask, std::int32_t& index) noexcept {
      if (mask == 0) return false;
      bool shiftedOutOne = false;
      do {
        ++index;
        shiftedOutOne = (mask & 1u) != 0;
        mask >>= 1;
      } while (!shiftedOutOne);
      return index < 64;
    }

    std::uint64_t _mMask = 0;
    std::int32_t _mIndex = -1;
  };

  static bool ContainBits(std::int32_t value, std::int32_t target) noexcept { return (value & target) == target; }
  static bool IntersectBits(std::int32_t value1, std::int32_t value2) noexcept { return (value1 & value2) != 0; }
  static void RemoveBits(std::int32_t& value, std::int32_t target) noexcept { value &= ~target; }

  // Single-bit operations for the eight integer widths. The bit number wraps like a shift count (mod 32, or mod 64
  // for 64-bit values); 8- and 16-bit values are widened to 32 bits (signed ones sign-extended) and narrowed back,
  // so a bit at or above their width changes nothing.
  template <class I>
    requires BitValue<I>
  static void SetBit0(I& value, int bit) noexcept { value = Narrow<I>(Widen(value) & ~OneBit<I>(bit)); }
  template <class I>
    requires BitValue<I>
  static void SetBit1(I& value, int bit) noexcept { value = Narrow<I>(Widen(value) | OneBit<I>(bit)); }
  template <class I>
    requires BitValue<I>
  static void SetBit(I& value, int bit, bool is1) noexcept {
    if (is1) SetBit1(value, bit);
    else SetBit0(value, bit);
  }
  template <class I>
    requires BitValue<I>
  static void ReverseBit(I& value, int bit) noexcept { value = Narrow<I>(Widen(value) ^ OneBit<I>(bit)); }
  template <class I>
    requires BitValue<I>
  static bool GetBit(I value, int bit) noexcept { return (Widen(value) & OneBit<I>(bit)) != 0; }

  // True when the mask's set bits (sign-extended, so bit 31 also stands for 32 to 63) include the layer.
  static bool Contains(Engine::LayerMask mask, int layer) noexcept;
  template <class SceneObject>
    requires requires(const SceneObject& object) { { object.layer() } -> std::convertible_to<int>; }
  static bool Contains(Engine::LayerMask mask, const SceneObject& object) {
    return Contains(mask, object.layer());
  }

  static BitIterator IterateBitIndices(std::int32_t mask) noexcept { return BitIterator(mask); }
  static BitIterator IterateBitIndices(Engine::LayerMask mask) noexcept { return BitIterator(mask); }

  // ---- Preference store ----------------------------------------------------------------------------------

  // Exchanges the values under two keys with the store's int, text or float calls (by T); a missing key reads as
  // 0, "" or 0.0 and is written back. Other types do nothing. The store is not flushed.
  template <class T>
  static void SwapPreferences(const std::string& keyA, const std::string& keyB) {
    if constexpr (std::is_same_v<T, int>) {
      int a = Engine::PlayerPrefs::GetInt(keyA, 0);
      int b = Engine::PlayerPrefs::GetInt(keyB, 0);
      Engine::PlayerPrefs::SetInt(keyA, b);
      Engine::PlayerPrefs::SetInt(keyB, a);
    } else if constexpr (std::is_same_v<T, std::string>) {
      std::string a = Engine::PlayerPrefs::GetString(keyA, "");
      std::string b = Engine::PlayerPrefs::GetString(keyB, "");
      Engine::PlayerPrefs::SetString(keyA, b);
      Engine::PlayerPrefs::SetString(keyB, a);
    } else if constexpr (std::is_same_v<T, float>) {
      float a = Engine::PlayerPrefs::GetFloat(keyA, 0.0f);
      float b = Engine::PlayerPrefs::GetFloat(keyB, 0.0f);
      Engine::PlayerPrefs::SetFloat(keyA, b);
      Engine::PlayerPrefs::SetFloat(keyB, a);
    }
  }

