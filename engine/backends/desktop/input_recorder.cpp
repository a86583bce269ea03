/*
 * Writes a played session as text, one timed line per event. Open writes the header lines stamped
 * 0; Record then turns each frame's input into lines and moves the clock on by that frame's
 * length. Without an open file Record does nothing.
 */
#include "engine/backends/desktop/input_recorder.h"

namespace rr {

InputRecorder::~InputRecorder() {
    if (file_) std::fclose(file_);
}

bool InputRecorder::Open(const std::string& path, uint64_t seed, const std::string& scene, Vec2 screen) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        std::fprintf(stderr, "roostrush: cannot write the recording %s\n", path.c_str());
        return false;
    }
    std::fprintf(file_, "# Roost Rush recording: replay with roostrush --headless --input FILE --frames N\n");
    std::fprintf(file_, "# and a data folder that holds what the player's held when it began.\n");
    std::fprintf(file_, "0 seed %llu\n", static_cast<unsigned long long>(seed));
    std::fprintf(file_, "0 scene %s\n", scene.c_str());
    std::fprintf(file_, "0 screen %dx%d\n", static_cast<int>(screen.x), static_cast<int>(screen.y));
    return true;
}

void InputRecorder::Record(float frameSeconds, const InputFrame& f) {
    if (!file_) return;
    // A frame time belongs to the frame that starts at it; the rest lands inside the frame.
    if (frameSeconds != lastDt_) std::fprintf(file_, "%.17g frame-time %.9g\n", clock_, frameSeconds);
    // A frame of 0.5 s that starts at 1.0 stamps its events 1.25, away from both edges, where
    // rounding could shift them into a neighbouring frame.
    const double t = clock_ + frameSeconds / 2;
    if (f.focusLost) std::fprintf(file_, "%.17g focus-lost\n", t);
    if (f.focusGained) std::fprintf(file_, "%.17g focus-gained\n", t);
    for (Key k : f.keysDown) std::fprintf(file_, "%.17g key %s\n", t, KeyName(k));
    if (f.mouseDown) std::fprintf(file_, "%.17g press %.9g %.9g\n", t, f.mouse.x, f.mouse.y);
    // The press line already carries the position, so a move is written only on later frames and
    // only when the pointer has changed.
    if (f.mouseHeld && !f.mouseDown && f.mouse != pointer_) std::fprintf(file_, "%.17g move %.9g %.9g\n", t, f.mouse.x, f.mouse.y);
    if (f.mouseUp) std::fprintf(file_, "%.17g release %.9g %.9g\n", t, f.mouse.x, f.mouse.y);
    held_ = f.mouseHeld;
    pointer_ = f.mouse;
    lastDt_ = frameSeconds;
    clock_ += frameSeconds;
}

}  // namespace rr
