/*
 * Passes run-recording calls on to the recorder the engine holds; Finish closes the recording and
 * returns its text, while Share delivers a text under a file name.
 */
#include "platform/run_recording.h"

#include "engine/core/engine.h"
#include "platform/data_files.h"

namespace rr::RunRecording {

void Begin(const std::string& scene, const std::string& daily) { Engine::Get().BeginRunRecording(scene, daily); }

void AddPose(double runSeconds, const DVec3& position) { Engine::Get().runRecording.Pose(runSeconds, position); }

std::string Share(const std::string& fileName, const std::string& text) {
    Engine& engine = Engine::Get();
    // A sharer set on the engine takes over completely: its answer is returned and no data file is
    // written here.
    if (engine.fileSharer) return engine.fileSharer(fileName, text);
    if (const std::string error = DataFiles::Replace(fileName, text); !error.empty()) return "Not saved: " + error;
    return "Saved as " + DataFiles::PathOf(fileName);
}

std::string Finish() {
    InputRecorder& recorder = Engine::Get().runRecording;
    if (!recorder.recording()) return "";
    recorder.End();
    return recorder.text();
}

}  // namespace rr::RunRecording
