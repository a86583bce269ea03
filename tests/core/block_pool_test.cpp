#include "engine/base/block_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace rr {
namespace {

uintptr_t Address(void* p) { return reinterpret_cast<uintptr_t>(p); }

// Block sizes of components and objects: alignment follows the size, and blocks across many
// chunks never overlap.
TEST(BlockPoolTest, BlocksAreAlignedByTheirSizeAndApart) {
    for (size_t bytes : {16u, 48u, 320u, 512u}) {
        BlockPool pool(bytes);
        std::vector<uintptr_t> blocks;
        for (int i = 0; i < 3000; ++i) blocks.push_back(Address(pool.Allocate()));
        const size_t alignment = std::min<size_t>(64, bytes & -bytes);
        for (uintptr_t b : blocks) EXPECT_EQ(b % alignment, 0u) << bytes;
        std::sort(blocks.begin(), blocks.end());
        for (size_t i = 1; i < blocks.size(); ++i) ASSERT_GE(blocks[i] - blocks[i - 1], bytes) << bytes;
        for (uintptr_t b : blocks) pool.Free(reinterpret_cast<void*>(b));
    }
}

// Freed blocks are reused lowest first, in whatever order they were freed: a scene built after
// another lies in memory in the order it was made.
TEST(BlockPoolTest, FreedBlocksAreHandedOutAgainInTheOrderTheyWereFirstMade) {
    BlockPool pool(320);
    std::vector<void*> first;
    for (int i = 0; i < 1000; ++i) first.push_back(pool.Allocate());
    std::vector<void*> freeOrder = first;
    std::reverse(freeOrder.begin(), freeOrder.end());
    std::rotate(freeOrder.begin(), freeOrder.begin() + 333, freeOrder.end());
    for (void* p : freeOrder) pool.Free(p);
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(pool.Allocate(), first[static_cast<size_t>(i)]) << i;
    // A hole in the middle is filled before the pool grows.
    pool.Free(first[500]);
    EXPECT_EQ(pool.Allocate(), first[500]);
}

}  // namespace
}  // namespace rr
