/*
 * Turns a session into script text through a TextFile. Open creates the file and writes the
 * header; each Record call appends its frame's events and then advances the clock, so frames must
 * be recorded in order. Record has no effect while the file is not open.
 */
#include "engine/backends/files/input_recorder.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace rr {

void InputRecorder::Line(const char* format, ...) {
    char line[256];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // vsnprintf returns the length the full text needed, not what fitted: 300 is capped to the 255
    // characters in the buffer. A negative result means failure and writes nothing.
    if (n > 0) file_.Write(std::string_view(line, std::min(static_cast<size_t>(n), sizeof line - 1)));
}

bool InputRecorder::Open(const std::string& path, uint64_t seed, const std::string& scene, Vec2 screen) {
    if (!file_.Create(path)) {
        std::fprintf(stderr, "roostrush: cannot write the recording %s\n", path.c_str());
        return false;
    }
    file_.Write("# Roost Rush recording: replay with roostrush --headless --input FILE --frames N\n");
    file_.Write("# and a data folder that holds what the player's held when it began.\n");
    Line("0 seed %llu\n", static_cast<unsigned long long>(seed));
    // Written directly, since Line would cut a scene name too long for its buffer.
    file_.Write("0 scene " + scene + "\n");
    Line("0 screen %dx%d\n", static_cast<int>(screen.x), static_cast<int>(screen.y));
    return true;
}

void InputRecorder::Record(float frameSeconds, const InputFrame& f) {
    if (!file_.isOpen()) return;
    // A frame time belongs to the frame that starts at it; the rest lands inside the frame.
    if (frameSeconds != lastDt_) Line("%.17g frame-time %.9g\n", clock_, frameSeconds);
    const double t = clock_ + frameSeconds / 2;
    if (f.focusLost) Line("%.17g focus-lost\n", t);
    if (f.focusGained) Line("%.17g focus-gained\n", t);
    for (Key k : f.keysDown) Line("%.17g key %s\n", t, KeyName(k));
    if (f.mouseDown) Line("%.17g press %.9g %.9g\n", t, f.mouse.x, f.mouse.y);
    if (f.mouseHeld && !f.mouseDown && f.mouse != pointer_) Line("%.17g move %.9g %.9g\n", t, f.mouse.x, f.mouse.y);
    if (f.mouseUp) Line("%.17g release %.9g %.9g\n", t, f.mouse.x, f.mouse.y);
    held_ = f.mouseHeld;
    pointer_ = f.mouse;
    // It starts at 0, so the first frame of nonzero length writes its frame time.
    lastDt_ = frameSeconds;
    clock_ += frameSeconds;
}

}  // namespace rr
