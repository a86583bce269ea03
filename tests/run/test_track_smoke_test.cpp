/*
 * Loads the test track and gives no input, expecting a crash within five seconds with the runner
 * between z 39 and 40.
 */
#include "runner/player_movement.h"
#include "tests/support/game_fixture.h"

namespace rr {
namespace {

class TestTrackSmoke : public GameFixture {};

TEST_F(TestTrackSmoke, RunningStraightCrashesIntoTheFirstBarrier) {
    Load("TestTrack_Scene");
    ASSERT_TRUE(RunUntil([&] { return runner().isSmash; }, 5));
    EXPECT_LT(runner().transform().position().z, 40.0);
    EXPECT_GT(runner().transform().position().z, 39.0);
}

}  // namespace
}  // namespace rr
