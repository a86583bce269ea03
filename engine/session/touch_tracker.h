// The fingers on the screen from frame to frame, as scripts and live touch screens report them:
// a finger shows Began in the frame it came down, then Moved or Stationary, and Ended once in the
// frame it lifted.
#pragma once

#include <map>
#include <vector>

#include "../engine_only.h"
#include "engine/base/input_frame.h"

namespace rr {

class TouchTracker {
public:
    // Starts a frame: fingers lifted in the last one are gone, the others stand still until moved.
    void NextFrame();
    void Begin(int id, Vec2 position);
    void Move(int id, Vec2 position);
    // A finger that came down in this frame lifts in the next one, so its press is seen.
    void End(int id, Vec2 position, TouchPhase phase = TouchPhase::Ended);
    void AppendTo(InputFrame& frame) const;

private:
    std::map<int, Touch> touches_;
    std::vector<Touch> liftNext_;
};

}  // namespace rr
