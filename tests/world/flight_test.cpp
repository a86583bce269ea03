// A flight met by the real runner, from the rocket pickup to the landing, with the spawners it
// switches: the climb at 18, the cut-out at 16, the glide down, flight blocks and coin blocks only
// while they belong; and a crash in the air that ends the flight at once.
#include <gtest/gtest.h>

#include "platform/engine_time.h"
#include "runner/player_movement.h"
#include "runner/runner_motion.h"
#include "tests/world/world_fixture.h"
#include "world/obs.h"
#include "world/rockets_control.h"

namespace rr {
namespace {

class Flight : public WorldFixture {
protected:
    Obs& obs() { return *Find("ObstacleSpawner").GetComponent<Obs>(); }
    GameObject& coinSpawner() { return Find("CoinSpawner"); }
    bool RunUntilGameTime(double t) {
        return RunUntil([&] { return Time::time() >= t - 1e-6; }, 60);
    }
};

TEST_F(Flight, FromThePickupToTheLandingWithItsSpeedsAndTheSpawnersModes) {
    LoadBlock(".R.\n", "", true);
    EXPECT_FALSE(coinSpawner().activeSelf());
    ASSERT_TRUE(RunUntil([&] { return runner().isFlight; }, 3));
    const double pickup = Time::time();
    EXPECT_EQ(runner().forwardSpeed, 18);
    EXPECT_EQ(runner().gravity, 0);
    EXPECT_TRUE(obs().flightMode);
    EXPECT_TRUE(coinSpawner().activeSelf());
    ASSERT_NE(runner().rockets, nullptr);
    EXPECT_TRUE(runner().rockets->activeSelf());

    // Climbing at 5 up to the ceiling while the obstacle spawner lays flight blocks.
    const double y0 = runner().transform().position().y;
    RunFrames(16);
    EXPECT_NEAR(runner().transform().position().y - y0, 5 * (Time::time() - pickup), 0.2);
    ASSERT_TRUE(RunUntilGameTime(pickup + 9.5));
    EXPECT_EQ(obs().CurrentBlocks.back()->name(), "flight");
    EXPECT_GT(runner().numberOfCoins, 5);  // the coin blocks' coins, high in the air

    // Ten seconds on the rockets cut out: 16 at once, flight blocks no more, still rising.
    ASSERT_TRUE(RunUntil([&] { return !runner().isFlight; }, 2));
    EXPECT_NEAR(Time::time() - pickup, 10, 0.05);
    EXPECT_TRUE(runner().isSurprise);
    EXPECT_EQ(runner().forwardSpeed, 16);
    EXPECT_FALSE(obs().flightMode);
    auto* pack = runner().rockets->GetComponentInChildren<RocketsControl>();
    ASSERT_NE(pack, nullptr);
    EXPECT_TRUE(pack->isRocketFall);
    const double cutOut = Time::time();

    ASSERT_TRUE(RunUntil([&] { return runner().isLanding; }, 3));
    EXPECT_NEAR(Time::time() - cutOut, 1.5, 0.05);
    EXPECT_EQ(runner().gravity, runner().landingSpeed);
    EXPECT_FALSE(runner().rockets->activeSelf());
    EXPECT_FALSE(pack->isRocketFall);
    // A swipe down while landing does not hasten the glide.
    Script("0 swipe down");
    RunFrames(4);
    EXPECT_EQ(runner().gravity, runner().landingSpeed);
    const double landingStart = cutOut + 1.5;

    ASSERT_TRUE(RunUntilGameTime(landingStart + 3.9));
    EXPECT_TRUE(coinSpawner().activeSelf());
    ASSERT_TRUE(RunUntilGameTime(landingStart + 4.1));
    EXPECT_FALSE(coinSpawner().activeSelf());

    ASSERT_TRUE(RunUntil([&] { return !runner().isLanding; }, 30));
    EXPECT_EQ(runner().gravity, motion::kGravity);
    EXPECT_EQ(runner().forwardSpeed, 16);
    EXPECT_FALSE(runner().isSmash);
}

TEST_F(Flight, ACrashInTheAirEndsTheFlightAtOnce) {
    // A wall in the pack's lane right behind it: the climbing chicken is not yet over it.
    LoadBlock(".W.\n.W.\n.R.\n", "", true);
    ASSERT_TRUE(RunUntil([&] { return runner().isFlight; }, 3));
    ASSERT_TRUE(RunUntil([&] { return runner().isSmash; }, 1));
    EXPECT_FALSE(runner().isFlight);
    EXPECT_FALSE(runner().isSurprise);
    EXPECT_FALSE(runner().isLanding);
    EXPECT_FALSE(obs().flightMode);
    EXPECT_FALSE(runner().rockets->activeSelf());
    EXPECT_EQ(runner().forwardSpeed, 0);
    // The flight's timer finds the run lost: no cut-out, no landing follows.
    RunFor(13);
    EXPECT_FALSE(runner().isSurprise);
    EXPECT_FALSE(runner().isLanding);
}

}  // namespace
}  // namespace rr
