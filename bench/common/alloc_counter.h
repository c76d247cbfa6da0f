// Heap allocations made by the calling thread so far (through operator new).
#pragma once

long long AllocationCount() noexcept;
