// A pooled set whose equality can be chosen per use: taken with Get, given back with Dispose, which clears it
// and puts the default equality back.
#pragma once

#include <memory>
#include <memory_resource>
#include <unordered_set>

#include "framework/foundation/collections/collection_interfaces.h"
#include "framework/foundation/collections/comparer_backed.h"
#include "framework/foundation/collections/light_enumerator.h"
#include "framework/foundation/collections/object_cache_pool.h"

namespace Zelvane {

template <class T>
class TempHashSet final : private detail::ComparerBacking<T>,
                          public std::pmr::unordered_set<T, detail::ComparerHash<T>, detail::ComparerEqual<T>>,
                          public ITempCollection<T>,
                          public std::enable_shared_from_this<TempHashSet<T>> {
  using Backing = detail::ComparerBacking<T>;
  using Base = std::pmr::unordered_set<T, detail::ComparerHash<T>, detail::ComparerEqual<T>>;

public:
  using ComparerPtr = std::shared_ptr<const IEqualityComparer<T>>;

  TempHashSet() : Base(0, Backing::Hash(), Backing::Equal(), &this->nodes_) {}
  TempHashSet(const TempHashSet&) = delete;
  TempHashSet& operator=(const TempHashSet&) = delete;

  static std::shared_ptr<TempHashSet> Get() { return pool().GetInstance(); }
  static std::shared_ptr<TempHashSet> Get(ComparerPtr comparer) {
    auto set = pool().GetInstance();
    set->SetComparer(std::move(comparer));
    return set;
  }
  // Holds the items of e; with no idle set a new one is built from e.
  template <class R>
    requires Sequence<R>
  static std::shared_ptr<TempHashSet> Get(const R& e) {
    return Filled(e, nullptr);
  }
  // Holds the items of e, compared with comparer as they are added.
  template <class R>
    requires Sequence<R>
  static std::shared_ptr<TempHashSet> Get(const R& e, ComparerPtr comparer) {
    return Filled(e, std::move(comparer));
  }

  // The set's own comparer (the overridable wrapper).
  const OverridableEqualityComparer<T>& Comparer() const noexcept { return this->comparer_; }
  // Sets the wrapper's inner comparer (nothing = default equality); only while the set is empty.
  void SetComparer(ComparerPtr comparer) { Backing::ChangeComparer(std::move(comparer), this->empty()); }

  void Dispose() override {
    this->clear();
    pool().Release(this->shared_from_this());
  }

  int Count() const override { return static_cast<int>(this->size()); }
  bool IsReadOnly() const override { return false; }
  void Add(const T& item) override { this->insert(item); }
  void Clear() override { this->clear(); }
  bool Contains(const T& item) const override { return this->find(item) != this->end(); }
  void CopyTo(std::span<T> array, int arrayIndex) const override {
    detail::CopyRangeTo(static_cast<const Base&>(*this), this->size(), array, arrayIndex);
  }
  bool Remove(const T& item) override { return this->erase(item) != 0; }
  std::unique_ptr<IEnumerator<T>> GetEnumerator() const override {
    return MakeEnumerator<T>(static_cast<const Base&>(*this));
  }

  static ObjectCachePool<TempHashSet>& pool() {
    static auto* instance = new ObjectCachePool<TempHashSet>(
        -1, [] { return std::make_shared<TempHashSet>(); }, [](TempHashSet& set) { set.SetComparer(nullptr); });
    return *instance;
  }

private:
  template <class R>
  static std::shared_ptr<TempHashSet> Filled(const R& e, ComparerPtr comparer) {
    std::shared_ptr<TempHashSet> set;
    if (!pool().TryGetInstance(set)) set = std::make_shared<TempHashSet>();
    set->SetComparer(std::move(comparer));
    LightEnumerator<T> walker(e);
    while (walker.MoveNext()) set->insert(walker.Current());
    return set;
  }
};

}  // namespace Zelvane
