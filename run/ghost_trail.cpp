#include "run/ghost_trail.h"

#include "platform/engine_time.h"
#include "platform/run_recording.h"
#include "runner/player_movement.h"

namespace rr {

void GhostTrail::Start() { Keep({0, player->transform().position()}); }

void GhostTrail::Keep(const Sample& s) {
    RunRecording::AddPose(s.t, s.p);
    kept_ = s;
    since_.clear();
}

bool GhostTrail::LineHolds(const Sample& now) const {
    if (now.t - kept_.t > kLongest) return false;
    for (const Sample& s : since_) {
        // Where the ghost, running the line from the last kept pose to now, is at the sample's time.
        const double u = (s.t - kept_.t) / (now.t - kept_.t);
        if (glm::length(kept_.p + (now.p - kept_.p) * u - s.p) > kTolerance) return false;
    }
    return true;
}

void GhostTrail::LateUpdate() {
    if (player->isSmash) {
        if (!since_.empty()) Keep(since_.back());  // where the run ended
        return;
    }
    runSeconds_ += Time::deltaTime();
    if (runSeconds_ < nextSample_) return;
    nextSample_ = runSeconds_ + kInterval;
    const Sample now{runSeconds_, player->transform().position()};
    if (!since_.empty() && !LineHolds(now)) Keep(since_.back());
    since_.push_back(now);
}

}  // namespace rr
