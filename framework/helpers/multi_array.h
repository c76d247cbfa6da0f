// An array of any rank with its elements in row-major order, for the helpers that walk every dimension.
// Elements are held in a plain array of T (not std::vector, whose bool form packs bits and hands out proxies),
// so every element type, bool included, gives real references and a contiguous span.
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "platform/system/exceptions.h"

namespace Zelvane {

template <class T>
class MultiArray {
public:
  MultiArray() = default;
  // Every element starts at the type's default value.
  explicit MultiArray(std::vector<int> lengths) : lengths_(std::move(lengths)) {
    std::size_t count = 1;
    for (int length : lengths_) {
      if (length < 0) throw System::ArgumentOutOfRangeException("lengths");
      count *= static_cast<std::size_t>(length);
    }
    data_ = std::make_unique<T[]>(count);
    count_ = count;
  }
  MultiArray(std::vector<int> lengths, const std::vector<T>& rowMajor) : MultiArray(std::move(lengths)) {
    if (rowMajor.size() != count_) throw System::ArgumentException("element count differs from the lengths", "rowMajor");
    std::copy(rowMajor.begin(), rowMajor.end(), data_.get());
  }
  MultiArray(const MultiArray& other) : lengths_(other.lengths_), count_(other.count_) {
    if (other.data_) {
      data_ = std::make_unique<T[]>(count_);
      std::copy(other.data_.get(), other.data_.get() + count_, data_.get());
    }
  }
  MultiArray& operator=(const MultiArray& other) {
    if (this != &other) *this = MultiArray(other);
    return *this;
  }
  MultiArray(MultiArray&& other) noexcept
      : lengths_(std::move(other.lengths_)), data_(std::move(other.data_)), count_(std::exchange(other.count_, 0)) {}
  MultiArray& operator=(MultiArray&& other) noexcept {
    lengths_ = std::move(other.lengths_);
    data_ = std::move(other.data_);
    count_ = std::exchange(other.count_, 0);
    return *this;
  }

  int Rank() const noexcept { return static_cast<int>(lengths_.size()); }
  int GetLength(int dimension) const { return lengths_.at(static_cast<std::size_t>(dimension)); }
  int Length() const noexcept { return static_cast<int>(count_); }

  // The element at one index per dimension; an index outside its dimension raises IndexOutOfRangeException.
  T& At(std::span<const int> indices) { return data_[Offset(indices)]; }
  const T& At(std::span<const int> indices) const { return data_[Offset(indices)]; }
  T& At(std::initializer_list<int> indices) { return At(std::span<const int>(indices.begin(), indices.size())); }
  const T& At(std::initializer_list<int> indices) const {
    return At(std::span<const int>(indices.begin(), indices.size()));
  }

  std::span<T> Elements() noexcept { return {data_.get(), count_}; }
  std::span<const T> Elements() const noexcept { return {data_.get(), count_}; }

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
  std::unique_ptr<T[]> data_;
  std::size_t count_ = 0;
};

}  // namespace Zelvane
