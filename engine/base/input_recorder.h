// Writes a played session as an input script: the seed, every frame time that differs from the
// last, and the pointer, keys and focus as the game saw them, so the headless simulator replays
// it to the same result. A bug report is a file (the files backend streams it there, see
// recording_file.h); a daily run kept or shared is one in memory.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "../engine_only.h"
#include "engine/base/input_frame.h"

namespace rr {

class InputRecorder {
public:
    using Sink = std::function<void(std::string_view)>;
    // Each line handed to `sink` as the session goes (a file); `daily` as for Begin.
    void Stream(Sink sink, uint64_t seed, const std::string& scene, Vec2 screen, const std::string& daily = "");
    // In memory (`text()`); `daily` names the daily run's date, empty for none.
    void Begin(uint64_t seed, const std::string& scene, Vec2 screen, const std::string& daily);
    bool recording() const { return recording_; }
    // Call once per frame, before the engine runs it, with the frame's real time and input.
    void Record(float frameSeconds, const InputFrame& frame);
    // Where the chicken is `runSeconds` of game time into the run (a daily run's ghost).
    void Pose(double runSeconds, const DVec3& position);
    // Closes the recording with its length in frames, so a replay knows where it ends.
    void End();
    const std::string& text() const { return text_; }

private:
    void Restart(Sink sink);
    void Header(uint64_t seed, const std::string& scene, Vec2 screen, const std::string& daily);
    void Emit(std::string_view text);
    void Line(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The frames of a scripted swipe are held back until the fourth shows they were one, then
    // written as a `swipe` line; anything else lets the held lines go as they were.
    std::string SwipeEvent(int step, Vec2 direction) const;
    bool SwipeGoesOn(const std::string& event, const char* time);  // false: write the frame as it is
    void LetSwipeGo();

    Sink sink_;         // streamed: every line goes there instead of into text_
    std::string text_;  // in memory: the whole recording
    bool recording_ = false;
    long long frames_ = 0;
    double clock_ = 0;  // start of this frame, accumulated as the replay does
    float lastDt_ = 0;  // the frame time the replay is using
    bool held_ = false;
    Vec2 pointer_{0};
    Vec2 screen_{0};
    int swipeStep_ = 0;  // the next step of a swipe under way, 0 for none
    int swipe_ = -1;     // its direction, -1 until the first move shows it
    std::string swipeTime_;
    std::string heldBack_;  // that swipe's lines so far
};

}  // namespace rr
