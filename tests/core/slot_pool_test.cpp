/*
 * Checks that a pool finds values by slot index and generation together, so that a handle kept
 * after removal fails even once its slot holds a new value.
 */
#include "engine/base/slot_pool.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace rr {
namespace {

struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;
};

TEST(SlotPoolTest, AHandleKeptPastRemoveIsStaleEvenWhenItsSlotIsReused) {
    SlotPool<int, Handle> pool;
    const Handle first = pool.Add(7);
    ASSERT_NE(pool.Find(first), nullptr);
    EXPECT_EQ(*pool.Find(first), 7);

    EXPECT_TRUE(pool.Remove(first));
    EXPECT_FALSE(pool.Remove(first));
    EXPECT_EQ(pool.Find(first), nullptr);

    const Handle second = pool.Add(9);
    EXPECT_EQ(second.index, first.index);
    EXPECT_NE(second.generation, first.generation);
    EXPECT_EQ(pool.Find(first), nullptr);
    EXPECT_EQ(*pool.Find(second), 9);
    // A default handle has generation 0 and finds nothing, even with its slot index in use.
    EXPECT_EQ(pool.Find(Handle{}), nullptr);
    // An index past the end gives null too.
    EXPECT_EQ(pool.Find(Handle{42, 1}), nullptr);
}

TEST(SlotPoolTest, ARemovedValueStaysReadableByIndexUntilReuse) {
    SlotPool<int, Handle> pool;
    const Handle h = pool.Add(5);
    pool.Add(6);
    pool.Remove(h);
    // At looks only at the index, so the removed 5 can still be read, while ForEachLive skips it
    // and sums to 6.
    EXPECT_FALSE(pool.LiveAt(h.index));
    EXPECT_EQ(pool.At(h.index), 5);
    int live = 0;
    pool.ForEachLive([&](int v) { live += v; });
    EXPECT_EQ(live, 6);
}

}  // namespace
}  // namespace rr
