// An array of any rank with its elements in row-major order, for the helpers that walk every dimension.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <numeric>
#include <span>
#include <vector>

#include "platform/system/exceptions.h"

namespace Zelvane {

// Stores an array of any rank as one flat vector beside its list of dimension lengths. The
// constructors keep the element count equal to the product of the lengths, and indexed access goes
// through Offset, which checks the indices and turns them into a flat position. Elements exposes
// the same storage for walks that need no indices.
template <class T>
class MultiArray {
public:
  MultiArray() = default;
  // Every element starts at the type's default value.
  explicit MultiArray(std::vector<int> lengths) : lengths_(std::move(lengths)) {
    // Starting at 1 makes the product work: lengths {2, 3} give 6 elements, any 0 gives none, and
    // an empty list gives one.
    std::size_t count = 1;
    for (int length : lengths_) {
      if (length < 0) throw System::ArgumentOutOfRangeException("lengths");
      count *= static_cast<std::size_t>(length);
    }
    data_.assign(count, T{});
  }
  MultiArray(std::vector<int> lengths, std::vector<T> rowMajor) : MultiArray(std::move(lengths)) {
    // The delegated constructor has already checked the lengths and sized data_, so its size is
    // the expected count.
    if (rowMajor.size() != data_.size()) throw System::ArgumentException("element count differs from the lengths", "rowMajor");
    data_ = std::move(rowMajor);
  }

  int Rank() const noexcept { return static_cast<int>(lengths_.size()); }
  int GetLength(int dimension) const { return lengths_.at(static_cast<std::size_t>(dimension)); }
  int Length() const noexcept { return static_cast<int>(data_.size()); }

  // The element at one index per dimension; an index outside its dimension raises IndexOutOfRangeException.
  T& At(std::span<const int> indices) { return data_[Offset(indices)]; }
  const T& At(std::span<const int> indices) const { return data_[Offset(indices)]; }
  T& At(std::initializer_list<int> indices) { return At(std::span<const int>(indices.begin(), indices.size())); }
  const T& At(std::initializer_list<int> indices) const {
    return At(std::span<const int>(indices.begin(), indices.size()));
  }

  std::span<T> Elements() noexcept { return data_; }
  std::span<const T> Elements() const noexcept { return data_; }

private:
  std::size_t Offset(std::span<const int> indices) const {
    if (indices.size() != lengths_.size()) throw System::ArgumentException("wrong number of indices", "indices");
    std::size_t offset = 0;
    for (std::size_t d = 0; d < lengths_.size(); ++d) {
      if (indices[d] < 0 || indices[d] >= lengths_[d]) {
        throw System::IndexOutOfRangeException("Index was outside the bounds of the array.");
      }
      // For lengths {2, 3, 4} and indices {1, 2, 3} the offset goes 1, 5, 23, the last of 24
      // elements.
      offset = offset * static_cast<std::size_t>(lengths_[d]) + static_cast<std::size_t>(indices[d]);
    }
    return offset;
  }

  std::vector<int> lengths_;
  std::vector<T> data_;
};

}  // namespace Zelvane
