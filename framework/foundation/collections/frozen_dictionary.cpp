// Bucket sizing and the text hash shared by every frozen dictionary.
#include "framework/foundation/collections/frozen_dictionary.h"

#include <cstring>

namespace Zelvane::detail {

int FrozenCapacity(int collectionSize, float loadFactor) {
  const float target = static_cast<float>(collectionSize) / loadFactor;
  const long long wanted = static_cast<long long>(target);
  long long capacity = 8;
  while (capacity < wanted) capacity <<= 1;
  return static_cast<int>(capacity);
}

namespace {

std::uint64_t Load64(const char* p) {
  std::uint64_t value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

std::uint64_t Load32(const char* p) {
  std::uint32_t value;
  std::memcpy(&value, p, sizeof value);
  return value;
}

__extension__ typedef unsigned __int128 Product;

// The 128-bit product of a and b, its halves folded together.
std::uint64_t MultiplyFold(std::uint64_t a, std::uint64_t b) {
  const Product product = static_cast<Product>(a) * b;
  return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

constexpr std::uint64_t kSeed = 0x2d358dccaa6c78a5ull;
constexpr std::uint64_t kOdd1 = 0x8bb84b93962eacc9ull;
constexpr std::uint64_t kOdd2 = 0x4b33a62ed433d4a3ull;

}  // namespace

std::uint32_t HashBytes(std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t n = bytes.size();
  std::uint64_t state = kSeed ^ n;
  std::uint64_t a = 0;
  std::uint64_t b = 0;
  if (n <= 16) {
    // Short texts: two loads that together cover every byte (they overlap when n < 16).
    if (n >= 8) {
      a = Load64(p);
      b = Load64(p + n - 8);
    } else if (n >= 4) {
      a = Load32(p);
      b = Load32(p + n - 4);
    } else if (n > 0) {
      a = (static_cast<std::uint64_t>(static_cast<unsigned char>(p[0])) << 16) |
          (static_cast<std::uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8) |
          static_cast<unsigned char>(p[n - 1]);
    }
  } else {
    const char* last = p + n - 16;
    for (; p < last; p += 16) state = MultiplyFold(Load64(p) ^ kOdd1, Load64(p + 8) ^ state);
    a = Load64(last);
    b = Load64(last + 8);
  }
  return static_cast<std::uint32_t>(MultiplyFold(a ^ kOdd1, b ^ state ^ kOdd2));
}

}  // namespace Zelvane::detail
