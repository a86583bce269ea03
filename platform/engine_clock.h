// The device's local wall clock (time zone and daylight saving applied), in ticks: 100-nanosecond
// units since 00:00 on 1 January of the year 1. It runs on while the game is closed, so waits
// that must outlast a launch (the reward chest) measure against it.
#pragma once

#include <cstdint>

namespace rr::Clock {

inline constexpr uint64_t kTicksPerSecond = 10'000'000;
inline constexpr uint64_t kTicksPerMillisecond = 10'000;

uint64_t LocalNowTicks();

}  // namespace rr::Clock
