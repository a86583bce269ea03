// The clock behind rr::Clock. Either it follows a source (the desktop's system clock) or it
// starts at a given moment and advances with the unscaled frame time (headless, scripted), so
// tests of day-long waits run without waiting. Shifts (the input script's `clock` event) move it
// either way; it never goes below the year 1 or past the largest tick count.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "../engine_only.h"

namespace rr {

class LocalClock {
public:
    void Set(uint64_t ticks) { base_ = ticks; }
    // Read every frame instead of advancing; empty to advance.
    std::function<uint64_t()> source;

    // Once per frame: the real seconds that passed and a shift asked for in this frame.
    void Tick(double unscaledSeconds, double shiftSeconds);
    uint64_t ticks() const;

    // Ticks of a local calendar date and time; false for an impossible one or a year before 1.
    static bool TicksFromCivil(int year, int month, int day, int hour, int minute, int second, uint64_t* out);
    // "YYYY-MM-DDTHH:MM:SS", as the command line gives it.
    static bool Parse(const std::string& text, uint64_t* out);

private:
    uint64_t base_ = 0;
    int64_t shift_ = 0;  // ticks
};

}  // namespace rr
