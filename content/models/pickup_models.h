// Meshes of the things the chicken collects, centred on their origin.
#pragma once

#include "platform/assets/mesh.h"

namespace rr {

// Gold disc 0.7 across with a lighter rim, standing upright and facing the runner (axis along z).
Mesh BuildCoin();
// Two small red rockets side by side with grey nozzles at the bottom, on a grey harness plate;
// upright (+y), about 0.45 wide and 0.75 tall, meant to sit on the chicken's back.
Mesh BuildRocketPack();

// A flat eight-pointed star of light about 1.6 across in the x-y plane, the rocket pickup's glow.
Mesh BuildGlow();

}  // namespace rr
