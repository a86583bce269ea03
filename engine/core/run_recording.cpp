#include "platform/run_recording.h"

#include "engine/core/engine.h"

namespace rr::RunRecording {

void Begin(const std::string& scene, const std::string& daily) { Engine::Get().BeginRunRecording(scene, daily); }

void AddPose(double runSeconds, const DVec3& position) { Engine::Get().runRecording.Pose(runSeconds, position); }

std::string Finish() {
    InputRecorder& recorder = Engine::Get().runRecording;
    if (!recorder.recording()) return "";
    recorder.End();
    return recorder.text();
}

}  // namespace rr::RunRecording
