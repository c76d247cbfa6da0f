// The non-template members of the collections section of Zelvane::C.
#include "framework/helpers/c.h"

namespace Zelvane {

// Resizes untyped lists, copies byte segments, finds nearest values in numeric arrays, walks index
// tuples of any rank and tests layer masks. Both rounding forms delegate to one binary search, and
// the segment copy shares a single empty array. The recursive walk keeps its position in one index
// vector that all levels share.
void C::Resize(std::vector<std::any>& list, int newSize, const std::any& newValue) {
  if (newSize < 0) throw System::ArgumentOutOfRangeException("newSize");
  const std::size_t size = static_cast<std::size_t>(newSize);
  while (list.size() > size) list.pop_back();
  while (list.size() < size) list.push_back(newValue);
}

const std::shared_ptr<const std::vector<std::uint8_t>>& C::EmptyByteArray() {
  static const std::shared_ptr<const std::vector<std::uint8_t>> empty = std::make_shared<const std::vector<std::uint8_t>>();
  return empty;
}

std::shared_ptr<const std::vector<std::uint8_t>> C::ToArray(const ByteSegment& segment) {
  // Tested before the array pointer, so a zero-count segment without an array gives the shared
  // empty array, not null.
  if (segment.count == 0) return EmptyByteArray();
  if (!segment.array) return nullptr;
  const auto& bytes = *segment.array;
  // Negative values must be rejected before the casts, which would turn them into huge unsigned
  // numbers.
  if (segment.offset < 0 || segment.count < 0 ||
      static_cast<std::size_t>(segment.offset) + static_cast<std::size_t>(segment.count) > bytes.size()) {
    throw System::ArgumentOutOfRangeException("segment");
  }
  return std::make_shared<const std::vector<std::uint8_t>>(bytes.begin() + segment.offset,
                                                           bytes.begin() + segment.offset + segment.count);
}

namespace {

// The rounding search shared by the int and float forms.
template <class T>
T RoundToArray(T value, std::span<const T> array) {
  if (array.empty()) throw System::IndexOutOfRangeException("Index was outside the bounds of the array.");
  if (value <= array.front()) return array.front();
  if (value >= array.back()) return array.back();
  int lo = 0;
  int hi = static_cast<int>(array.size()) - 1;
  // The early returns leave front < value < back, and each step keeps value strictly between lo
  // and hi until they are neighbours. For {10, 20, 40} and 30, lo moves to 20; both distances are
  // 10, so 40 is returned.
  while (hi - lo > 1) {
    int mid = (lo + hi) / 2;
    T element = array[static_cast<std::size_t>(mid)];
    if (element == value) return element;
    if (element < value) lo = mid;
    else hi = mid;
  }
  T lower = array[static_cast<std::size_t>(lo)];
  T upper = array[static_cast<std::size_t>(hi)];
  return (value - lower) < (upper - value) ? lower : upper;
}

}  // namespace

int C::RoundIntToArray(int value, std::span<const int> array) { return RoundToArray(value, array); }

float C::RoundFloatToArray(float value, std::span<const float> array) { return RoundToArray(value, array); }

// A linear scan, so unlike RoundToArray it does not depend on ascending order.
int C::FindNearestIndex(std::span<const float> array, float value) {
  if (array.empty()) return -1;
  int best = 0;
  float bestDistance = std::abs(array[0] - value);
  for (std::size_t i = 1; i < array.size(); ++i) {
    float distance = std::abs(array[i] - value);
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<int>(i);
    }
  }
  return best;
}

void C::TraverseDimension(const std::vector<int>& lengths, std::vector<int>& indices, int d,
                          const DimensionCallback& onElement, const DimensionCallback& beginDimension,
                          const DimensionCallback& endDimension) {
  const bool last = d == static_cast<int>(lengths.size()) - 1;
  // Runs before indices[d] is reset, so only entries below d are meaningful here: with lengths {2,
  // 3}, the second row begins with indices (1, 2).
  if (beginDimension) beginDimension(d, indices);
  for (int i = 0; i < lengths[static_cast<std::size_t>(d)]; ++i) {
    indices[static_cast<std::size_t>(d)] = i;
    if (last) {
      if (onElement) onElement(d, indices);
    } else {
      TraverseDimension(lengths, indices, d + 1, onElement, beginDimension, endDimension);
    }
  }
  if (endDimension) endDimension(d, indices);
}

bool C::Contains(Engine::LayerMask mask, int layer) noexcept {
  // Comparing indices instead of shifting by layer makes a negative or too large layer simply
  // return false.
  for (int index : IterateBitIndices(mask)) {
    if (index == layer) return true;
  }
  return false;
}

}  // namespace Zelvane
