// The obstacle spawner's switch to flight blocks, which the runner throws while the chicken
// flies.
#pragma once

namespace rr {

struct FlightBlockSwitch {
    bool flightMode = false;  // written by the runner
};

}  // namespace rr
