// The road as the world shows it: road pieces with their fences and fields, and the farm along
// the verges (barns with silos, trees, hay bales, clouds overhead), one tile of kFarmRoadTileLength
// that repeats along the road. Spans z in [0, length], the road top at y = 0, like a road piece.
#pragma once

#include "platform/assets/mesh.h"

namespace rr {

inline constexpr float kFarmRoadTileLength = 80.0f;

Mesh BuildFarmRoadTile();

}  // namespace rr
