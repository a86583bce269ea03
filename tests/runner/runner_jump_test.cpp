// The jump at the frame rates the game runs at: it leaves the ground in its first frame, tops
// out where the jump arc says, and clears the test track's low barrier; and the track's
// obstacles keep their distance from the lowest and highest apex.
#include <algorithm>
#include <string>

#include "content/templates/obstacles.h"
#include "runner/jump_arc.h"
#include "tests/runner/runner_fixture.h"

namespace rr {
namespace {

const float kFrameRates[] = {30, 60, 144, 240, 300};

class RunnerJump : public RunnerFixture, public ::testing::WithParamInterface<float> {
protected:
    void SetUp() override { dt = 1 / GetParam(); }
};

TEST_P(RunnerJump, PeaksWhereTheJumpArcSays) {
    LoadTrack();
    RunFrames(2);
    SwipeAndAct("up");
    RunFrames(1);
    EXPECT_FALSE(Grounded()) << "the first frame of the jump must leave the ground";
    double peak = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            peak = std::max(peak, Pos().y);
            return Grounded();
        },
        1));
    EXPECT_NEAR(peak, jump::Apex(dt), 1e-3);
    EXPECT_GE(peak, jump::LowestApex() - 1e-3);
    EXPECT_LE(peak, jump::HighestApex() + 1e-3);
}

TEST_P(RunnerJump, ClearsTheLowBarrierFromAnyTakeOffInReach) {
    // Taking off 9 to 3 units before the barrier: the feet are above it all the way across.
    for (double before : {9.0, 6.0, 3.0}) {
        SCOPED_TRACE(before);
        LoadTrack();
        ASSERT_TRUE(RunToZ(kTrackLowZ - before));
        SwipeAndAct("up");
        EXPECT_TRUE(RunToZ(kTrackLowZ + 5)) << "crashed at z " << Pos().z << " y " << Pos().y;
    }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, RunnerJump, ::testing::ValuesIn(kFrameRates),
                         [](const auto& p) { return std::to_string(static_cast<int>(p.param)) + "fps"; });

TEST(JumpArc, ObstaclesKeepTheirDistanceFromTheApex) {
    EXPECT_LE(obstacles::kLowHeight + jump::kClearance, jump::LowestApex());
    EXPECT_GE(obstacles::kWallHeight, jump::HighestApex() + jump::kClearance);
}

TEST(JumpArc, LongerFramesOvershootTheSmoothArc) {
    const float smooth = motion::kJumpSpeed * motion::kJumpSpeed / (2 * -motion::kGravity);
    EXPECT_GT(jump::LowestApex(), smooth);
    EXPECT_NEAR(jump::Apex(1.0f / 300), 1.52f, 0.005f);
    EXPECT_NEAR(jump::Apex(1.0f / 60), 1.583f, 0.005f);
    EXPECT_NEAR(jump::HighestApex(), jump::Apex(1.0f / 30), 1e-6f);
    EXPECT_EQ(jump::Apex(0), 0);
}

}  // namespace
}  // namespace rr
