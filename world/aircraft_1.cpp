/*
 * Draws one of three headings at start, then moves the craft along its own x axis each frame.
 */
#include "world/aircraft_1.h"

#include "platform/engine_random.h"
#include "platform/engine_time.h"

namespace rr {

void Aircraft_1::Start() {
    propeller = transform().GetChild(kPropellerChild);
    // The upper bound is excluded: a draw of 2 reads index 1, 90 degrees.
    randomDirection = Random::Range(1, 4);
    static constexpr float kHeadings[] = {110, 90, 70};
    transform().Rotate({0, kHeadings[randomDirection - 1], 0});
}

void Aircraft_1::Update() {
    const float dt = Time::deltaTime();
    transform().Translate({forwardSpeed * dt, 0, 0});
    if (propeller) propeller->Rotate({rotationSpeed * dt, 0, 0});
}

}  // namespace rr
