// The road blocks the road spawner lays: the farm road tile (road, fences, fields, barns,
// trees) with its own scenery on top, wind turbines or an aircraft crossing the sky.
#pragma once

#include <vector>

#include "platform/engine_object.h"

namespace rr {

inline constexpr double kRoadBlockLength = 79.9;

std::vector<Template> RoadBlockTemplates();

}  // namespace rr
