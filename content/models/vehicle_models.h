// Cars on the road and the aircraft in the sky. Cars stand on y = 0 centred on their origin and
// face +z; the aircraft flies along +x.
#pragma once

#include "platform/assets/mesh.h"

namespace rr {

// A small boxy car about 1.7 wide, 1.6 tall and 3.6 long with a beacon on the roof; `lightsOn`
// lights the headlights and the beacon.
Mesh BuildCar(const glm::vec4& body, bool lightsOn);
// A high-wing propeller plane, its nose toward +x, about 4 long; the propeller is separate.
Mesh BuildAircraft();
// Two blades across y and z, spinning about x.
Mesh BuildPropeller();

}  // namespace rr
