// Counts Bullet's own allocations (btAlignedAlloc: shapes, collision objects, broadphase proxies),
// which bypass operator new, so benchmarks can report them beside AllocationCount().
#pragma once

#include <cstdint>

namespace bench_support {
uint64_t BulletAllocationCount();
}
