/*
 * Writes a play session as timed lines of text, either into a string or to a sink. Begin or Stream
 * resets the state and writes the header, Record then adds each frame's events and advances the
 * clock, and End closes the recording. Frames that look like a scripted swipe are held back until
 * they either complete it, and become one line, or break the pattern, and go out as they were.
 * Anything that must follow those frames in the text has to let the swipe go first.
 */
#include "engine/base/input_recorder.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace rr {

namespace {

// `v` to `digits` decimals without the zeros that end it: 2.00 is 2, -0.0 is 0.
std::string Rounded(double v, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, v);
    std::string s = text;
    // Only a text with a decimal point is trimmed, so the zeros of a whole number such as 100
    // stay. With one digit, -0.04 goes from "-0.0" to "-0" and ends as "0".
    if (s.find('.') != std::string::npos) {
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
    }
    return s == "-0" ? "0" : s;
}

// Nine significant digits are enough to read a float back exactly. Swipes are recognised by
// comparing these texts, so both sides must be formatted here.
std::string Pointer(const char* event, Vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "%s %.9g %.9g", event, p.x, p.y);
    return text;
}

struct SwipeDirection {
    const char* name;
    Vec2 direction;
};
constexpr SwipeDirection kSwipes[] = {{"left", {-1, 0}}, {"right", {1, 0}}, {"up", {0, 1}}, {"down", {0, -1}}};

}  // namespace

// The sink gets a view that may point into Line's local buffer, so it must copy what it wants to
// keep.
void InputRecorder::Emit(std::string_view text) {
    if (text.empty()) return;
    if (sink_)
        sink_(text);
    else
        text_ += text;
}

void InputRecorder::Line(const char* format, ...) {
    char line[256];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // vsnprintf returns the length the whole text would need, even when it was cut, so the view is
    // limited to what the buffer holds.
    if (n > 0) Emit(std::string_view(line, std::min(static_cast<size_t>(n), sizeof line - 1)));
}

void InputRecorder::Header(uint64_t seed, const std::string& scene, Vec2 screen, const std::string& daily) {
    Line("# Roost Rush recording: replay with roostrush --verify FILE, or roostrush --headless --input FILE\n");
    Line("# --frames N (N as its end line says) and a data folder that holds what the player's held.\n");
    Line("0 seed %llu\n", static_cast<unsigned long long>(seed));
    Line("0 scene %s\n", scene.c_str());
    Line("0 screen %dx%d\n", static_cast<int>(screen.x), static_cast<int>(screen.y));
    screen_ = screen;
    if (!daily.empty()) Line("0 daily %s\n", daily.c_str());
    recording_ = true;
}

void InputRecorder::Restart(Sink sink) {
    text_.clear();
    sink_ = std::move(sink);
    frames_ = 0;
    clock_ = 0;
    // No real frame lasts 0 seconds, so the first recorded frame writes its frame-time line.
    lastDt_ = 0;
    held_ = false;
    pointer_ = Vec2(0);
    swipeStep_ = 0;
    swipe_ = -1;
    heldBack_.clear();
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
    if (frameSeconds != lastDt_) {
        // Held-back events belong to earlier frames and must come before the new frame time. A
        // swipe during which the frame time changes therefore stays as separate events.
        LetSwipeGo();
        Line("%.17g frame-time %.9g\n", clock_, frameSeconds);
    }
    // The shortest time that stays a quarter frame inside the frame, whatever the replay's rounding.
    const double mid = clock_ + frameSeconds / 2;
    char t[32];
    // For a frame of 1/60 s starting at 1 s the middle is 1.00833 and the tolerance about 0.00417:
    // "1" and "1.0" are too far off, "1.01" is taken.
    for (int d = 0; d <= 17; ++d) {
        std::snprintf(t, sizeof t, "%.*f", d, mid);
        if (std::abs(std::strtod(t, nullptr) - mid) <= frameSeconds / 4) break;
    }
    std::vector<std::string> events;
    if (f.focusLost) events.push_back("focus-lost");
    if (f.focusGained) events.push_back("focus-gained");
    for (Key k : f.keysDown) events.push_back(std::string("key ") + KeyName(k));
    if (f.mouseDown) events.push_back(Pointer("press", f.mouse));
    // A move is written only while the button is held and the position differs from the last
    // frame's. In the frame of a press or release, that line carries the position itself.
    if (f.mouseHeld && !f.mouseDown && f.mouse != pointer_) events.push_back(Pointer("move", f.mouse));
    if (f.mouseUp) events.push_back(Pointer("release", f.mouse));
    std::string lines;
    for (const std::string& e : events) lines += std::string(t) + " " + e + "\n";
    // A swipe has exactly one event in each of its frames, so an empty frame or one with two
    // events breaks it.
    if (events.size() != 1 || !SwipeGoesOn(events[0], t)) {
        LetSwipeGo();
        Emit(lines);
    }
    // The step is back at 0 once a swipe is complete, so its release is not held back after the
    // single line was written.
    if (swipeStep_ > 0) heldBack_ += lines;
    held_ = f.mouseHeld;
    pointer_ = f.mouse;
    lastDt_ = frameSeconds;
    clock_ += frameSeconds;
    ++frames_;
}

// What step `step` of a scripted swipe writes: a press at the screen's centre, two moves of
// kSwipeStepPixels, the release where the second move ended.
std::string InputRecorder::SwipeEvent(int step, Vec2 direction) const {
    const Vec2 centre = screen_ * 0.5f;
    if (step == 0) return Pointer("press", centre);
    const Vec2 p = step == 1 ? centre + direction * kSwipeStepPixels : centre + direction * (2 * kSwipeStepPixels);
    return Pointer(step == 3 ? "release" : "move", p);
}

// swipeStep_ is the step expected next, with 0 for no swipe. On a 400x800 screen "press 200 400",
// "move 230 400", "move 260 400" and "release 260 400" in four successive frames become one "swipe
// right". The first move picks the direction and the later events must keep to it. Returns true
// when the event was taken into a swipe, so the caller must not write it.
bool InputRecorder::SwipeGoesOn(const std::string& event, const char* time) {
    if (swipeStep_ == 1)
        for (int i = 0; i < 4; ++i)
            if (event == SwipeEvent(1, kSwipes[i].direction)) swipe_ = i;
    if (swipeStep_ > 0 && swipe_ >= 0 && event == SwipeEvent(swipeStep_, kSwipes[swipe_].direction)) {
        if (++swipeStep_ < 4) return true;
        // The four frames replay as the one line: its time is the press's.
        Line("%s swipe %s\n", swipeTime_.c_str(), kSwipes[swipe_].name);
        swipeStep_ = 0;
        swipe_ = -1;
        heldBack_.clear();
        return true;
    }
    // The event does not continue the swipe, but it may still be the press that starts another.
    // Step 0 ignores the direction, hence the zeros.
    LetSwipeGo();
    if (event != SwipeEvent(0, {0, 0})) return false;
    swipeStep_ = 1;
    swipeTime_ = time;
    return true;
}

// Gives up on the swipe and writes its frames as they were; with nothing held back it only resets
// the state.
void InputRecorder::LetSwipeGo() {
    Emit(heldBack_);
    heldBack_.clear();
    swipeStep_ = 0;
    swipe_ = -1;
}

void InputRecorder::Pose(double runSeconds, const DVec3& p) {
    // Time to 0.01 s and place to 0.1 m: the ghost is drawn, never simulated.
    if (recording_)
        Line("%s pose %s %s %s\n", Rounded(runSeconds, 2).c_str(), Rounded(p.x, 1).c_str(), Rounded(p.y, 1).c_str(),
             Rounded(p.z, 1).c_str());
}

void InputRecorder::End() {
    if (!recording_) return;
    // A swipe cut short by the end is still written, ahead of the end line. text_ is kept until
    // the next restart.
    LetSwipeGo();
    Line("%.17g end %lld\n", clock_, frames_);
    recording_ = false;
    sink_ = nullptr;
}

}  // namespace rr
