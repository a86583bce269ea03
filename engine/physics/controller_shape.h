// The character controller's collision shape: a vertical box of half extents
// (radius, height / 2, radius) centred at position + center, standing in for a capsule.
#pragma once

#include <glm/vec3.hpp>

#include "../engine_only.h"

namespace rr {

struct ControllerShape {
    double height = 2.0;
    glm::dvec3 center{0.0, 1.0, 0.0};  // from the controller's position (its feet) to the box centre
    double radius = 0.5;
    double skin = 0.02;       // moves stop this far short of solids
    double stepHeight = 0.3;  // tallest ledge, above the box's bottom, that a horizontal move climbs
};

}  // namespace rr
