// Markers on the road that are no part of the run's rules.
#pragma once

#include "platform/assets/mesh.h"

namespace rr {

// A red flag on a white pole 3 tall, its foot at the origin, the cloth toward +x: where the
// best run ended.
Mesh BuildBestFlag();

}  // namespace rr
