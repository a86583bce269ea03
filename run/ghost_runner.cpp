/*
 * Moves the ghost along the recorded poses by its own sum of game time, so it stops when the game
 * is paused. After the last pose it stays there.
 */
#include "run/ghost_runner.h"

#include <algorithm>

#include "platform/engine_report.h"
#include "platform/engine_time.h"

namespace rr {

void GhostRunner::LateUpdate() {
    if (poses.empty()) return;
    runSeconds_ += Time::deltaTime();
    while (segment_ + 1 < poses.size() && poses[segment_ + 1].runSeconds <= runSeconds_) ++segment_;
    const DailyGhost::Pose& a = poses[segment_];
    if (segment_ + 1 >= poses.size()) {
        transform().SetPosition(a.position);  // the ghost's run ended here
        return;
    }
    const DailyGhost::Pose& b = poses[segment_ + 1];
    const double span = b.runSeconds - a.runSeconds;
    // Between poses at 2 s and 4 s, a time of 3 s gives 0.5, the midpoint. Before the first pose
    // the value is negative and clamps to 0; equal times skip the division by zero.
    const double u = span > 0 ? (runSeconds_ - a.runSeconds) / span : 1.0;
    transform().SetPosition(a.position + (b.position - a.position) * std::min(1.0, std::max(0.0, u)));
}

void GhostRunner::Report(rr::Report& report) const {
    report.Set("ghost_poses", static_cast<int64_t>(poses.size()));
    report.Set("ghost_z", transform().position().z);
}

}  // namespace rr
