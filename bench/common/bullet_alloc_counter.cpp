#include "common/bullet_alloc_counter.h"

#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<uint64_t> g_btAllocations{0};

void* CountingAlloc(size_t size) {
  g_btAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size);
}
void Free(void* p) { std::free(p); }

// Installed before main, ahead of any Bullet object.
struct Install {
  Install() { btAlignedAllocSetCustom(CountingAlloc, Free); }
} install;

}  // namespace

namespace bench_support {
uint64_t BulletAllocationCount() { return g_btAllocations.load(std::memory_order_relaxed); }
}  // namespace bench_support
