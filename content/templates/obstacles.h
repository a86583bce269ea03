// The obstacles of the road, placed by lane and z under a parent (a block or a test track):
// a low barrier to jump over, a hanging bar to slide under, and a long barrier with "Wall" sides,
// too tall to jump onto, that kicks a chicken back when it steers into it.
#pragma once

#include <string>

#include "platform/engine_object.h"
#include "runner/jump_arc.h"
#include "runner/runner_motion.h"

namespace rr::obstacles {

inline constexpr double kLowHeight = 0.6;
inline constexpr double kLowDepth = 0.4;
// A jump clears it at any frame rate.
static_assert(kLowHeight + jump::kClearance <= jump::LowestApex());
// The bar's underside clears a sliding chicken (controller 0.75 high) but not a standing one.
inline constexpr double kBarBottom = 0.85;
inline constexpr double kBarTop = 1.5;
inline constexpr double kBarDepth = 0.3;
// Taller than any jump reaches, with room for the longer game frames of a raised pace: the
// chicken never gets on top of a wall, it crashes into the wall's face or is kicked off its side.
inline constexpr double kWallHeight = 2.4;
static_assert(kWallHeight >= jump::HighestApex() + jump::kClearance);
inline constexpr double kObstacleWidth = 1.6;  // leaves the side rays of the next lane clear

inline constexpr double kCarHeight = 1.6;
inline constexpr double kCarWidth = 1.7;

// The model an obstacle wears: `model`, or its high-contrast twin ("<model>_contrast") while the
// player asks for high contrast.
std::string ObstacleLook(const std::string& model);

using motion::LaneX;

// An obstacle's solid box in its parent's space: what the runner collides with and what the
// fairness checker walks.
struct SolidBox {
    DVec3 centre;
    Vec3 size;
};
SolidBox LowBarrierBox(int lane, double z);
SolidBox HangingBarBox(int lane, double z);
SolidBox WallBox(int lane, double z, double length);
SolidBox CarBox(int lane, double z, double length);

GameObject& LowBarrier(GameObject& parent, int lane, double z);
GameObject& HangingBar(GameObject& parent, int lane, double z);
// `z` is the near end; the barrier runs `length` units along the lane.
GameObject& WallBarrier(GameObject& parent, int lane, double z, double length);

}  // namespace rr::obstacles
