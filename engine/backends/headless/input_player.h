// Plays an input script into frames: each event reaches the first frame whose clock has
// reached its time; clicks and swipes unfold over the following frames.
#pragma once

#include <deque>
#include <map>

#include "engine/backends/headless/input_script.h"
#include "engine/core/input_frame.h"

namespace rr {

class InputPlayer {
public:
    InputPlayer(const InputScript& script, Vec2 screen, float frameSeconds);

    // The input of the next frame and its real duration; `clock` is the time the frame ends at.
    InputFrame Next(double clock);
    float frameSeconds() const { return frameSeconds_; }

private:
    struct Step {  // one primitive action, `delay` frames from now
        int delay;
        ScriptEvent event;
    };
    void Apply(const ScriptEvent& e, InputFrame& f);
    void Unfold(const ScriptEvent& e);

    const InputScript& script_;
    size_t next_ = 0;
    Vec2 screen_;
    float frameSeconds_;
    std::deque<Step> steps_;
    bool held_ = false;
    Vec2 pointer_{0};
    std::map<int, Touch> touches_;
};

}  // namespace rr
