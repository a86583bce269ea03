// The physics and render layers of the game's objects.
#pragma once

#include "platform/engine_physics.h"

namespace rr::layers {

inline constexpr int kDefault = 0;
inline constexpr int kUi = 5;
inline constexpr int kGround = 6;
inline constexpr int kObstacle = 8;  // what the runner's rays see: deadly or staggering
inline constexpr int kPickup = 9;

inline constexpr LayerMask kWhatIsWall = LayerBit(kObstacle);

}  // namespace rr::layers
