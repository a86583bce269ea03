/*
 * Keeps local time as a base and a shift, both in ticks, and turns calendar dates and text into
 * ticks. Tick rereads the base from the source or advances it by the frame's time; the shift is
 * kept apart, so rereading the source does not undo it. ticks() joins the two, and
 * Clock::LocalNowTicks reads that from the engine's clock. Parse only splits the text and leaves
 * the range checks to TicksFromCivil.
 */
#include "engine/core/local_clock.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/engine.h"
#include "platform/engine_clock.h"

namespace rr {

namespace {

constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();

// Seconds as ticks, saturated to what an int64 holds.
int64_t SecondsToTicks(double seconds) {
    const double t = seconds * static_cast<double>(Clock::kTicksPerSecond);
    if (!std::isfinite(t)) return 0;
    // The limit lies just below 2^63 (about 9.223e18): casting a double beyond the int64 range is
    // undefined, so such values are settled before the cast.
    if (t >= 9.2e18) return std::numeric_limits<int64_t>::max();
    if (t <= -9.2e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(t);
}

uint64_t AddSaturated(uint64_t base, int64_t delta) {
    if (delta >= 0) {
        const auto d = static_cast<uint64_t>(delta);
        // Compared before adding, because an unsigned sum would wrap round to a small number.
        return base > kMax - d ? kMax : base + d;
    }
    // Negating the smallest int64 would overflow, so one is added first and given back after: -5
    // becomes 4, then 5.
    const uint64_t d = static_cast<uint64_t>(-(delta + 1)) + 1;
    return base < d ? 0 : base - d;
}

// Days from 1 January of the year 1 (proleptic Gregorian calendar).
int64_t DaysFromYearOne(int64_t y, int64_t m, int64_t d) {
    // Howard Hinnant's days_from_civil, shifted from 1970 to the year 1.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Months count from March, which puts the leap day at the end of the year: 1 March is day 0, 1
    // January day 306. Hence the 306 taken off below, which makes 1 January of the year 1 day 0.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 306;
}

bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

}  // namespace

void LocalClock::Tick(double unscaledSeconds, double shiftSeconds) {
    if (source) {
        base_ = source();
    } else if (unscaledSeconds > 0) {
        base_ = AddSaturated(base_, SecondsToTicks(unscaledSeconds));
    }
    if (shiftSeconds != 0) {
        const int64_t d = SecondsToTicks(shiftSeconds);
        // Tests the room left before adding, since signed overflow is undefined; a shift too large
        // stops at the limit on its side.
        const bool overflows = (d > 0 && shift_ > std::numeric_limits<int64_t>::max() - d) ||
                               (d < 0 && shift_ < std::numeric_limits<int64_t>::min() - d);
        shift_ = overflows ? (d > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min())
                           : shift_ + d;
    }
}

uint64_t LocalClock::ticks() const { return AddSaturated(base_, shift_); }

bool LocalClock::TicksFromCivil(int year, int month, int day, int hour, int minute, int second, uint64_t* out) {
    static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59)
        return false;
    // The month indexes the table, so its range has to be checked first.
    const int monthDays = kMonthDays[month - 1] + (month == 2 && LeapYear(year) ? 1 : 0);
    if (day > monthDays) return false;
    const int64_t days = DaysFromYearOne(year, month, day) - DaysFromYearOne(1, 1, 1);
    const int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second;
    *out = static_cast<uint64_t>(seconds) * Clock::kTicksPerSecond;
    return true;
}

bool LocalClock::Parse(const std::string& text, uint64_t* out) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
    // %n stores how many characters were read and does not count among the six fields; comparing
    // it with the length rejects trailing text. The widths are upper limits, so "2024-1-5T0:0:0"
    // passes.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) != 6 ||
        used != static_cast<int>(text.size()))
        return false;
    return TicksFromCivil(y, mo, d, h, mi, s, out);
}

namespace Clock {
uint64_t LocalNowTicks() { return Engine::Get().localClock.ticks(); }
}  // namespace Clock

}  // namespace rr
