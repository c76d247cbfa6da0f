// Small arrays (one to eight items) handed out for short use and taken back: per element type, one spare array
// of each length and one shared empty array, so a take/give-back pair allocates nothing once warm. Plus a few
// small array utilities.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/foundation/collections/collection_interfaces.h"
#include "framework/foundation/collections/equality_comparer.h"
#include "framework/foundation/collections/read_only_array.h"
#include "framework/foundation/collections/temp_list.h"

namespace Zelvane {

namespace detail {

// A std::vector or a class derived from one (such as a pooled list).
template <class L>
concept IndexableList = requires { typename L::value_type; typename L::allocator_type; } &&
                        std::derived_from<L, std::vector<typename L::value_type, typename L::allocator_type>>;

}  // namespace detail

template <class T>
class TempArrayImpl {
public:
  TempArrayImpl() = delete;

  // The shared zero-length array.
  static const Array<T>& Empty() {
    static const Array<T> empty = MakeArray<T>(0);
    return empty;
  }

  // Length 0: the shared empty array; 1 to 8: the spare of that length (its slot emptied) or a new one; any
  // other length: a new array.
  static Array<T> TryGetTemp(int len) {
    if (len < 0) throw System::ArgumentOutOfRangeException("len", "Non-negative number required.");
    if (len == 0) return Empty();
    if (len <= kSlots) {
      Slots& slots = State();
      std::lock_guard<std::mutex> guard(slots.lock);
      Array<T>& spare = slots.spare[static_cast<std::size_t>(len - 1)];
      if (spare) return std::move(spare);
    }
    return MakeArray<T>(static_cast<std::size_t>(len));
  }

  // An array of the given values (one to eight), taken like TryGetTemp; the values are written after the lock.
  template <class... Values>
    requires(sizeof...(Values) >= 1 && sizeof...(Values) <= 8)
  static Array<T> Temp(Values&&... values) {
    Array<T> array = TryGetTemp(static_cast<int>(sizeof...(Values)));
    std::size_t i = 0;
    (((*array)[i++] = T(std::forward<Values>(values))), ...);
    return array;
  }

  // Clears every item to its default; an array of length 1 to 8 then becomes the spare of its length (any spare
  // already there is dropped). A missing array does nothing.
  static void Release(Array<T> arr) {
    if (!arr) return;
    for (auto& item : *arr) item = T{};
    const std::size_t length = arr->size();
    if (length < 1 || length > static_cast<std::size_t>(kSlots)) return;
    Slots& slots = State();
    std::lock_guard<std::mutex> guard(slots.lock);
    slots.spare[length - 1] = std::move(arr);
  }

private:
  static constexpr int kSlots = 8;

  struct Slots {
    std::mutex lock;
    std::array<Array<T>, kSlots> spare;
  };
  // Made on first use and kept for the process (never destroyed, so late users at exit stay safe).
  static Slots& State() {
    static Slots* slots = new Slots();
    return *slots;
  }
};

struct TempArray {
  TempArray() = delete;

  template <class T>
  static Array<T> TryGetTemp(int len) { return TempArrayImpl<T>::TryGetTemp(len); }
  template <class T>
  static const Array<T>& Empty() { return TempArrayImpl<T>::Empty(); }
  template <class T>
  static void Release(Array<T> arr) { TempArrayImpl<T>::Release(std::move(arr)); }

  // One value; a list (a std::vector or a pooled list) goes to the list form below instead.
  template <class T>
    requires(!detail::IndexableList<T>)
  static Array<T> Temp(T value1) { return TempArrayImpl<T>::Temp(std::move(value1)); }
  template <class T>
  static Array<T> Temp(T value1, T value2) { return TempArrayImpl<T>::Temp(std::move(value1), std::move(value2)); }
  template <class T>
  static Array<T> Temp(T value1, T value2, T value3) {
    return TempArrayImpl<T>::Temp(std::move(value1), std::move(value2), std::move(value3));
  }
  template <class T>
  static Array<T> Temp(T value1, T value2, T value3, T value4) {
    return TempArrayImpl<T>::Temp(std::move(value1), std::move(value2), std::move(value3), std::move(value4));
  }
  template <class T>
  static Array<T> Temp(T value1, T value2, T value3, T value4, T value5) {
    return TempArrayImpl<T>::Temp(std::move(value1), std::move(value2), std::move(value3), std::move(value4),
                                  std::move(value5));
  }
  template <class T>
  static Array<T> Temp(T value1, T value2, T value3, T value4, T value5, T value6) {
    return TempArrayImpl<T>::Temp(std::move(value1), std::move(value2), std::move(value3), std::move(value4),
                                  std::move(value5), std::move(value6));
  }
  template <class T>
  static Array<T> Temp(T value1, T value2, T value3, T value4, T value5, T value6, T value7) {
    return TempArrayImpl<T>::Temp(std::move(value1), std::move(value2), std::move(value3), std::move(value4),
                                  std::move(value5), std::move(value6), std::move(value7));
  }
  template <class T>
  static Array<T> Temp(T value1, T value2, T value3, T value4, T value5, T value6, T value7, T value8) {
    return TempArrayImpl<T>::Temp(std::move(value1), std::move(value2), std::move(value3), std::move(value4),
                                  std::move(value5), std::move(value6), std::move(value7), std::move(value8));
  }

  // An indexable list: 0 items give the shared empty array, 1 to 8 a cached array of its items, more a new copy.
  template <class T>
  static Array<T> Temp(const std::vector<T>& list) { return FromIndexable<T>(list); }

  // Any other sequence: an indexable or read-only indexable one goes by index; the rest is first copied into a
  // pooled list, which is given back afterwards (also when making the array fails).
  template <class T, class R>
    requires Sequence<R> && (!std::is_convertible_v<const R&, T>)
  static Array<T> Temp(const R& sequence) {
    if constexpr (std::ranges::random_access_range<const R> && std::ranges::sized_range<const R>) {
      return FromIndexable<T>(sequence);
    } else {
      auto list = TempList<T>::Get(sequence);
      struct GiveBack {
        std::shared_ptr<TempList<T>>& list;
        ~GiveBack() { list->Dispose(); }
      } giveBack{list};
      return FromIndexable<T>(static_cast<const std::vector<T>&>(*list));
    }
  }

  // The first index of item by default equality, or -1.
  template <class T>
  static int IndexOf(const Array<T>& array, const T& item) {
    if (!array) throw System::ArgumentNullException("array");
    for (std::size_t i = 0; i < array->size(); ++i) {
      if (DefaultEquals((*array)[i], item)) return static_cast<int>(i);
    }
    return -1;
  }
  // The first index whose item satisfies predicate, or -1.
  template <class T>
  static int IndexOf(const std::vector<T>& list, const std::function<bool(const T&)>& predicate) {
    if (!predicate) throw System::ArgumentNullException("predicate");
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (predicate(list[i])) return static_cast<int>(i);
    }
    return -1;
  }

  template <class T>
  static bool InBounds(const Array<T>& array, int index) {
    if (!array) throw System::ArgumentNullException("array");
    return index >= 0 && static_cast<std::size_t>(index) < array->size();
  }

  // Sets every item to its default; a missing array does nothing.
  template <class T>
  static void Clear(const Array<T>& array) {
    if (!array) return;
    for (auto& item : *array) item = T{};
  }

  // Copies the items of source into destination from index on: a collection copies itself, any other sequence
  // is written item by item (too little room raises IndexOutOfRangeException).
  template <class T, class R>
  static void Copy(const R& source, const Array<T>& destination, int index) {
    if (!destination) throw System::ArgumentNullException("destination");
    if constexpr (std::is_base_of_v<ICollection<T>, R>) {
      source.CopyTo(std::span<T>(*destination), index);
    } else {
      LightEnumerator<T> walker(source);
      int at = index;
      while (walker.MoveNext()) {
        if (at < 0 || static_cast<std::size_t>(at) >= destination->size()) {
          throw System::IndexOutOfRangeException("Index was outside the bounds of the array.");
        }
        (*destination)[static_cast<std::size_t>(at++)] = walker.Current();
      }
    }
  }

private:
  template <class T, class List>
  static Array<T> FromIndexable(const List& list) {
    const std::size_t count = std::ranges::size(list);
    if (count == 0) return TempArrayImpl<T>::Empty();
    Array<T> array = count <= 8 ? TempArrayImpl<T>::TryGetTemp(static_cast<int>(count)) : MakeArray<T>(count);
    std::size_t i = 0;
    for (const auto& item : list) (*array)[i++] = item;
    return array;
  }
};

}  // namespace Zelvane
