#include "run/ghost_trail.h"

#include "platform/engine_time.h"
#include "platform/run_recording.h"
#include "runner/player_movement.h"

namespace rr {

void GhostTrail::Start() { Keep({0, player->transform().position()}); }

void GhostTrail::Keep(const Sample& s) {
    RunRecording::AddPose(s.t, s.p);
    kept_ = s;
    hasPending_ = false;
}

void GhostTrail::LateUpdate() {
    if (player->isSmash) {
        if (hasPending_) Keep(pending_);  // where the run ended
        return;
    }
    runSeconds_ += Time::deltaTime();
    if (runSeconds_ < nextSample_) return;
    nextSample_ = runSeconds_ + kInterval;
    const Sample now{runSeconds_, player->transform().position()};
    if (hasPending_) {
        // Where the line from the last kept pose to now passes at the pending sample's time.
        const double u = (pending_.t - kept_.t) / (now.t - kept_.t);
        const DVec3 onLine = kept_.p + (now.p - kept_.p) * u;
        if (glm::length(onLine - pending_.p) > kTolerance || now.t - kept_.t > kLongest) Keep(pending_);
    }
    pending_ = now;
    hasPending_ = true;
}

}  // namespace rr
