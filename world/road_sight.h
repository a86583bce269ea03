// What the game camera shows of the road ahead: how far it sees a solid before the solid's top
// sinks behind the crest of the bent road (the fog ends further out). The fairness prover's
// person and the autopilot's human players see this far.
#pragma once

namespace rr {

// Along the road ahead of a chicken on the ground, for the top of a solid `height` high.
double RoadSightDistance(double height);

}  // namespace rr
