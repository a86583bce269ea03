// The whole game scene, played: without a player the run soon ends; the autopilot keeps going.
#include <gtest/gtest.h>

#include "autoplay/autopilot.h"
#include "platform/engine_time.h"
#include "runner/player_movement.h"
#include "tests/support/game_fixture.h"

namespace rr {
namespace {

class GameScene : public GameFixture {
protected:
    void LoadWithSeed(uint64_t seed, const char* scene = "Game_Scene") {
        engine.reset();
        engine = std::make_unique<Engine>(store, seed);
        Load(scene);
    }
    // Game seconds until the run is lost, or `limit` when it lasts that long.
    double GameTimeToLoss(double limit) {
        RunUntil([&] { return runner().isSmash || Time::time() >= limit; }, limit);
        return runner().isSmash ? Time::time() : limit;
    }
};

TEST_F(GameScene, ARunWithNoInputIsLostWithinThirtySeconds) {
    for (uint64_t seed : {1, 2, 3, 4, 5}) {
        LoadWithSeed(seed);
        EXPECT_LT(GameTimeToLoss(30), 30) << "seed " << seed;
    }
}

TEST_F(GameScene, TheFirstLaunchGameSceneIsTheGameWithTheControlTutorial) {
    LoadWithSeed(1, "FirstLaunchGame_Scene");
    EXPECT_NE(engine->scene()->Find("Tutorial"), nullptr);
    EXPECT_NE(engine->scene()->Find("ObstacleSpawner"), nullptr);
    EXPECT_LT(GameTimeToLoss(30), 30);
}

TEST_F(GameScene, TheAutopilotSurvivesThreeMinutesInNineSeedsOfTen) {
    dt = 1 / 120.0f;
    int survived = 0;
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        Autopilot pilot;
        autoplay = [&pilot](bool busy) { return pilot.Next(busy); };
        LoadWithSeed(seed);
        const double lost = GameTimeToLoss(180);
        if (lost >= 180) ++survived;
        RecordProperty("lost_at_seed_" + std::to_string(seed), std::to_string(lost));
    }
    EXPECT_GE(survived, 9);
}

}  // namespace
}  // namespace rr
