// A solid that a controller move touched, with the face normal of the first contact (pointing
// from the solid towards the controller), so a binding can tell a wall hit from landing on top.
#pragma once

#include <glm/vec3.hpp>

#include "../engine_only.h"
#include "engine/physics/collider_id.h"

namespace rr {

struct ControllerContact {
    ColliderId collider;
    glm::dvec3 normal{0.0};
};

}  // namespace rr
