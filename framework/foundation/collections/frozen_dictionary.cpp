// Bucket sizing shared by every frozen dictionary.
#include "framework/foundation/collections/frozen_dictionary.h"

namespace Zelvane::detail {

int FrozenCapacity(int collectionSize, float loadFactor) {
  const float target = static_cast<float>(collectionSize) / loadFactor;
  const long long wanted = static_cast<long long>(target);
  long long capacity = 8;
  while (capacity < wanted) capacity <<= 1;
  return static_cast<int>(capacity);
}

}  // namespace Zelvane::detail
