// A collection that holds nothing and turns adds and removes into callbacks, for APIs that fill a collection
// when the caller only wants to react to each item; and its pooled form.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "framework/foundation/collections/collection_interfaces.h"
#include "framework/foundation/collections/object_cache_pool.h"

namespace Zelvane {

// Passes each added or removed item straight to a std::function and stores nothing, so to a reader
// the collection always looks empty. The pooled form is taken with Get, handed to the code that
// fills it, and returned with Dispose, after which the caller must not use it. An unset callback
// is skipped without an error.
template <class T>
class CallbackCollection : public virtual ICollection<T> {
public:
  using Callback = std::function<void(const T&)>;

  CallbackCollection() = default;
  explicit CallbackCollection(Callback addCallback, Callback removeCallback = nullptr)
      : addCallback_(std::move(addCallback)), removeCallback_(std::move(removeCallback)) {}

  const Callback& AddCallback() const noexcept { return addCallback_; }
  void SetAddCallback(Callback callback) { addCallback_ = std::move(callback); }
  const Callback& RemoveCallback() const noexcept { return removeCallback_; }
  void SetRemoveCallback(Callback callback) { removeCallback_ = std::move(callback); }

  int Count() const override { return 0; }
  bool IsReadOnly() const override { return false; }
  void Add(const T& item) override {
    if (addCallback_) addCallback_(item);
  }
  // Does not call the remove callback, since there are no stored items to report.
  void Clear() override {}
  bool Contains(const T&) const override { return false; }
  // Writes nothing and checks nothing, so even a negative index is accepted.
  void CopyTo(std::span<T>, int) const override {}
  bool Remove(const T& item) override {
    if (removeCallback_) removeCallback_(item);
    // Reports success whether or not the item was ever added, as there is no record to check.
    return true;
  }
  std::unique_ptr<IEnumerator<T>> GetEnumerator() const override { return std::make_unique<EmptyEnumerator<T>>(); }

private:
  Callback addCallback_;
  Callback removeCallback_;
};

template <class T>
class TempCallbackCollection final : public CallbackCollection<T>,
                                     public ITempCollection<T>,
                                     public std::enable_shared_from_this<TempCallbackCollection<T>> {
public:
  using Callback = typename CallbackCollection<T>::Callback;

  static std::shared_ptr<TempCallbackCollection> Get(Callback addCallback, Callback removeCallback = nullptr) {
    auto collection = pool().GetInstance();
    // Both callbacks are set each time, so leaving out removeCallback clears it.
    collection->SetAddCallback(std::move(addCallback));
    collection->SetRemoveCallback(std::move(removeCallback));
    return collection;
  }

  // Forgets both callbacks, then gives the collection back.
  void Dispose() override {
    // Must come before Release: afterwards another caller may already own the instance, and
    // clearing would wipe that caller's callbacks. It also frees whatever the callbacks captured.
    this->SetAddCallback(nullptr);
    this->SetRemoveCallback(nullptr);
    pool().Release(this->shared_from_this());
  }

  static ObjectCachePool<TempCallbackCollection>& pool() {
    // One pool per T, never deleted, so a Dispose during static destruction still finds it.
    // Instances come from make_shared because Dispose relies on shared_from_this.
    static auto* instance =
        new ObjectCachePool<TempCallbackCollection>(-1, [] { return std::make_shared<TempCallbackCollection>(); });
    return *instance;
  }
};

}  // namespace Zelvane
