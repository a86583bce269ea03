// The whole game scene, played: without a player the run soon ends; the autopilot keeps going.
#include <gtest/gtest.h>

#include "autoplay/autopilot.h"
#include "platform/engine_physics.h"
#include "platform/engine_scene.h"
#include "platform/engine_time.h"
#include "runner/player_movement.h"
#include "tests/support/game_fixture.h"
#include "world/block_spawner.h"

namespace rr {
namespace {

class GameScene : public GameFixture {
protected:
    void LoadWithSeed(uint64_t seed, const char* scene = "Game_Scene", double originZ = 0) {
        engine.reset();
        engine = std::make_unique<Engine>(store, seed);
        Load(scene, originZ);
    }
    void Autoplay(Autopilot::Skill skill = Autopilot::kExpert, uint64_t seed = 1) {
        pilot = std::make_unique<Autopilot>(skill, seed);
        autoplay = [this](bool busy) { return pilot->Next(busy); };
    }
    // What a long run leaves behind: the blocks the spawners hold, and the objects and colliders
    // outside them (blocks differ in what they carry; everything else must stay as it was).
    struct LiveCount {
        size_t blocks = 0;
        int objects = 0, colliders = 0;
        bool operator==(const LiveCount&) const = default;
    };
    LiveCount Live() {
        LiveCount live;
        engine->scene()->ForEachObject([&](GameObject& o) {
            if (o.destroyed()) return;
            if (auto* spawner = o.GetComponent<BlockSpawner>()) live.blocks += spawner->CurrentBlocks.size();
            if (o.GetComponentInParent<BlockSpawner>()) return;
            ++live.objects;
            for (auto& c : o.components()) live.colliders += dynamic_cast<BoxCollider*>(c.get()) != nullptr;
        });
        return live;
    }
    std::unique_ptr<Autopilot> pilot;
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
        Autoplay();
        LoadWithSeed(seed);
        const double lost = GameTimeToLoss(180);
        if (lost >= 180) ++survived;
        RecordProperty("lost_at_seed_" + std::to_string(seed), std::to_string(lost));
    }
    EXPECT_GE(survived, 9);
}

// The human models play the same run for the same seed, and lose it where the expert goes on.
TEST_F(GameScene, ThePlayerModelsRepeatTheirRunsAndLoseBeforeTheExpert) {
    dt = 1 / 60.0f;
    for (uint64_t seed : {3, 4}) {
        std::vector<double> losses;
        for (const Autopilot::Skill& skill : {Autopilot::kNew, Autopilot::kNew, Autopilot::kExpert}) {
            Autoplay(skill, seed);
            LoadWithSeed(seed);
            losses.push_back(GameTimeToLoss(240));
        }
        EXPECT_EQ(losses[0], losses[1]) << "seed " << seed;
        EXPECT_LT(losses[0], 240) << "seed " << seed;
        EXPECT_EQ(losses[2], 240) << "seed " << seed;
    }
}

// The autopilot steers for a rocket pack it can reach: in ten minutes of its run it flies.
TEST_F(GameScene, TheAutopilotTakesARocketPack) {
    dt = 1 / 60.0f;
    Autoplay();
    LoadWithSeed(1);
    RunUntil([&] { return pilot->flights() > 0 || runner().isSmash; }, 600);
    EXPECT_GT(pilot->flights(), 0);
}

// Two minutes of the autopilot's run (rays, colliders, coins, cars and the pace) end the same to the
// last bit of the score whether the road starts at 0, at 10^5 (an hour of running) or at 10^6.
TEST_F(GameScene, ARunFarFromTheOriginPlaysExactlyLikeOneAtIt) {
    dt = 1 / 120.0f;
    struct End {
        int score, coins;
        bool lost;
        double x, z, time;
    };
    std::vector<End> ends;
    for (double origin : {0.0, 1e5, 1e6}) {
        Autoplay();
        LoadWithSeed(4, "Game_Scene", origin);
        RunUntil([&] { return runner().isSmash || Time::time() >= 120; }, 600);
        const DVec3 p = runner().transform().position();
        ends.push_back(
            {runner().numberOfPlayScore, runner().numberOfCoins, runner().isSmash, p.x, p.z - origin, Time::time()});
    }
    EXPECT_GT(ends[0].coins, 0);
    EXPECT_GT(ends[0].z, 500);
    for (const End& e : ends) {
        EXPECT_EQ(e.score, ends[0].score);
        EXPECT_EQ(e.coins, ends[0].coins);
        EXPECT_EQ(e.lost, ends[0].lost);
        EXPECT_EQ(e.x, ends[0].x);
        EXPECT_NEAR(e.z, ends[0].z, 1e-6);
        EXPECT_EQ(e.time, ends[0].time);
    }
}

// Blocks laid ahead go behind, lost runs are replayed: after ten minutes of play the spawners
// hold as many blocks as after one, and nothing else has gathered beside them.
TEST_F(GameScene, NothingGrowsWithTheLengthOfThePlay) {
    Autoplay();
    LoadWithSeed(2);
    RunFor(60);
    const LiveCount minute = Live();
    RunFor(9 * 60);
    const LiveCount tenMinutes = Live();
    EXPECT_GE(minute.blocks, 5u);
    EXPECT_GT(minute.objects, 20);
    EXPECT_EQ(tenMinutes.blocks, minute.blocks);
    EXPECT_EQ(tenMinutes.objects, minute.objects);
    EXPECT_EQ(tenMinutes.colliders, minute.colliders);
}

}  // namespace
}  // namespace rr
