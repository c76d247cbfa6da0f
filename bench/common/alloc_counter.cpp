// Replaces the global allocation functions of the benchmark binary to count heap allocations.
// Kept in its own file so the compiler does not pair the inlined malloc/free with new/delete expressions.
// The count is per thread and a plain increment, so counting adds next to nothing to the allocations that peer
// benchmarks measure (an atomic increment would cost about as much as a small allocation itself).
#include "alloc_counter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local long long allocations = 0;
}

long long AllocationCount() noexcept { return allocations; }

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
