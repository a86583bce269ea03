// One frame of raw input as a backend collects it, and the state game code reads through Input.
#pragma once

#include <vector>

#include "../engine_only.h"
#include "platform/engine_input.h"

namespace rr {

// A scripted swipe drags the pointer this far from the screen's centre in each of two frames.
constexpr float kSwipeStepPixels = 30;

struct InputFrame {
    bool mouseDown = false;  // primary button went down in this frame
    bool mouseUp = false;    // and up
    bool mouseHeld = false;
    Vec2 mouse{0};
    std::vector<Touch> touches;
    std::vector<Key> keysDown;
    bool focusLost = false;  // the window lost the player's focus in this frame
    bool focusGained = false;
    double clockShift = 0;  // seconds the local wall clock jumps in this frame (tests set it back too)
};

}  // namespace rr
