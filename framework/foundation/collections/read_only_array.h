// A read-only view of an array: it aliases the array (later writes to the array show through) and offers an
// allocation-free value enumerator for ordinary walks.
#pragma once

#include <cstddef>
#include <memory>
#include <ranges>
#include <type_traits>
#include <vector>

#include "framework/foundation/collections/collection_interfaces.h"
#include "platform/system/exceptions.h"

namespace Zelvane {

template <class T>
class ReadOnlyArray : public IEnumerable<T> {
public:
  // A missing array raises ArgumentNullException "source".
  explicit ReadOnlyArray(Array<T> source) : _source(std::move(source)) {
    if (!_source) throw System::ArgumentNullException("source");
  }

  const T& operator[](int index) const { return At(*_source, index); }
  int Count() const noexcept { return static_cast<int>(_source->size()); }

  // The value enumerator (no allocation) and the object one; both start before the first item.
  class Enumerator {
  public:
    explicit Enumerator(const ReadOnlyArray& array) : _source(array._source.get()) {}
    const T& Current() const { return At(*_source, _index); }
    void Dispose() noexcept {}
    bool MoveNext() noexcept { return ++_index < static_cast<int>(_source->size()); }
    void Reset() noexcept { _index = -1; }

  private:
    const std::vector<T>* _source;
    int _index = -1;
  };

  class RefEnumerator final : public IEnumerator<T> {
  public:
    explicit RefEnumerator(Array<T> source) : _source(std::move(source)) {}
    const T& Current() const override { return At(*_source, _index); }
    void Dispose() noexcept {}
    bool MoveNext() override { return ++_index < static_cast<int>(_source->size()); }
    void Reset() override { _index = -1; }

  private:
    Array<T> _source;
    int _index = -1;
  };

  Enumerator GetValueEnumerator() const { return Enumerator(*this); }
  std::unique_ptr<IEnumerator<T>> GetEnumerator() const override { return std::make_unique<RefEnumerator>(_source); }

  // Range-for and std::ranges support; the view is a random-access sequence.
  auto begin() const noexcept { return std::as_const(*_source).begin(); }
  auto end() const noexcept { return std::as_const(*_source).end(); }
  std::size_t size() const noexcept { return _source->size(); }

  // The array behind the view (the same object, not a copy).
  const Array<T>& Source() const noexcept { return _source; }

private:
  static const T& At(const std::vector<T>& source, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= source.size()) {
      throw System::IndexOutOfRangeException("Index was outside the bounds of the array.");
    }
    return source[static_cast<std::size_t>(index)];
  }

  Array<T> _source;
};

namespace ReadOnlyArrayExtensions {

// A view over the same array (no copy); a missing array raises ArgumentNullException "source".
template <class T>
ReadOnlyArray<T> AsReadOnly(const Array<T>& array) {
  return ReadOnlyArray<T>(array);
}

// A view over the array itself when the sequence already is an array of T, otherwise over a copy of it.
template <class T>
ReadOnlyArray<T> ToReadOnlyArray(const Array<T>& sequence) {
  return ReadOnlyArray<T>(sequence);
}
template <std::ranges::input_range R>
  requires(!std::is_same_v<std::remove_cvref_t<R>, Array<std::ranges::range_value_t<R>>>)
ReadOnlyArray<std::ranges::range_value_t<R>> ToReadOnlyArray(const R& sequence) {
  using T = std::ranges::range_value_t<R>;
  auto copy = std::make_shared<std::vector<T>>();
  for (const auto& item : sequence) copy->push_back(item);
  return ReadOnlyArray<T>(std::move(copy));
}

}  // namespace ReadOnlyArrayExtensions

}  // namespace Zelvane
