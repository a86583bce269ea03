/*
 * Adds to stored counters in 64 bits and clamps the result before writing it back.
 */
#include "frontend/store_counter.h"

#include <algorithm>
#include <limits>

#include "platform/engine_store.h"

namespace rr {

int32_t StoreCounter::Saturated(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t StoreCounter::Add(const char* key, int32_t amount) {
    PrefStore& store = Prefs();
    // The wider type keeps the sum from overflowing: 2147483647 plus 200 is stored as 2147483647.
    const int64_t before = store.GetInt(key);
    const int32_t after = Saturated(before + amount);
    store.SetInt(key, after);
    return after;
}

}  // namespace rr
