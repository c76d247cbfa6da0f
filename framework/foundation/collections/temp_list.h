// A pooled list: taken with Get, given back with Dispose, which clears it and trims the spare capacity of a list
// that keeps coming back small (or that grew large), so idle lists hold little memory.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/foundation/collections/collection_interfaces.h"
#include "framework/foundation/collections/equality_comparer.h"
#include "framework/foundation/collections/light_enumerator.h"
#include "framework/foundation/collections/object_cache_pool.h"

namespace Zelvane {

template <class T>
class TempList final : public std::vector<T>, public ITempCollection<T>, public std::enable_shared_from_this<TempList<T>> {
public:
  static constexpr int MAX_SIZE = 256;

  TempList() = default;
  template <class It>
  TempList(It first, It last) : std::vector<T>(first, last) {}
  TempList(const TempList&) = delete;
  TempList& operator=(const TempList&) = delete;

  static std::shared_ptr<TempList> Get() { return pool().GetInstance(); }

  // Holds the items of e in order; with no idle list a new one is built from e.
  template <class R>
    requires Sequence<R>
  static std::shared_ptr<TempList> Get(const R& e) {
    std::shared_ptr<TempList> list;
    if (!pool().TryGetInstance(list)) list = std::make_shared<TempList>();
    LightEnumerator<T> walker(e);
    while (walker.MoveNext()) list->push_back(walker.Current());
    return list;
  }
  template <class R>
    requires Sequence<R>
  static std::shared_ptr<TempList> Get(const R* e) {
    if (e == nullptr) throw System::ArgumentNullException("e");
    return Get(*e);
  }

  // Capacity at least count.
  static std::shared_ptr<TempList> Get(int count) {
    if (count < 0) throw System::ArgumentOutOfRangeException("count", "Non-negative number required.");
    std::shared_ptr<TempList> list;
    if (!pool().TryGetInstance(list)) list = std::make_shared<TempList>();
    if (list->capacity() < static_cast<std::size_t>(count)) list->reserve(static_cast<std::size_t>(count));
    return list;
  }

  // Clears the list and gives it back. The capacity trim is done before the list is handed to the pool, since
  // another thread may take it from there at once.
  void Dispose() override {
    this->clear();
    const int allowance = _maxCapacityOnRelease / std::min(_version, 4);
    if (this->capacity() > static_cast<std::size_t>(allowance)) {
      std::vector<T> trimmed;
      trimmed.reserve(static_cast<std::size_t>(allowance));
      std::vector<T>::swap(trimmed);
      _version = 1;
    } else {
      ++_version;
    }
    pool().Release(this->shared_from_this());
  }

  // The general collection operations over the list.
  int Count() const override { return static_cast<int>(this->size()); }
  bool IsReadOnly() const override { return false; }
  void Add(const T& item) override { this->push_back(item); }
  void Clear() override { this->clear(); }
  bool Contains(const T& item) const override { return IndexOfItem(item) != this->end(); }
  void CopyTo(std::span<T> array, int arrayIndex) const override {
    detail::CopyRangeTo(static_cast<const std::vector<T>&>(*this), this->size(), array, arrayIndex);
  }
  bool Remove(const T& item) override {
    auto it = IndexOfItem(item);
    if (it == this->end()) return false;
    this->erase(it);
    return true;
  }
  std::unique_ptr<IEnumerator<T>> GetEnumerator() const override {
    return MakeEnumerator<T>(static_cast<const std::vector<T>&>(*this));
  }

  // The shared pool of idle lists of this element type (made on first use, kept for the process).
  static ObjectCachePool<TempList>& pool() {
    static auto* instance = new ObjectCachePool<TempList>(-1, [] { return std::make_shared<TempList>(); });
    return *instance;
  }

private:
  typename std::vector<T>::const_iterator IndexOfItem(const T& item) const {
    return std::find_if(this->begin(), this->end(), [&](const T& x) { return DefaultEquals(x, item); });
  }

  int _maxCapacityOnRelease = MAX_SIZE;
  int _version = 1;
};

}  // namespace Zelvane
