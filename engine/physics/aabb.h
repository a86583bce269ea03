// Axis-aligned box in world units, double precision so boxes far down the run (z ~ 1e6) keep
// centimetre detail. min <= max on every axis for a valid box.
#pragma once

#include <glm/vec3.hpp>

#include "../engine_only.h"

namespace rr {

struct Aabb {
    glm::dvec3 min{0.0};
    glm::dvec3 max{0.0};
};

}  // namespace rr
