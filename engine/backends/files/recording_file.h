// A recording (--record) streamed into a file as the session goes, so a crash keeps what was
// played up to it.
#pragma once

#include <cstdint>
#include <string>

#include "../../engine_only.h"
#include "engine/backends/files/text_file.h"
#include "engine/base/input_recorder.h"

namespace rr {

// Creates `path` and has `recorder` write into `file` from its header on; false with a message on
// stderr when the file cannot be created. `file` must outlive the recording.
bool OpenRecordingFile(TextFile& file, InputRecorder& recorder, const std::string& path, uint64_t seed,
                       const std::string& scene, Vec2 screen, const std::string& daily = "");

}  // namespace rr
