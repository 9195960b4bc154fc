// Counts heap allocations (operator new) so benchmarks can report allocations per iteration.
#pragma once

#include <cstdint>

namespace bench_support {
uint64_t AllocationCount();
}
