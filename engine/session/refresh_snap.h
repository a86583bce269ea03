// A live frame's measured time, snapped to the display's refresh interval when it lies within
// a few percent of a common one: the game then steps in equal frames, and a recording of live
// play (a daily run's ghost, a shared run) writes a frame time only where a frame came late,
// not one per frame of timer jitter.
#pragma once

#include "../engine_only.h"

namespace rr {

float SnapToRefresh(float measuredSeconds);

}  // namespace rr
