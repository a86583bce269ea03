// Handle to a collider in a CollisionWorld. The generation makes a handle kept after Remove stale
// instead of silently naming whatever collider reuses its slot. A default handle names nothing.
#pragma once

#include <cstdint>

#include "../engine_only.h"

namespace rr {

struct ColliderId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 is never handed out

    bool operator==(const ColliderId&) const = default;
};

}  // namespace rr
