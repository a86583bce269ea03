// The local wall clock: calendar dates as ticks, the command line's form, advancing with the
// frames, shifts either way and the limits it never crosses.
#include "engine/core/local_clock.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/engine_clock.h"
#include "tests/core/core_fixture.h"

namespace rr {
namespace {

// The ticks are compared only in valid rows. The 0 in the others is a filler, not an expected
// result.
struct DateCase {
    const char* text;
    bool valid;
    uint64_t ticks;
};
class LocalClockParse : public ::testing::TestWithParam<DateCase> {};
TEST_P(LocalClockParse, ReadsLocalDatesAsTicksSinceTheYearOne) {
    // A preset other than 0, so that the year-one row, which expects 0, fails if Parse reports
    // success without writing the result.
    uint64_t ticks = 12345;
    EXPECT_EQ(LocalClock::Parse(GetParam().text, &ticks), GetParam().valid) << GetParam().text;
    if (GetParam().valid) {
        EXPECT_EQ(ticks, GetParam().ticks) << GetParam().text;
    }
}
// One second is 10,000,000 ticks, as the second row shows. The epoch row is 719,162 days of 86,400
// seconds: 719162 * 86400 * 10000000 = 621355968000000000. Rejected rows include February 29
// outside a leap year, hour 24, a space in place of the T and a trailing Z.
INSTANTIATE_TEST_SUITE_P(
    Dates, LocalClockParse,
    ::testing::Values(DateCase{"0001-01-01T00:00:00", true, 0}, DateCase{"0001-01-01T00:00:01", true, 10000000},
                      // The Unix epoch in these ticks, as every ticks clock counts it.
                      DateCase{"1970-01-01T00:00:00", true, 621355968000000000ull},
                      DateCase{"2026-12-24T10:00:00", true, 639337032000000000ull},
                      DateCase{"2024-02-29T23:59:59", true, 638448479990000000ull},
                      DateCase{"2023-02-29T00:00:00", false, 0}, DateCase{"2026-13-01T00:00:00", false, 0},
                      DateCase{"2026-12-24T24:00:00", false, 0}, DateCase{"2026-12-24 10:00:00", false, 0},
                      DateCase{"2026-12-24T10:00:00Z", false, 0}, DateCase{"0000-12-31T00:00:00", false, 0},
                      DateCase{"", false, 0}, DateCase{"tomorrow", false, 0}));

class LocalClockRun : public CoreFixture {};

TEST_F(LocalClockRun, AdvancesWithTheUnscaledFrameTimeAndShiftsBothWays) {
    engine.localClock.Set(1000 * Clock::kTicksPerSecond);
    engine.time.timeScale = 0;  // a paused game still lets the wall clock run
    Frames(10, 0.1f);
    // Ten frames of 0.1 s add one second to the 1000 set above, although the time scale is 0.
    EXPECT_EQ(Clock::LocalNowTicks(), 1001 * Clock::kTicksPerSecond);
    InputFrame back;
    back.clockShift = -600;
    Frame(back, 0.1f);
    // The shift and the frame's own time both count: 1001 - 600 + 0.1 = 401.1 seconds. The
    // tolerance of 10 ticks, a microsecond, leaves room for floating-point rounding.
    EXPECT_NEAR(static_cast<double>(Clock::LocalNowTicks()), 401.1 * Clock::kTicksPerSecond, 10);
}

TEST_F(LocalClockRun, AStallCountsOnlyTheClampedFrame) {
    engine.localClock.Set(0);
    // Of these 30 seconds the clock takes only maximumDeltaTime, the same limit the frame time
    // has.
    Frame({}, 30);
    EXPECT_EQ(Clock::LocalNowTicks(), static_cast<uint64_t>(engine.time.maximumDeltaTime * Clock::kTicksPerSecond));
}

TEST_F(LocalClockRun, NeverGoesBelowTheYearOneOrPastTheLargestTick) {
    engine.localClock.Set(5 * Clock::kTicksPerSecond);
    // The shift back is far larger than the five seconds on the clock. Ticks are unsigned, so a
    // plain subtraction would wrap to a huge date instead of stopping at 0.
    engine.localClock.Tick(0, -1e9);
    EXPECT_EQ(engine.localClock.ticks(), 0u);
    engine.localClock.Tick(0, 2e9);
    engine.localClock.Set(std::numeric_limits<uint64_t>::max() - 5);
    // Only 5 ticks are left below the top, so adding without a check would wrap round to an early
    // date.
    engine.localClock.Tick(0, 1e9);
    EXPECT_EQ(engine.localClock.ticks(), std::numeric_limits<uint64_t>::max());
}

TEST_F(LocalClockRun, AFollowedSourceIsReadEveryFrameAndStillShifts) {
    uint64_t system = 50 * Clock::kTicksPerSecond;
    engine.localClock.source = [&] { return system; };
    Frames(3, 0.1f);
    // The three frames add nothing of their own: with a source set, the clock shows exactly what
    // it returns.
    EXPECT_EQ(Clock::LocalNowTicks(), system);
    system += 7 * Clock::kTicksPerSecond;
    InputFrame ahead;
    ahead.clockShift = 60;
    Frame(ahead, 0.1f);
    // The shift lies on top of the source's new reading: 50 + 7 + 60 = 117 seconds.
    EXPECT_EQ(Clock::LocalNowTicks(), system + 60 * Clock::kTicksPerSecond);
}

}  // namespace
}  // namespace rr
