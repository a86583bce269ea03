// Read-add-write of a stored integer that saturates instead of wrapping: a hand-edited store or
// years of play never turn a coin bank or a counter negative.
#pragma once

#include <cstdint>

namespace rr {

class StoreCounter {
public:
    // Stores the stored value (0 when absent) plus `amount`, held within the 32-bit range, and
    // returns it.
    static int32_t Add(const char* key, int32_t amount);
    static int32_t Saturated(int64_t value);
};

}  // namespace rr
