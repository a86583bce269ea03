// What CollisionWorld::Raycast reports about the nearest solid a ray meets.
#pragma once

#include <glm/vec3.hpp>

#include "../engine_only.h"
#include "engine/physics/collider_id.h"

namespace rr {

struct RayHit {
    double distance = 0.0;   // along the ray; 0 when the ray starts inside the box
    glm::dvec3 point{0.0};   // origin + direction * distance
    glm::dvec3 normal{0.0};  // face normal; minus the direction when the ray starts inside
    ColliderId collider;
};

}  // namespace rr
