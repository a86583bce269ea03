// Plays an input script into frames: each event reaches the first frame whose end has reached
// its time (a frame time: the first frame that starts at or after it); clicks and swipes unfold
// over the following frames.
#pragma once

#include <deque>
#include <vector>

#include "../engine_only.h"
#include "engine/base/input_frame.h"
#include "engine/session/input_script.h"
#include "engine/session/touch_tracker.h"

namespace rr {

class InputPlayer {
public:
    InputPlayer(const InputScript& script, Vec2 screen, float frameSeconds);

    // The input of the frame that starts at `frameStart`; its length is frameSeconds() after.
    InputFrame Next(double frameStart);
    // Plays `e` from the next frame on beside the script's events, as if the script held it then
    // (the autopilot's swipes and clicks).
    void Play(const ScriptEvent& e) { Unfold(e); }
    // The same for a line of the script without its time ("swipe left"); false if it is no event.
    bool PlayLine(const std::string& line);
    // A click or swipe is still unfolding.
    bool busy() const { return !steps_.empty(); }
    float frameSeconds() const { return frameSeconds_; }

private:
    struct Step {  // one primitive action, `delay` frames from now
        int delay;
        ScriptEvent event;
    };
    // Applies `e` to this frame.
    void Apply(const ScriptEvent& e, InputFrame& f);
    void Unfold(const ScriptEvent& e);

    const InputScript& script_;
    std::vector<bool> used_;  // by event: already delivered
    size_t next_ = 0;         // the first event not yet delivered
    Vec2 screen_;
    float frameSeconds_;
    std::deque<Step> steps_;
    bool held_ = false;
    Vec2 pointer_{0};
    TouchTracker touches_;
};

}  // namespace rr
