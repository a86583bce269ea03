// Shared builders for the physics tests: boxes, the runner's standing controller shape, and the
// two base depths every scenario is run at (the start of a run and a million units down it).
#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/aabb.h"
#include "engine/physics/collision_world.h"
#include "engine/physics/controller_shape.h"

namespace rr::physics_test {

inline constexpr double kFarZ = 1'000'000.0;

inline Aabb BoxAround(glm::dvec3 center, glm::dvec3 half) { return {center - half, center + half}; }

// The runner standing: 1.5 tall, centred 0.15 ahead of its feet, 0.1 radius, 0.02 skin.
inline ControllerShape RunnerShape() {
    ControllerShape shape;
    shape.height = 1.5;
    shape.center = {0.0, 0.75, 0.15};
    shape.radius = 0.1;
    shape.skin = 0.02;
    shape.stepHeight = 0.3;
    return shape;
}

// Road surface at y = 0 spanning the three lanes, from z0 - 100 to z0 + 1000.
inline ColliderId AddGround(CollisionWorld& world, double z0) {
    return world.Add({{-10.0, -1.0, z0 - 100.0}, {10.0, 0.0, z0 + 1000.0}}, 0, false, 1);
}

}  // namespace rr::physics_test
