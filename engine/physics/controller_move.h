// One sweep of the character controller through the collision world, in the order it happens:
// push out of solids it starts inside, slide along what blocks it (climbing a low ledge on the
// way), step down again after a climb, and probe for ground below. Built and run by
// CollisionWorld::MoveController once the shape and the motion are known to be sound.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "../engine_only.h"
#include "engine/physics/collision_world.h"

namespace rr {

class ControllerMove {
public:
    ControllerMove(const CollisionWorld& world, const ControllerShape& shape, const glm::dvec3& position,
                   uint32_t solidMask, uint32_t triggerMask, MoveResult& out);
    void Run(const glm::dvec3& motion);

private:
    void PushOut();
    void Slide(glm::dvec3 rest);
    void StepDown();
    void ProbeGround();

    // Moves the box's centre, noting the triggers it passes.
    void Travel(const glm::dvec3& to);
    // Notes a solid touched through the face whose normal is `sign` along `axis`.
    void Touch(uint32_t slot, int axis, double sign);

    const CollisionWorld& world_;
    const ControllerShape& shape_;
    const uint32_t solidMask_;
    const uint32_t triggerMask_;
    MoveResult& out_;
    const glm::dvec3 half_;
    const double skin_;
    glm::dvec3 center_;
    bool travelled_ = false;
    bool stepped_ = false;  // a ledge was climbed: come down by stepDrop_ at the end
    double stepDrop_ = 0.0;
};

}  // namespace rr
