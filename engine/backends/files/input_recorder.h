// Writes a played session as an input script: the seed, every frame time that differs from the
// last, and the pointer, keys and focus as the game saw them, so the headless simulator replays
// it to the same result. A bug report is a file.
#pragma once

#include <cstdint>
#include <string>

#include "../../engine_only.h"
#include "engine/backends/files/text_file.h"
#include "engine/base/input_frame.h"

namespace rr {

class InputRecorder {
public:
    bool Open(const std::string& path, uint64_t seed, const std::string& scene, Vec2 screen);
    // Call once per frame, before the engine runs it, with the frame's real time and input.
    void Record(float frameSeconds, const InputFrame& frame);

private:
    void Line(const char* format, ...) __attribute__((format(printf, 2, 3)));

    TextFile file_;
    double clock_ = 0;  // start of this frame, accumulated as the replay does
    float lastDt_ = 0;  // the frame time the replay is using
    bool held_ = false;
    Vec2 pointer_{0};
};

}  // namespace rr
