#include "run/ghost_trail.h"

#include "platform/engine_time.h"
#include "platform/run_recording.h"
#include "runner/player_movement.h"

namespace rr {

void GhostTrail::Start() { RunRecording::AddPose(0, player->transform().position()); }

void GhostTrail::LateUpdate() {
    if (player->isSmash) return;
    runSeconds_ += Time::deltaTime();
    if (runSeconds_ < nextPose_) return;
    RunRecording::AddPose(runSeconds_, player->transform().position());
    nextPose_ = runSeconds_ + kInterval;
}

}  // namespace rr
