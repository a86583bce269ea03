/*
 * Serves blocks of up to 512 bytes from one pool per 16-byte step, and larger ones from the
 * aligned heap. Allocate and Free each find the route from the size alone, so both must be given
 * the same size.
 */
#include "engine/core/object_memory.h"

#include <algorithm>
#include <array>
#include <new>

#include "engine/base/block_pool.h"

#if defined(__SANITIZE_ADDRESS__)
#define RR_OBJECT_POOLS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RR_OBJECT_POOLS 0
#endif
#endif
#ifndef RR_OBJECT_POOLS
#define RR_OBJECT_POOLS 1
#endif

namespace rr {

namespace {
constexpr size_t kStep = 16;
constexpr size_t kLargestPooled = 512;  // larger ones are rare: the heap's

// Never destroyed: objects that static destructors free still find their pool.
BlockPool& PoolFor(size_t bytes) {
    static std::array<BlockPool*, kLargestPooled / kStep + 1> pools{};
    // Rounds up to whole steps: 40 bytes take 3 steps, the pool of 48-byte blocks. Zero bytes
    // count as one step.
    const size_t steps = std::max<size_t>(1, (bytes + kStep - 1) / kStep);
    BlockPool*& pool = pools[steps];
    if (!pool) pool = new BlockPool(steps * kStep);
    return *pool;
}
}  // namespace

void* ObjectMemory::Allocate(size_t bytes) {
    if (!RR_OBJECT_POOLS || bytes > kLargestPooled) return ::operator new (bytes, std::align_val_t{64});
    return PoolFor(bytes).Allocate();
}

// The heap branch must name the alignment that Allocate passed to operator new.
void ObjectMemory::Free(void* block, size_t bytes) {
    if (!RR_OBJECT_POOLS || bytes > kLargestPooled)
        ::operator delete (block, std::align_val_t{64});
    else
        PoolFor(bytes).Free(block);
}

}  // namespace rr
