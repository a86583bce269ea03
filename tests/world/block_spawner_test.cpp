// The block spawners in a small scene: where blocks go, when they are replaced, which template
// comes next, catching up, and the template lists the random choice cannot draw from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log_sink.h"
#include "platform/engine_scene.h"
#include "tests/core/core_fixture.h"
#include "world/coin_spawner.h"
#include "world/obs.h"
#include "world/road_spawner.h"

namespace rr {
namespace {

// Drives the spawners by moving a bare player along z and reading back the list of live blocks.
// Build makes the scene, fills in the spawner and runs one frame, in which the first blocks are
// laid; after that MoveTo sets the player's z and Frame lets the spawner react, replacing at most
// one block. CurrentBlocks runs from the oldest block at the front to the newest at the back,
// which NewestName relies on. The templates hold a name and no prefab, so blocks are told apart by
// name alone.
std::vector<Template> Templates(int n) {
    std::vector<Template> out;
    for (int i = 0; i < n; ++i) out.push_back({"T" + std::to_string(i), nullptr});
    return out;
}

class BlockSpawnerTest : public CoreFixture {
protected:
    void SetUp() override {
        previousSink_ = log::SetSink([this](std::string_view m) { warnings.emplace_back(m); });
        // Forgets the once-only messages of earlier tests, so that a warning already given there
        // can be counted here.
        log::ForgetSaidOnce();
    }
    // The sink holds this fixture's address, so the old one goes back before the fixture is
    // destroyed.
    void TearDown() override { log::SetSink(previousSink_); }

    // A scene with a bare "Player" at z 0 and one spawner of kind T with its start block at `startZ`.
    template <class T>
    T& Build(int templates, double startZ = 0, int blocksCount = -1) {
        T* out = nullptr;
        LoadScene([&](Scene& scene) {
            player = &scene.CreateObject("Player").transform();
            GameObject& object = scene.CreateObject("Spawner");
            GameObject& start = object.CreateChild("StartBlock");
            start.transform().SetPosition({0, 0, startZ});
            auto& spawner = object.AddComponent<T>();
            spawner.RoadBlockPrefabs = Templates(templates);
            spawner.StartBlock = &start;
            spawner.PlayerTransf = player;
            // A negative count keeps the spawner's own default; 0 is a real setting, tested below.
            if (blocksCount >= 0) spawner.BlocksCount = blocksCount;
            out = &spawner;
        });
        Frame();  // the start step
        return *out;
    }
    void MoveTo(double z) { player->SetPosition({0, 0, z}); }
    static std::vector<double> Zs(const BlockSpawner& s) {
        std::vector<double> z;
        for (auto& b : s.CurrentBlocks) z.push_back(b ? b->transform().position().z : -1);
        return z;
    }
    static std::string NewestName(const BlockSpawner& s) { return s.CurrentBlocks.back()->name(); }

    Transform* player = nullptr;
    std::vector<std::string> warnings;

private:
    log::Sink previousSink_;
};

TEST_F(BlockSpawnerTest, RoadDefaultsLayOneBlockAheadAndReplaceAtTheSafeZone) {
    RoadSpawner& road = Build<RoadSpawner>(3);
    EXPECT_EQ(road.CurrentBlocks.size(), 2u);
    EXPECT_EQ(road.CurrentBlocks.front()->name(), "StartBlock");
    ASSERT_EQ(Zs(road).size(), 2u);
    EXPECT_FLOAT_EQ(static_cast<float>(Zs(road)[1]), 79.9f);

    MoveTo(43);  // not strictly past
    Frame();
    EXPECT_EQ(road.CurrentBlocks.front()->name(), "StartBlock");
    MoveTo(43.001);
    Frame();
    ASSERT_EQ(road.CurrentBlocks.size(), 2u);
    EXPECT_NEAR(Zs(road)[0], 79.9, 1e-4);
    EXPECT_NEAR(Zs(road)[1], 159.8, 1e-4);

    // The oldest block now lies at 79.9, so the limit is 79.9 + 43 = 122.9; 122.8 is short of it
    // and 122.95 is past.
    MoveTo(122.8);
    Frame();
    EXPECT_NEAR(Zs(road)[1], 159.8, 1e-4);
    MoveTo(122.95);
    Frame();
    EXPECT_NEAR(Zs(road)[0], 159.8, 1e-4);
    EXPECT_NEAR(Zs(road)[1], 239.7, 1e-4);
    // One block at the start and two replacements; the start block is not counted.
    EXPECT_EQ(road.blocksLaid(), 3);
}

TEST_F(BlockSpawnerTest, CoinDefaultsLayTwoBlocksFortyApart) {
    CoinSpawner& coins = Build<CoinSpawner>(3, 500);
    const std::vector<double> z = Zs(coins);
    ASSERT_EQ(z.size(), 3u);
    EXPECT_DOUBLE_EQ(z[1], 540);
    EXPECT_DOUBLE_EQ(z[2], 580);
    EXPECT_EQ(NewestName(coins), "");  // no runner: empty blocks, whose template is unnamed
}

TEST_F(BlockSpawnerTest, NoTemplateIsChosenTwiceInARowAndTheFirstAvoidsOldBlock) {
    for (int n : {2, 3, 5}) {
        RoadSpawner& road = Build<RoadSpawner>(n);
        EXPECT_NE(road.OldBlock, 0) << n << " templates: the first choice avoided index 0";
        std::string last = NewestName(road);
        std::vector<int> seen(n, 0);
        for (int i = 1; i <= 300; ++i) {
            // Half a unit past the limit of the oldest block, so that each step replaces one
            // block: for i = 2 the limit is 79.9 + 43 = 122.9 and the player stands at 123.4.
            MoveTo((i - 1) * 79.9 + 43.5);
            Frame();
            const std::string now = NewestName(road);
            EXPECT_NE(now, last) << n << " templates, block " << i;
            ++seen[road.OldBlock];
            last = now;
        }
        for (int k = 0; k < n; ++k) EXPECT_GT(seen[k], 0) << "template " << k << " of " << n;
    }
}

TEST_F(BlockSpawnerTest, AfterAFlightBlockTheNextChoiceStillAvoidsThePreviousOne) {
    Obs& obs = Build<Obs>(2);
    obs.FlightBlock = {"Flight", nullptr};
    const std::string before = NewestName(obs);
    obs.flightMode = true;
    MoveTo(43.5);
    Frame();
    EXPECT_EQ(NewestName(obs), "Flight");
    obs.flightMode = false;
    MoveTo(79.9 + 43.5);
    Frame();
    // With two templates this has one right answer. The first choice avoids index 0 and so is T1;
    // had the flight block reset the memory to 0, T1 would come again.
    EXPECT_NE(NewestName(obs), before);
    EXPECT_NE(NewestName(obs), "Flight");
}

TEST_F(BlockSpawnerTest, AFarRunnerIsCaughtUpOneBlockPerFrame) {
    CoinSpawner& coins = Build<CoinSpawner>(2);
    MoveTo(1000);
    int frames = 0;
    double lastNewest = Zs(coins).back();
    // blockZPos is the newest block's z, and 80 less is the oldest of the three. It moves 40 a
    // frame until it is no longer under 1000 - 43 = 957: 23 frames give 920, 24 give 960.
    while (1000 - 43 > coins.blockZPos - 40.0 * 2 && frames < 100) {
        Frame();
        ++frames;
        EXPECT_NEAR(Zs(coins).back() - lastNewest, 40, 1e-9) << "frame " << frames;
        lastNewest = Zs(coins).back();
        EXPECT_EQ(coins.CurrentBlocks.size(), 3u);
    }
    EXPECT_EQ(frames, 24);  // until the oldest block is within the safe zone behind the runner
    Frame();
    EXPECT_NEAR(Zs(coins).back(), lastNewest, 1e-9);
}

TEST_F(BlockSpawnerTest, WithBlocksCountZeroEachReplacementSwapsTheOneBlock) {
    RoadSpawner& road = Build<RoadSpawner>(2, 0, 0);
    EXPECT_EQ(road.CurrentBlocks.size(), 1u);
    MoveTo(43.5);
    Frame();
    ASSERT_EQ(road.CurrentBlocks.size(), 1u);
    EXPECT_NEAR(Zs(road)[0], 79.9, 1e-4);
}

TEST_F(BlockSpawnerTest, OneTemplateIsTakenEveryTimeAndNoneLaysNothingAndSaysSoOnce) {
    RoadSpawner& one = Build<RoadSpawner>(1);
    MoveTo(43.5);
    Frame();
    EXPECT_EQ(NewestName(one), "T0");
    EXPECT_EQ(one.blocksLaid(), 2);

    RoadSpawner& none = Build<RoadSpawner>(0);
    // The player passes the start block's limit in each of the five frames, yet a single warning
    // is expected; the start block stays, because there is nothing to replace it with.
    for (int i = 0; i < 5; ++i) {
        MoveTo(100.0 * i + 43.5);
        Frame();
    }
    ASSERT_EQ(none.CurrentBlocks.size(), 1u);
    EXPECT_EQ(none.CurrentBlocks.front()->name(), "StartBlock");
    EXPECT_EQ(none.blocksLaid(), 0);
    EXPECT_EQ(warnings.size(), 1u);
}

// The debug view outlines each live block on the road (two sides and two ends) and marks the z
// where the next block goes with a line across the road and a post.
TEST_F(BlockSpawnerTest, TheDebugViewOutlinesEveryLiveBlockAndMarksWhereTheNextGoes) {
    RoadSpawner& road = Build<RoadSpawner>(2, 0, 2);
    const std::vector<GizmoRay> rays = engine.CollectGizmos();
    ASSERT_EQ(rays.size(), 3 * 4 + 2u);
    const double half = road.BlockLength / 2;
    // Each block takes four rays: the first is a side running from the near end for the block's
    // length, the fourth lies at the far end. Three blocks use 0 to 11, which leaves 12 and 13 for
    // the marker.
    for (size_t block = 0; block < 3; ++block) {
        const double z = Zs(road)[block];
        EXPECT_NEAR(rays[block * 4].from.z, z - half, 1e-4);
        EXPECT_NEAR(rays[block * 4].direction.z, road.BlockLength, 1e-4);
        EXPECT_NEAR(rays[block * 4 + 3].from.z, z + half, 1e-4);
    }
    const double next = road.blockZPos + road.BlockLength;
    EXPECT_NEAR(rays[12].from.z, next, 1e-4);
    EXPECT_EQ(rays[12].direction, Vec3(6, 0, 0));
    EXPECT_EQ(rays[13].from, DVec3(0, 0, next));
    EXPECT_GT(rays[13].direction.y, 0);
}

}  // namespace
}  // namespace rr
