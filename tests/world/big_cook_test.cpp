// The runner's big cook on a long plain road: a minute into the run he shows behind ducked music
// and laughs 3 s later, leaves after 9.517 s, and the music comes back; then the cycle begins
// again. And the coin sparkle on the chicken when it takes a coin.
#include <gtest/gtest.h>

#include "platform/engine_audio.h"
#include "platform/engine_effects.h"
#include "platform/engine_time.h"
#include "runner/player_movement.h"
#include "tests/world/world_fixture.h"

namespace rr {
namespace {

class BigCook : public WorldFixture {
protected:
    bool RunUntilGameTime(double t) {
        return RunUntil([&] { return Time::time() >= t - 1e-6; }, 200);
    }
};

TEST_F(BigCook, ShowsAMinuteInBehindHalfVolumeMusicLaughsAndLeavesThenTheMusicComesBack) {
    LoadBlock("...\n");
    RunFrames(1);  // the runner's start step finds the music and the big cook
    ASSERT_NE(runner().music, nullptr);
    ASSERT_NE(runner().bigCook, nullptr);
    ASSERT_TRUE(RunUntilGameTime(59.9));
    EXPECT_FALSE(runner().bigCookOnScene);
    EXPECT_FALSE(runner().bigCook->activeSelf());
    EXPECT_EQ(runner().music->volume, 1);

    // About 50 frames of ducking, then he shows.
    ASSERT_TRUE(RunUntil([&] { return runner().bigCookOnScene; }, 3));
    const double shown = Time::time();
    EXPECT_LE(runner().music->volume, 0.5f);
    EXPECT_GT(runner().music->volume, 0.49f);
    EXPECT_TRUE(runner().bigCook->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return Sounds("cook_laugh") == 1; }, 5));
    EXPECT_NEAR(Time::time() - shown, 3, 0.1);

    ASSERT_TRUE(RunUntil([&] { return !runner().bigCookOnScene; }, 10));
    EXPECT_NEAR(Time::time() - shown, 9.517, 0.1);
    EXPECT_FALSE(runner().bigCook->activeSelf());
    RunFrames(45);
    EXPECT_LT(runner().music->volume, 1);
    RunFrames(10);
    EXPECT_GE(runner().music->volume, 1);
    EXPECT_FALSE(runner().isSmash);

    // The next showing a minute after the music is back.
    const double back = Time::time();
    ASSERT_TRUE(RunUntil([&] { return runner().bigCookOnScene; }, 100));
    EXPECT_NEAR(Time::time() - back, 60 + 50 * dt * Time::timeScale(), 1.5);
}

TEST_F(BigCook, ACoinTakenPlaysTheSparkleOnTheChicken) {
    LoadBlock(".o.\n");
    RunFrames(1);
    ParticleEffect* sparkle = runner().coinLight;
    ASSERT_NE(sparkle, nullptr);
    EXPECT_FALSE(sparkle->isPlaying());
    ASSERT_TRUE(RunUntil([&] { return runner().numberOfCoins == 1; }, 3));
    EXPECT_TRUE(sparkle->isPlaying());
}

}  // namespace
}  // namespace rr
