// Farm scenery placed beside the road; each stands on y = 0 around its origin.
#pragma once

#include "platform/assets/mesh.h"

namespace rr {

// Red barn with a red gable roof and white trim, about 5 wide, 4 deep, 5 tall; the door faces +z.
Mesh BuildBarn();
// Round-crowned tree about 3.2 tall.
Mesh BuildTree();
// A puffy white cloud about 6 across.
Mesh BuildCloud();

}  // namespace rr
