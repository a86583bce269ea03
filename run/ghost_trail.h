// Samples where the chicken of a daily run is, a few times a second of game time, into the
// run's recording: the poses its ghost will run through. Stops once the run is lost.
#pragma once

#include "platform/engine_object.h"

namespace rr {

class PlayerMovement;

class GhostTrail : public Component {
public:
    PlayerMovement* player = nullptr;
    static constexpr double kInterval = 0.25;  // seconds of game time between poses

protected:
    void Start() override;
    void LateUpdate() override;

private:
    double runSeconds_ = 0;
    double nextPose_ = 0;
};

}  // namespace rr
