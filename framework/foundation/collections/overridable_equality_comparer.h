// An equality comparer whose inner comparer can be swapped after the collection that holds it was built, so a
// pooled set or dictionary can change its equality between uses.
#pragma once

#include <any>
#include <memory>
#include <utility>

#include "framework/foundation/collections/equality_comparer.h"

namespace Zelvane {

template <class T>
class OverridableEqualityComparer final : public IEqualityComparer<T>, public IUntypedEqualityComparer {
public:
  using ComparerPtr = std::shared_ptr<const IEqualityComparer<T>>;

  explicit OverridableEqualityComparer(ComparerPtr comparer = nullptr) { SetComparer(std::move(comparer)); }

  const ComparerPtr& Comparer() const noexcept { return _comparer; }
  // Nothing stands for the default equality of T.
  void SetComparer(ComparerPtr comparer) {
    _comparer = comparer ? std::move(comparer) : EqualityComparer<T>::Default();
  }

  bool Equals(const T& x, const T& y) const override { return _comparer->Equals(x, y); }
  int GetHashCode(const T& obj) const override { return _comparer->GetHashCode(obj); }

  // The untyped forms forward only when the inner comparer has them too.
  bool Equals(const std::any& x, const std::any& y) const override {
    const auto* untyped = dynamic_cast<const IUntypedEqualityComparer*>(_comparer.get());
    return untyped != nullptr && untyped->Equals(x, y);
  }
  int GetHashCode(const std::any& obj) const override {
    if (const auto* untyped = dynamic_cast<const IUntypedEqualityComparer*>(_comparer.get())) {
      return untyped->GetHashCode(obj);
    }
    if (!obj.has_value()) return 0;
    const T* value = std::any_cast<T>(&obj);
    return value == nullptr ? 0 : DefaultHashCode(*value);
  }

private:
  ComparerPtr _comparer;
};

}  // namespace Zelvane
