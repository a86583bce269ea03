// Keeps the game camera behind and above the chicken: exact along the road, eased across it
// and up and down, so lane changes and jumps read as motion of the chicken, not of the world.
#pragma once

#include "platform/engine_object.h"

namespace rr {

class CameraFollow : public Component {
public:
    Transform* target = nullptr;  // scene: the chicken
    Vec3 offset{0, 3.5f, -5.5f};  // from the chicken, in world axes
    float pitchDegrees = 18;      // looks a little down the road
    float sideFollow = 0.75f;     // share of the chicken's x the camera takes
    float easeRate = 10;          // per second: how fast the eased axes catch up

protected:
    void Start() override;
    void LateUpdate() override;

private:
    DVec3 eased_{0.0};
};

}  // namespace rr
