#include "engine/base/input_recorder.h"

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
    if (n <= 0) return;
    const std::string_view text(line, std::min(static_cast<size_t>(n), sizeof line - 1));
    if (sink_)
        sink_(text);
    else
        text_ += text;
}

void InputRecorder::Header(uint64_t seed, const std::string& scene, Vec2 screen, const std::string& daily) {
    Line("# Roost Rush recording: replay with roostrush --verify FILE, or roostrush --headless --input FILE\n");
    Line("# --frames N (N as its end line says) and a data folder that holds what the player's held.\n");
    Line("0 seed %llu\n", static_cast<unsigned long long>(seed));
    Line("0 scene %s\n", scene.c_str());
    Line("0 screen %dx%d\n", static_cast<int>(screen.x), static_cast<int>(screen.y));
    if (!daily.empty()) Line("0 daily %s\n", daily.c_str());
    recording_ = true;
}

void InputRecorder::Restart(Sink sink) {
    text_.clear();
    sink_ = std::move(sink);
    frames_ = 0;
    clock_ = 0;
    lastDt_ = 0;
    held_ = false;
    pointer_ = Vec2(0);
}

void InputRecorder::Begin(uint64_t seed, const std::string& scene, Vec2 screen, const std::string& daily) {
    Restart(nullptr);
    Header(seed, scene, screen, daily);
}

void InputRecorder::Stream(Sink sink, uint64_t seed, const std::string& scene, Vec2 screen, const std::string& daily) {
    Restart(std::move(sink));
    Header(seed, scene, screen, daily);
}

void InputRecorder::Record(float frameSeconds, const InputFrame& f) {
    if (!recording_) return;
    // A frame time belongs to the frame that starts at it; the rest lands inside the frame.
    if (frameSeconds != lastDt_) Line("%.17g frame-time %.9g\n", clock_, frameSeconds);
    const double t = clock_ + frameSeconds / 2;
    // Mid-frame times need only the digits that keep them inside their frame: a quarter frame.
    int d = 0;
    for (double step = 1; step > frameSeconds / 4 && d < 17; step /= 10) ++d;
    if (f.focusLost) Line("%.*f focus-lost\n", d, t);
    if (f.focusGained) Line("%.*f focus-gained\n", d, t);
    for (Key k : f.keysDown) Line("%.*f key %s\n", d, t, KeyName(k));
    if (f.mouseDown) Line("%.*f press %.9g %.9g\n", d, t, f.mouse.x, f.mouse.y);
    if (f.mouseHeld && !f.mouseDown && f.mouse != pointer_) Line("%.*f move %.9g %.9g\n", d, t, f.mouse.x, f.mouse.y);
    if (f.mouseUp) Line("%.*f release %.9g %.9g\n", d, t, f.mouse.x, f.mouse.y);
    held_ = f.mouseHeld;
    pointer_ = f.mouse;
    lastDt_ = frameSeconds;
    clock_ += frameSeconds;
    ++frames_;
}

void InputRecorder::Pose(double runSeconds, const DVec3& p) {
    if (recording_) Line("%.2f pose %.2f %.2f %.1f\n", runSeconds, p.x, p.y, p.z);
}

void InputRecorder::End() {
    if (!recording_) return;
    Line("%.17g end %lld\n", clock_, frames_);
    recording_ = false;
    sink_ = nullptr;
}

}  // namespace rr
