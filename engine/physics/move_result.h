// Outcome of CollisionWorld::MoveController. Keep one per controller and pass it back in so its
// vectors keep their capacity and a move allocates nothing.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "../engine_only.h"
#include "engine/physics/collider_id.h"
#include "engine/physics/controller_contact.h"

namespace rr {

struct MoveResult {
    glm::dvec3 position{0.0};
    bool grounded = false;                   // ended resting on a solid below
    std::vector<ControllerContact> touched;  // solids touched during the move, each once
    std::vector<ColliderId> triggers;        // triggers overlapped at any moment of the move, each once
};

}  // namespace rr
