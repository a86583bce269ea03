// The jump as the runner's motion integrates it, frame by frame: the grounded frame of a swipe up
// sets the jump speed, and every later frame first moves by the vertical speed, then lets gravity
// take its share. Longer frames overshoot the smooth arc, so the apex grows with the frame time.
// What a jump must clear stays below the lowest apex, and what must not be jumped onto stays
// above the highest, over the frame rates the game is made for.
#pragma once

#include <algorithm>

#include "runner/runner_motion.h"

namespace rr::jump {

inline constexpr float kSlowestFrameRate = 30;
inline constexpr float kFastestFrameRate = 300;
// What stands between an apex and the top of an obstacle, either way.
inline constexpr float kClearance = 0.25f;

// The highest the feet get above the take-off point with frames of `frameSeconds` game time: the
// motion's move and vertical step on the open road (a jump has no use for the others), from a
// grounded frame with a swipe up.
constexpr float Apex(float frameSeconds) {
    if (!(frameSeconds > 0)) return 0;
    motion::Body body;
    motion::OpenRoad road{body};
    motion::Swipes swipe{.up = true};
    double top = 0;
    do {
        motion::ForwardMoving(body, road, frameSeconds);
        motion::GravitationAndJump(body, road, road, swipe, frameSeconds);
        swipe.up = false;
        top = std::max(top, body.y);
    } while (body.direction.y > 0);
    return static_cast<float>(top);
}

namespace detail {
// The apex does not grow smoothly with the frame time (the frame that tops out changes), so the
// range is sampled finely: every quarter frame per second.
template <class Pick>
constexpr float OverFrameRates(Pick pick) {
    float best = Apex(1 / kFastestFrameRate);
    for (float fps = kSlowestFrameRate; fps <= kFastestFrameRate; fps += 0.25f) best = pick(best, Apex(1 / fps));
    return best;
}
}  // namespace detail

// The lowest and highest apex at any frame rate from 30 to 300 fps, at time scale 1 (a raised
// pace lengthens the game's frames and so only raises the apex). The smooth arc's apex,
// kJumpSpeed^2 / (2 |kGravity|) = 1.504, lies below every frame time's.
constexpr float LowestApex() {
    return detail::OverFrameRates([](float a, float b) { return std::min(a, b); });
}
constexpr float HighestApex() {
    return detail::OverFrameRates([](float a, float b) { return std::max(a, b); });
}

}  // namespace rr::jump
