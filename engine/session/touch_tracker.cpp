/*
 * Keeps one touch per finger id and moves its phase along from frame to frame. NextFrame opens a
 * frame, Begin, Move and End then change it, and AppendTo copies the result out.
 */
#include "engine/session/touch_tracker.h"

namespace rr {

void TouchTracker::NextFrame() {
    for (auto it = touches_.begin(); it != touches_.end();) {
        if (it->second.phase == TouchPhase::Ended || it->second.phase == TouchPhase::Canceled) {
            it = touches_.erase(it);
            continue;
        }
        it->second.phase = TouchPhase::Stationary;
        ++it;
    }
    // Added after the loop, which would otherwise erase these lifts before any frame showed them.
    for (const Touch& t : liftNext_) touches_[t.fingerId] = t;
    liftNext_.clear();
}

void TouchTracker::Begin(int id, Vec2 position) { touches_[id] = {id, TouchPhase::Began, position}; }

void TouchTracker::Move(int id, Vec2 position) {
    // A finger that came down in this frame shows as down here, wherever it went.
    auto it = touches_.find(id);
    const bool began = it != touches_.end() && it->second.phase == TouchPhase::Began;
    touches_[id] = {id, began ? TouchPhase::Began : TouchPhase::Moved, position};
}

void TouchTracker::End(int id, Vec2 position, TouchPhase phase) {
    auto it = touches_.find(id);
    // A finger that lands and lifts in frame 5 shows Began there, at the lift position, then the
    // end phase in frame 6, and is gone in frame 7.
    if (it != touches_.end() && it->second.phase == TouchPhase::Began) {
        it->second.position = position;
        liftNext_.push_back({id, phase, position});
    } else {
        touches_[id] = {id, phase, position};
    }
}

void TouchTracker::AppendTo(InputFrame& frame) const {
    for (const auto& [id, t] : touches_) frame.touches.push_back(t);
}

}  // namespace rr
