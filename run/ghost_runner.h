// The ghost of the day's best daily run: a translucent chicken running through that run's
// poses, the same game time into its run as this one. Visual only: no collider, no trigger, no
// sound.
#pragma once

#include <vector>

#include "platform/engine_object.h"
#include "run/daily_ghost.h"

namespace rr {

class GhostRunner : public Component {
public:
    std::vector<DailyGhost::Pose> poses;  // in time order

    void Report(rr::Report& report) const override;

protected:
    void LateUpdate() override;

private:
    double runSeconds_ = 0;
    size_t segment_ = 0;  // the poses around runSeconds_ start here
};

}  // namespace rr
