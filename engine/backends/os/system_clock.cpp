/*
 * Turns the system's real-time clock into local ticks of 100 nanoseconds, counting a leap second
 * as second 59 and returning 0 when the conversion fails.
 */
#include "engine/backends/os/system_clock.h"

#include <ctime>

#include "engine/core/local_clock.h"

namespace rr {

uint64_t SystemLocalTicks() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    uint64_t ticks = 0;
    if (!localtime_r(&now.tv_sec, &local) ||
        !LocalClock::TicksFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                                    local.tm_sec < 60 ? local.tm_sec : 59, &ticks))
        return 0;
    // Adds the part below a second: 500,000,000 ns gives 5,000,000 ticks.
    return ticks + static_cast<uint64_t>(now.tv_nsec) / 100;
}

}  // namespace rr
