// Factories of the pooled collections in one place; each forwards to the Get of the same shape.
#pragma once

#include <memory>

#include "framework/foundation/collections/callback_collection.h"
#include "framework/foundation/collections/temp_dictionary.h"
#include "framework/foundation/collections/temp_hash_set.h"
#include "framework/foundation/collections/temp_list.h"
#include "framework/foundation/collections/temp_queue.h"

namespace Zelvane {

// Hands out pooled lists, sets, dictionaries, queues and callback collections through static
// calls; it holds no state and can't be constructed. A call passes its arguments to the collection
// type's own Get, which takes an idle instance from that type's pool or makes one. The caller then
// owns the loan and ends it with Dispose, after which the object may already be serving someone
// else and must not be touched.
struct TempCollection {
  TempCollection() = delete;

  // A pooled list seen as a disposable collection.
  template <class T>
  static std::shared_ptr<ITempCollection<T>> GetCollection() { return TempList<T>::Get(); }
  // T can't be deduced from e, so callers name it, as in GetCollection<int>(e). Dispose through
  // the interface still returns the object to the list pool.
  template <class T, class R>
    requires Sequence<R>
  static std::shared_ptr<ITempCollection<T>> GetCollection(const R& e) { return TempList<T>::Get(e); }

  template <class T>
  static std::shared_ptr<TempList<T>> GetList() { return TempList<T>::Get(); }
  template <class T, class R>
    requires Sequence<R>
  static std::shared_ptr<TempList<T>> GetList(const R& e) { return TempList<T>::Get(e); }
  // count is capacity, not length: GetList<int>(5) returns an empty list with room for at least 5
  // items. A negative count raises ArgumentOutOfRangeException.
  template <class T>
  static std::shared_ptr<TempList<T>> GetList(int count) { return TempList<T>::Get(count); }

  template <class T>
  static std::shared_ptr<TempHashSet<T>> GetHashSet() { return TempHashSet<T>::Get(); }
  // A null comparer means default equality. The choice lasts for this loan only, as the pool
  // resets it.
  template <class T>
  static std::shared_ptr<TempHashSet<T>> GetHashSet(std::shared_ptr<const IEqualityComparer<T>> comparer) {
    return TempHashSet<T>::Get(std::move(comparer));
  }
  // Repeated items collapse silently: 1, 1, 2 gives a set of two.
  template <class T, class R>
    requires Sequence<R>
  static std::shared_ptr<TempHashSet<T>> GetHashSet(const R& e) { return TempHashSet<T>::Get(e); }
  // The comparer is set before the first item goes in, since it may change only while the set is
  // empty.
  template <class T, class R>
    requires Sequence<R>
  static std::shared_ptr<TempHashSet<T>> GetHashSet(const R& e, std::shared_ptr<const IEqualityComparer<T>> comparer) {
    return TempHashSet<T>::Get(e, std::move(comparer));
  }

  template <class TKey, class TValue>
  static std::shared_ptr<TempDictionary<TKey, TValue>> GetDictionary() { return TempDictionary<TKey, TValue>::Get(); }
  template <class TKey, class TValue>
  static std::shared_ptr<TempDictionary<TKey, TValue>> GetDictionary(
      std::shared_ptr<const IEqualityComparer<TKey>> comparer) {
    return TempDictionary<TKey, TValue>::Get(std::move(comparer));
  }
  // Unlike the set form, a repeated key raises ArgumentException rather than being skipped.
  template <class TKey, class TValue, class D>
    requires std::ranges::input_range<const D>
  static std::shared_ptr<TempDictionary<TKey, TValue>> GetDictionary(const D& dict) {
    return TempDictionary<TKey, TValue>::Get(dict);
  }
  // Keys that differ in dict can still clash under comparer, and that raises too.
  template <class TKey, class TValue, class D>
    requires std::ranges::input_range<const D>
  static std::shared_ptr<TempDictionary<TKey, TValue>> GetDictionary(
      const D& dict, std::shared_ptr<const IEqualityComparer<TKey>> comparer) {
    return TempDictionary<TKey, TValue>::Get(dict, std::move(comparer));
  }

  template <class T>
  static std::shared_ptr<TempQueue<T>> GetQueue() { return TempQueue<T>::Get(); }
  // Items leave in the order of e: from 1, 2, 3 the first Dequeue gives 1.
  template <class T, class R>
    requires Sequence<R>
  static std::shared_ptr<TempQueue<T>> GetQueue(const R& e) { return TempQueue<T>::Get(e); }

  template <class T>
  static std::shared_ptr<TempCallbackCollection<T>> GetCallbackCollection(
      typename CallbackCollection<T>::Callback addCallback,
      typename CallbackCollection<T>::Callback removeCallback = nullptr) {
    return TempCallbackCollection<T>::Get(std::move(addCallback), std::move(removeCallback));
  }
};

}  // namespace Zelvane
