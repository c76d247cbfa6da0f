// The collection abstractions the pooled collections share: arrays with identity, enumerators, a general
// collection interface, and the disposable collection that goes back to its pool.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <span>
#include <vector>

#include "platform/system/exceptions.h"

namespace Zelvane {

// An array with identity (like the class library's arrays): a shared handle to a fixed-length buffer. A null
// handle is a missing array.
template <class T>
using Array = std::shared_ptr<std::vector<T>>;

template <class T>
Array<T> MakeArray(std::size_t length) {
  return std::make_shared<std::vector<T>>(length);
}

template <class T>
class IEnumerator {
public:
  virtual ~IEnumerator() = default;
  virtual bool MoveNext() = 0;
  virtual const T& Current() const = 0;
  virtual void Reset() = 0;
};

template <class T>
class IEnumerable {
public:
  virtual ~IEnumerable() = default;
  virtual std::unique_ptr<IEnumerator<T>> GetEnumerator() const = 0;
};

// Walks an iterator pair; Current is only valid after a MoveNext that returned true.
template <class T, class It>
class IteratorEnumerator final : public IEnumerator<T> {
public:
  IteratorEnumerator(It first, It last) : first_(first), next_(first), last_(last) {}
  bool MoveNext() override {
    if (next_ == last_) {
      started_ = false;
      return false;
    }
    current_ = next_++;
    started_ = true;
    return true;
  }
  const T& Current() const override {
    if (!started_) throw System::InvalidOperationException("Enumeration has either not started or has already finished.");
    return *current_;
  }
  void Reset() override {
    next_ = first_;
    started_ = false;
  }

private:
  It first_;
  It next_;
  It current_{};
  It last_;
  bool started_ = false;
};

template <class T, class Container>
std::unique_ptr<IEnumerator<T>> MakeEnumerator(const Container& container) {
  using It = decltype(std::begin(container));
  return std::make_unique<IteratorEnumerator<T, It>>(std::begin(container), std::end(container));
}

// A sequence that yields nothing.
template <class T>
class EmptyEnumerator final : public IEnumerator<T> {
public:
  bool MoveNext() override { return false; }
  const T& Current() const override {
    throw System::InvalidOperationException("Enumeration has either not started or has already finished.");
  }
  void Reset() override {}
};

// The general collection operations.
template <class T>
class ICollection : public IEnumerable<T> {
public:
  virtual int Count() const = 0;
  virtual bool IsReadOnly() const = 0;
  virtual void Add(const T& item) = 0;
  virtual void Clear() = 0;
  virtual bool Contains(const T& item) const = 0;
  // Copies every item into array from arrayIndex on; too little room raises ArgumentException.
  virtual void CopyTo(std::span<T> array, int arrayIndex) const = 0;
  virtual bool Remove(const T& item) = 0;
};

class IDisposable {
public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

// A pooled collection: Dispose clears it and gives it back to its pool. The owner does not touch it afterwards.
template <class T>
class ITempCollection : public virtual ICollection<T>, public IDisposable {};

namespace detail {

// Shared CopyTo checks and copy for collections that can walk themselves.
template <class T, class Range>
void CopyRangeTo(const Range& items, std::size_t count, std::span<T> array, int arrayIndex) {
  if (arrayIndex < 0) throw System::ArgumentOutOfRangeException("arrayIndex", "Non-negative number required.");
  if (static_cast<std::size_t>(arrayIndex) > array.size() || array.size() - static_cast<std::size_t>(arrayIndex) < count) {
    throw System::ArgumentException(
        "Destination array is not long enough to copy all the items in the collection. Check array index and length.",
        "array");
  }
  std::size_t i = static_cast<std::size_t>(arrayIndex);
  for (const auto& item : items) array[i++] = item;
}

}  // namespace detail

}  // namespace Zelvane
