/*
 * Opens the output file first and hooks the recorder to it only on success, so a failed open
 * leaves the recorder untouched.
 */
#include "engine/backends/files/recording_file.h"

#include <cstdio>

namespace rr {

bool OpenRecordingFile(TextFile& file, InputRecorder& recorder, const std::string& path, uint64_t seed,
                       const std::string& scene, Vec2 screen, const std::string& daily) {
    if (!file.Create(path)) {
        std::fprintf(stderr, "roostrush: cannot write the recording %s\n", path.c_str());
        return false;
    }
    // The callback captures `file` by reference, not by copy.
    recorder.Stream([&file](std::string_view text) { file.Write(text); }, seed, scene, screen, daily);
    return true;
}

}  // namespace rr
