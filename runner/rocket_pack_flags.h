// The rocket pack's flags that the runner sets during a flight: sideways moves and the fall
// when the fuel runs out. The pack shows them in its animation.
#pragma once

namespace rr {

struct RocketPackFlags {
    bool isRocketLeft = false;
    bool isRocketRight = false;
    bool isRocketFall = false;
};

}  // namespace rr
