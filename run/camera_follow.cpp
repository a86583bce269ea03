#include "run/camera_follow.h"

#include <algorithm>
#include <cmath>

#include "platform/engine_time.h"
#include "platform/portable_math.h"

namespace rr {

void CameraFollow::Start() {
    const DVec3 p = target->position();
    eased_ = {p.x * sideFollow, p.y, p.z};
    transform().SetRotation(PortableMath::AngleAxis(glm::radians(static_cast<double>(pitchDegrees)), DVec3(1, 0, 0)));
    LateUpdate();
}

// After the chicken has moved this frame, wherever the camera sits in the update order.
void CameraFollow::LateUpdate() {
    const DVec3 p = target->position();
    // Real time: the camera keeps easing while the game is paused or slowed.
    const double k = 1.0 - PortableMath::Exp(-easeRate * std::max(Time::unscaledDeltaTime(), 0.0f));
    eased_.x += (p.x * sideFollow - eased_.x) * k;
    eased_.y += (std::max(p.y, 0.0) - eased_.y) * k;
    eased_.z = p.z;
    transform().SetPosition(eased_ + DVec3(offset));
}

}  // namespace rr
