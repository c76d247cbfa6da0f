// Heap allocations made by this process so far (through operator new).
#pragma once

long long AllocationCount() noexcept;
