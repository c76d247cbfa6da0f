// Binary searches over arrays sorted ascending by a key that a selector reads from each element; keys are
// compared by an int-returning comparer (negative, zero, positive). `lo` and `hi` bound the range, hi exclusive.
#pragma once

#include <span>

namespace Zelvane {

class BinarySearch {
public:
  BinarySearch() = delete;

  // The index of some element whose key equals `key` (not necessarily the first of a run), else -1.
  template <class T, class K, class Selector, class Comparer>
  static int FindFirst(std::span<const T> array, const K& key, Selector&& selector, Comparer&& comparer) {
    int lo = 0;
    int hi = static_cast<int>(array.size()) - 1;
    while (lo <= hi) {
      int mid = lo + (hi - lo) / 2;
      int order = comparer(selector(array[static_cast<std::size_t>(mid)]), key);
      if (order == 0) return mid;
      if (order < 0) lo = mid + 1;
      else hi = mid - 1;
    }
    return -1;
  }

  template <class T, class Selector>
  static int FindFirstIntKey(std::span<const T> array, int key, Selector&& selector) {
    return FindFirst(array, key, std::forward<Selector>(selector),
                     [](int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); });
  }

  // An equal key's index, else the index just below (selectLower) or just above the key's place; the search
  // interval is open at both ends, so the result may be lo - 1 or hi itself. An empty array gives -1.
  template <class T, class K, class Selector, class Comparer>
  static int FindClosest(std::span<const T> array, int lo, int hi, const K& key, Selector&& selector,
                         Comparer&& comparer, bool selectLower) {
    if (array.empty()) return -1;
    --lo;
    int mid = lo + (hi - lo) / 2;
    while (hi - lo > 1) {
      int order = comparer(selector(array[static_cast<std::size_t>(mid)]), key);
      if (order == 0) return mid;
      if (order > 0) hi = mid;
      else lo = mid;
      mid = lo + (hi - lo) / 2;
    }
    return selectLower ? lo : hi;
  }

  // The first index in [lo, hi) whose key is not less than `key`, when that key equals `key`; else -1.
  template <class T, class K, class Selector, class Comparer>
  static int LowerBound(std::span<const T> array, int lo, int hi, const K& key, Selector&& selector,
                        Comparer&& comparer) {
    const int end = hi;
    int index = LowerIndex(array, lo, hi, key, selector, comparer);
    if (index >= end || index >= static_cast<int>(array.size())) return -1;
    return comparer(selector(array[static_cast<std::size_t>(index)]), key) == 0 ? index : -1;
  }

  // The same first index; at or past the array's end the array's length; -1 when its key is less than `key`.
  template <class T, class K, class Selector, class Comparer>
  static int LowerBoundClosest(std::span<const T> array, int lo, int hi, const K& key, Selector&& selector,
                               Comparer&& comparer) {
    int index = LowerIndex(array, lo, hi, key, selector, comparer);
    if (index >= static_cast<int>(array.size())) return static_cast<int>(array.size());
    return comparer(selector(array[static_cast<std::size_t>(index)]), key) >= 0 ? index : -1;
  }

  // The last index in [lo, hi) whose key is not greater than `key`, when that key equals `key`; else -1.
  template <class T, class K, class Selector, class Comparer>
  static int UpperBound(std::span<const T> array, int lo, int hi, const K& key, Selector&& selector,
                        Comparer&& comparer) {
    const int start = lo;
    int index = UpperIndex(array, lo, hi, key, selector, comparer);
    if (index >= static_cast<int>(array.size()) || index < start) return -1;
    return comparer(selector(array[static_cast<std::size_t>(index)]), key) == 0 ? index : -1;
  }

  // The same last index; at or past the array's end the array's length; -1 when its key is greater than `key`.
  template <class T, class K, class Selector, class Comparer>
  static int UpperBoundClosest(std::span<const T> array, int lo, int hi, const K& key, Selector&& selector,
                               Comparer&& comparer) {
    const int start = lo;
    int index = UpperIndex(array, lo, hi, key, selector, comparer);
    if (index >= static_cast<int>(array.size())) return static_cast<int>(array.size());
    if (index < start) return -1;
    return comparer(selector(array[static_cast<std::size_t>(index)]), key) <= 0 ? index : -1;
  }

private:
  template <class T, class K, class Selector, class Comparer>
  static int LowerIndex(std::span<const T> array, int lo, int hi, const K& key, Selector& selector,
                        Comparer& comparer) {
    while (lo < hi) {
      int mid = lo + (hi - lo) / 2;
      if (comparer(key, selector(array[static_cast<std::size_t>(mid)])) > 0) lo = mid + 1;
      else hi = mid;
    }
    return lo;
  }
  // One before the first key greater than `key` (0 when that is index 0).
  template <class T, class K, class Selector, class Comparer>
  static int UpperIndex(std::span<const T> array, int lo, int hi, const K& key, Selector& selector,
                        Comparer& comparer) {
    while (lo < hi) {
      int mid = lo + (hi - lo) / 2;
      if (comparer(key, selector(array[static_cast<std::size_t>(mid)])) >= 0) lo = mid + 1;
      else hi = mid;
    }
    return lo == 0 ? 0 : lo - 1;
  }
};

}  // namespace Zelvane
