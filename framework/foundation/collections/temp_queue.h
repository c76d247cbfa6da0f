// A pooled first-in first-out queue: taken with Get, given back with Dispose, which clears it.
#pragma once

#include <algorithm>
#include <deque>
#include <memory>

#include "framework/foundation/collections/collection_interfaces.h"
#include "framework/foundation/collections/equality_comparer.h"
#include "framework/foundation/collections/light_enumerator.h"
#include "framework/foundation/collections/object_cache_pool.h"

namespace Zelvane {

template <class T>
class TempQueue final : public ITempCollection<T>, public std::enable_shared_from_this<TempQueue<T>> {
public:
  TempQueue() = default;
  TempQueue(const TempQueue&) = delete;
  TempQueue& operator=(const TempQueue&) = delete;

  static std::shared_ptr<TempQueue> Get() { return pool().GetInstance(); }
  // Holds the items of e, enqueued in order; with no idle queue a new one is built from e.
  template <class R>
    requires Sequence<R>
  static std::shared_ptr<TempQueue> Get(const R& e) {
    std::shared_ptr<TempQueue> queue;
    if (!pool().TryGetInstance(queue)) queue = std::make_shared<TempQueue>();
    LightEnumerator<T> walker(e);
    while (walker.MoveNext()) queue->Enqueue(walker.Current());
    return queue;
  }

  void Enqueue(const T& item) { items_.push_back(item); }
  // The oldest item, removed; an empty queue raises InvalidOperationException.
  T Dequeue() {
    T item = Peek();
    items_.pop_front();
    return item;
  }
  const T& Peek() const {
    if (items_.empty()) throw System::InvalidOperationException("Queue empty.");
    return items_.front();
  }

  void Dispose() override {
    items_.clear();
    pool().Release(this->shared_from_this());
  }

  // As a general collection: Add enqueues; removing a chosen item is not supported by a queue.
  int Count() const override { return static_cast<int>(items_.size()); }
  bool IsReadOnly() const override { return false; }
  void Add(const T& item) override { Enqueue(item); }
  void Clear() override { items_.clear(); }
  bool Contains(const T& item) const override {
    return std::any_of(items_.begin(), items_.end(), [&](const T& x) { return DefaultEquals(x, item); });
  }
  void CopyTo(std::span<T> array, int arrayIndex) const override {
    detail::CopyRangeTo(items_, items_.size(), array, arrayIndex);
  }
  bool Remove(const T&) override { throw System::NotSupportedException("Specified method is not supported."); }
  std::unique_ptr<IEnumerator<T>> GetEnumerator() const override { return MakeEnumerator<T>(items_); }

  // Oldest first.
  auto begin() const noexcept { return items_.begin(); }
  auto end() const noexcept { return items_.end(); }

  static ObjectCachePool<TempQueue>& pool() {
    static auto* instance = new ObjectCachePool<TempQueue>(-1, [] { return std::make_shared<TempQueue>(); });
    return *instance;
  }

private:
  std::deque<T> items_;
};

}  // namespace Zelvane
