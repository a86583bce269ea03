// The game clock: real frame time clamped to the longest step, scaled by the time scale, and
// bad values (negative, not a number) taken safely.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "platform/engine_time.h"
#include "tests/core/core_fixture.h"

namespace rr {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// One frame length and clock setting, with the two deltas it must give. A maximumDelta of 0 stands
// for leaving the setting alone and is not passed on.
struct ClockCase {
    const char* name;
    float realSeconds;
    float timeScale;
    float maximumDelta;  // 0: the default
    float delta;
    float unscaledDelta;
};
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class CoreTimeClockTest : public CoreFixture, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(CoreTimeClockTest, FrameTimeIsClampedThenScaled) {
    const ClockCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    if (c.maximumDelta > 0) Time::SetMaximumDeltaTime(c.maximumDelta);
    // Three equal frames, so both totals must be three times the delta of one.
    for (int i = 0; i < 3; ++i) Frame({}, c.realSeconds);
    EXPECT_FLOAT_EQ(Time::deltaTime(), c.delta);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), c.unscaledDelta);
    EXPECT_NEAR(Time::time(), 3.0 * c.delta, 1e-6);
    EXPECT_NEAR(Time::unscaledTime(), 3.0 * c.unscaledDelta, 1e-6);
    EXPECT_EQ(Time::frameCount(), 3);
}

// The clamp comes first, then the scale: a 5 s stall at half scale becomes 1/3 and then 1/6. The
// unscaled delta is clamped as well, so it reads 1/3 and not 5. Negative and NaN frames count as
// no time, yet they still count as frames.
INSTANTIATE_TEST_SUITE_P(Core, CoreTimeClockTest,
                         ::testing::Values(ClockCase{"Sixtieth", 1.0f / 60, 1, 0, 1.0f / 60, 1.0f / 60},
                                           ClockCase{"StallIsClamped", 5, 1, 0, 1.0f / 3, 1.0f / 3},
                                           ClockCase{"StallAtHalfScale", 5, 0.5f, 0, 1.0f / 6, 1.0f / 3},
                                           ClockCase{"DoubleSpeed", 0.1f, 2, 0, 0.2f, 0.1f},
                                           ClockCase{"Paused", 0.1f, 0, 0, 0, 0.1f},
                                           ClockCase{"OwnMaximum", 0.1f, 1, 0.05f, 0.05f, 0.05f},
                                           ClockCase{"NegativeFrame", -1, 1, 0, 0, 0},
                                           ClockCase{"NotANumberFrame", kNaN, 1, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

class CoreTimeTest : public CoreFixture {};

TEST_F(CoreTimeTest, TimeScaleTakesNegativeAsZeroAndNeverGoesBad) {
    Time::SetTimeScale(-2);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Frame();
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Time::time(), 0.0);
    Time::SetTimeScale(kNaN);
    // NaN fails every comparison, so a plain check for values below zero would let it through. The
    // test asks only for some finite scale that is not negative.
    EXPECT_TRUE(std::isfinite(Time::timeScale()));
    EXPECT_GE(Time::timeScale(), 0.0f);
    Time::SetTimeScale(1.5f);
    EXPECT_EQ(Time::timeScale(), 1.5f);
}

TEST_F(CoreTimeTest, BadMaximumDeltaTimeIsIgnored) {
    const float before = Time::maximumDeltaTime();
    Time::SetMaximumDeltaTime(-1);
    Time::SetMaximumDeltaTime(0);
    Time::SetMaximumDeltaTime(kNaN);
    // None of the three calls may leave a trace, zero included: a maximum of zero would stop the
    // clock for good.
    EXPECT_EQ(Time::maximumDeltaTime(), before);
    Frame({}, 10);
    // The clamp itself still works with the old maximum: a 10 s frame is cut to it.
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), before);
}

TEST_F(CoreTimeTest, ClocksKeepAdvancingThroughAPause) {
    Frames(10);
    const double gameBefore = Time::time();
    Time::SetTimeScale(0);
    Frames(10);
    // Compared exactly, since a paused frame must add nothing at all.
    EXPECT_EQ(Time::time(), gameBefore);
    // 20 frames of 0.1 s, the ten paused ones included.
    EXPECT_NEAR(Time::unscaledTime(), 2.0, 1e-6);
    Time::SetTimeScale(1);
    Frames(5);
    // 10 frames before the pause and 5 after it at 0.1 s each; the frame count takes in all 25.
    EXPECT_NEAR(Time::time(), 1.5, 1e-6);
    EXPECT_EQ(Time::frameCount(), 25);
}

}  // namespace
}  // namespace rr
