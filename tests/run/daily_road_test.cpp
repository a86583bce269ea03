// The daily road's date and seed: any local moment from the year 1 to past 9999 names a date
// (the last day for anything later), and each date its own seed, the same on every call.
#include "run/daily_road.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/local_clock.h"

namespace rr {
namespace {

uint64_t Ticks(int year, int month, int day, int hour = 0) {
    uint64_t ticks = 0;
    EXPECT_TRUE(LocalClock::TicksFromCivil(year, month, day, hour, 0, 0, &ticks));
    return ticks;
}

TEST(DailyRoad, TheDateOfAMomentIsItsLocalCalendarDay) {
    const struct {
        uint64_t ticks;
        const char* date;
    } cases[] = {
        {0, "0001-01-01"},
        {Ticks(1969, 7, 20, 20), "1969-07-20"},
        {Ticks(1970, 1, 1), "1970-01-01"},
        {Ticks(2024, 2, 29, 23), "2024-02-29"},
        {Ticks(2026, 12, 25, 9), "2026-12-25"},
        {Ticks(9999, 12, 31, 23), "9999-12-31"},
        {Ticks(9999, 12, 31) * 3, "9999-12-31"},  // past the calendar: its last day
        {UINT64_MAX, "9999-12-31"},
    };
    for (const auto& c : cases) EXPECT_EQ(DailyRoad::DateOf(c.ticks), c.date) << c.ticks;
}

TEST(DailyRoad, EachDateHasItsOwnSeedWhichAJsonReaderKeepsExactly) {
    std::set<uint64_t> seeds;
    for (const char* date : {"1969-07-20", "1970-01-01", "2026-12-24", "2026-12-25", "2026-12-26", "9999-12-31"}) {
        const uint64_t seed = DailyRoad::SeedOf(date);
        EXPECT_EQ(seed, DailyRoad::SeedOf(date));
        EXPECT_LT(seed, uint64_t{1} << 53) << date;
        seeds.insert(seed);
    }
    EXPECT_EQ(seeds.size(), 6u);
}

}  // namespace
}  // namespace rr
