// Block templates made from the block maps of content/blocks/, and the pieces every kind of
// block shares: the pickups, the cars, the cook, the flight ceiling.
#pragma once

#include <vector>

#include "content/blocks/block_map.h"
#include "platform/engine_object.h"

namespace rr {

// Heights of the coins of the maps: `*` over a jump, and in the flight's coin blocks.
inline constexpr double kGroundCoinY = 0.6;
inline constexpr double kJumpCoinY = 2.0;
inline constexpr double kFlightCoinY = 5.0;
// The underside of the flight ceiling: the rocket pack's climb stops there, the chicken's feet
// 1.5 below it, far above any jump.
inline constexpr double kCeilingY = 6.5;

// Every map of content/blocks/ that reads well; a bad one is left out and said on stderr with
// its file, line and fault.
const std::vector<BlockMap>& BlockMaps();
std::vector<const BlockMap*> BlockMapsOf(BlockMap::Kind kind);

Template BlockTemplate(const BlockMap& map);
// A collider the flying chicken cannot climb through, over the whole block.
void AddFlightCeiling(GameObject& block, double length);

}  // namespace rr
