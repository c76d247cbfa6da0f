// Equality comparers as the pooled collections and frozen dictionaries use them: a typed interface, an untyped
// one over std::any, and the default equality of a type (NaN equals NaN, as the class library's default does).
#pragma once

#include <any>
#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

namespace Zelvane {

template <class T>
class IEqualityComparer {
public:
  virtual ~IEqualityComparer() = default;
  virtual bool Equals(const T& x, const T& y) const = 0;
  virtual int GetHashCode(const T& obj) const = 0;
};

// The untyped form: values travel as std::any (an empty any is a missing object).
class IUntypedEqualityComparer {
public:
  virtual ~IUntypedEqualityComparer() = default;
  virtual bool Equals(const std::any& x, const std::any& y) const = 0;
  virtual int GetHashCode(const std::any& obj) const = 0;
};

// Default equality and hash of a type, without a comparer object in between.
template <class T>
bool DefaultEquals(const T& x, const T& y) {
  if constexpr (std::is_floating_point_v<T>) {
    return x == y || (std::isnan(x) && std::isnan(y));
  } else {
    return x == y;
  }
}

template <class T>
int DefaultHashCode(const T& value) {
  if constexpr (std::is_floating_point_v<T>) {
    if (std::isnan(value)) return 0x7fc00000;  // every NaN hashes alike, since they compare equal
    if (value == 0) return 0;                   // +0 and -0 are equal
  }
  return static_cast<int>(static_cast<unsigned>(std::hash<T>{}(value)));
}

template <class T>
class DefaultEqualityComparer final : public IEqualityComparer<T>, public IUntypedEqualityComparer {
public:
  bool Equals(const T& x, const T& y) const override { return DefaultEquals(x, y); }
  int GetHashCode(const T& obj) const override { return DefaultHashCode(obj); }

  bool Equals(const std::any& x, const std::any& y) const override {
    if (!x.has_value() || !y.has_value()) return x.has_value() == y.has_value();
    const T* a = std::any_cast<T>(&x);
    const T* b = std::any_cast<T>(&y);
    return a != nullptr && b != nullptr && DefaultEquals(*a, *b);
  }
  int GetHashCode(const std::any& obj) const override {
    const T* value = std::any_cast<T>(&obj);
    return value == nullptr ? 0 : DefaultHashCode(*value);
  }
};

template <class T>
struct EqualityComparer {
  // The shared default comparer of T.
  static const std::shared_ptr<const IEqualityComparer<T>>& Default() {
    static const std::shared_ptr<const IEqualityComparer<T>> instance =
        std::make_shared<const DefaultEqualityComparer<T>>();
    return instance;
  }
};

}  // namespace Zelvane
