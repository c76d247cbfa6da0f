// What the pooled set and dictionary share: an overridable comparer that the hash container consults through
// small adapters, and a node resource that recycles the container's nodes between uses.
#pragma once

#include <cstddef>
#include <memory>
#include <memory_resource>

#include "framework/foundation/collections/overridable_equality_comparer.h"
#include "platform/system/exceptions.h"

namespace Zelvane::detail {

template <class T>
struct ComparerHash {
  const OverridableEqualityComparer<T>* comparer;
  std::size_t operator()(const T& value) const { return static_cast<unsigned>(comparer->GetHashCode(value)); }
};

template <class T>
struct ComparerEqual {
  const OverridableEqualityComparer<T>* comparer;
  bool operator()(const T& x, const T& y) const { return comparer->Equals(x, y); }
};

// Held as the first base of a pooled set or dictionary, so it is built before the container that points at it
// and destroyed after it.
template <class T>
struct ComparerBacking {
  OverridableEqualityComparer<T> comparer_;
  std::pmr::unsynchronized_pool_resource nodes_;

  ComparerHash<T> Hash() const noexcept { return {&comparer_}; }
  ComparerEqual<T> Equal() const noexcept { return {&comparer_}; }

  // Changing the equality of a collection that holds items would leave them in the wrong buckets.
  void ChangeComparer(std::shared_ptr<const IEqualityComparer<T>> comparer, bool empty) {
    if (!empty) throw System::InvalidOperationException("The comparer can only be changed while the collection is empty.");
    comparer_.SetComparer(std::move(comparer));
  }
};

}  // namespace Zelvane::detail
