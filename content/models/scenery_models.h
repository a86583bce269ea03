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

// A wind turbine's tower with its nacelle, about 14 tall; the rotor is separate.
Mesh BuildTurbineTower();
// Three blades in the x-z plane around the hub, about 9 across: spins about y.
Mesh BuildTurbineRotor();

}  // namespace rr
