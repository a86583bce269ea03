// Vector types shared by game code and the engine. World positions are doubles so that a run
// hundreds of thousands of units long keeps sub-millimetre precision; directions, speeds and
// screen positions are floats.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace rr {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using DVec3 = glm::dvec3;
using DQuat = glm::dquat;

// Moves `current` toward `target` by at most `maxDistance`.
DVec3 MoveTowards(const DVec3& current, const DVec3& target, double maxDistance);

}  // namespace rr
