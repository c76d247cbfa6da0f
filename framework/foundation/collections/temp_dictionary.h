// A pooled dictionary whose key equality can be chosen per use: taken with Get, given back with Dispose, which
// clears it and puts the default equality back.
#pragma once

#include <memory>
#include <memory_resource>
#include <unordered_map>
#include <utility>

#include "framework/foundation/collections/collection_interfaces.h"
#include "framework/foundation/collections/comparer_backed.h"
#include "framework/foundation/collections/equality_comparer.h"
#include "framework/foundation/collections/object_cache_pool.h"

namespace Zelvane {

template <class TKey, class TValue>
using KeyValuePair = std::pair<TKey, TValue>;

template <class TKey, class TValue>
class TempDictionary final
    : private detail::ComparerBacking<TKey>,
      public std::pmr::unordered_map<TKey, TValue, detail::ComparerHash<TKey>, detail::ComparerEqual<TKey>>,
      public ITempCollection<KeyValuePair<TKey, TValue>>,
      public std::enable_shared_from_this<TempDictionary<TKey, TValue>> {
  using Backing = detail::ComparerBacking<TKey>;
  using Base = std::pmr::unordered_map<TKey, TValue, detail::ComparerHash<TKey>, detail::ComparerEqual<TKey>>;

public:
  using Pair = KeyValuePair<TKey, TValue>;
  using ComparerPtr = std::shared_ptr<const IEqualityComparer<TKey>>;

  TempDictionary() : Base(0, Backing::Hash(), Backing::Equal(), &this->nodes_) {}
  TempDictionary(const TempDictionary&) = delete;
  TempDictionary& operator=(const TempDictionary&) = delete;

  static std::shared_ptr<TempDictionary> Get() { return pool().GetInstance(); }
  static std::shared_ptr<TempDictionary> Get(ComparerPtr comparer) {
    auto dictionary = pool().GetInstance();
    dictionary->SetComparer(std::move(comparer));
    return dictionary;
  }
  // Holds every pair of dict (any sequence of key-value pairs). Keys that repeat under the dictionary's equality
  // raise ArgumentException; the dictionary taken for the call is given back first.
  template <class D>
    requires std::ranges::input_range<const D>
  static std::shared_ptr<TempDictionary> Get(const D& dict) {
    return Filled(dict, nullptr);
  }
  template <class D>
    requires std::ranges::input_range<const D>
  static std::shared_ptr<TempDictionary> Get(const D& dict, ComparerPtr comparer) {
    return Filled(dict, std::move(comparer));
  }
  template <class D>
  static std::shared_ptr<TempDictionary> Get(const D* dict, ComparerPtr comparer = nullptr) {
    if (dict == nullptr) throw System::ArgumentNullException("dictionary");
    return Filled(*dict, std::move(comparer));
  }

  const OverridableEqualityComparer<TKey>& Comparer() const noexcept { return this->comparer_; }
  // Sets the wrapper's inner comparer (nothing = default equality); only while the dictionary is empty.
  void SetComparer(ComparerPtr comparer) { Backing::ChangeComparer(std::move(comparer), this->empty()); }

  void Dispose() override {
    this->clear();
    pool().Release(this->shared_from_this());
  }

  // The general collection operations over key-value pairs.
  int Count() const override { return static_cast<int>(this->size()); }
  bool IsReadOnly() const override { return false; }
  void Add(const Pair& item) override { AddPair(item.first, item.second); }
  void Clear() override { this->clear(); }
  bool Contains(const Pair& item) const override {
    auto it = this->find(item.first);
    return it != this->end() && DefaultEquals(it->second, item.second);
  }
  void CopyTo(std::span<Pair> array, int arrayIndex) const override {
    detail::CopyRangeTo(static_cast<const Base&>(*this), this->size(), array, arrayIndex);
  }
  bool Remove(const Pair& item) override {
    auto it = this->find(item.first);
    if (it == this->end() || !DefaultEquals(it->second, item.second)) return false;
    this->erase(it);
    return true;
  }
  std::unique_ptr<IEnumerator<Pair>> GetEnumerator() const override {
    return std::make_unique<PairEnumerator>(static_cast<const Base&>(*this));
  }

  // Adds a new key; an existing one raises ArgumentException.
  void AddPair(const TKey& key, const TValue& value) {
    if (!this->try_emplace(key, value).second) {
      throw System::ArgumentException("An item with the same key has already been added.", "key");
    }
  }

  static ObjectCachePool<TempDictionary>& pool() {
    static auto* instance = new ObjectCachePool<TempDictionary>(
        -1, [] { return std::make_shared<TempDictionary>(); },
        [](TempDictionary& dictionary) { dictionary.SetComparer(nullptr); });
    return *instance;
  }

private:
  // Yields copies of the stored pairs (whose keys the map holds as const).
  class PairEnumerator final : public IEnumerator<Pair> {
  public:
    explicit PairEnumerator(const Base& map) : map_(map), next_(map.begin()) {}
    bool MoveNext() override {
      if (next_ == map_.end()) return false;
      current_ = Pair(next_->first, next_->second);
      ++next_;
      return true;
    }
    const Pair& Current() const override { return current_; }
    void Reset() override { next_ = map_.begin(); }

  private:
    const Base& map_;
    typename Base::const_iterator next_;
    Pair current_{};
  };

  template <class D>
  static std::shared_ptr<TempDictionary> Filled(const D& dict, ComparerPtr comparer) {
    std::shared_ptr<TempDictionary> dictionary;
    if (!pool().TryGetInstance(dictionary)) dictionary = std::make_shared<TempDictionary>();
    try {
      dictionary->SetComparer(std::move(comparer));
      for (const auto& [key, value] : dict) dictionary->AddPair(key, value);
    } catch (...) {
      dictionary->Dispose();
      throw;
    }
    return dictionary;
  }
};

}  // namespace Zelvane
