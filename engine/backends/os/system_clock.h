// The operating system's local wall clock, for backends that run in real time.
#pragma once

#include <cstdint>

#include "../../engine_only.h"

namespace rr {

// Now on the local clock (time zone and daylight saving applied), in ticks since the year 1.
uint64_t SystemLocalTicks();

}  // namespace rr
