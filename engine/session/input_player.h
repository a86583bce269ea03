// Plays an input script into frames: each event reaches the first frame whose end has reached
// its time (a frame time: the first frame that starts at or after it); clicks and swipes unfold
// over the following frames.
#pragma once

#include <deque>
#include <vector>

#include "engine/core/input_frame.h"
#include "engine/session/input_script.h"
#include "engine/session/touch_tracker.h"

namespace rr {

class InputPlayer {
public:
    InputPlayer(const InputScript& script, Vec2 screen, float frameSeconds);

    // The input of the frame that starts at `frameStart`; its length is frameSeconds() after.
    InputFrame Next(double frameStart);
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
