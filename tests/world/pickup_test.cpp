// Coins, flying coins and the rocket pickup, met by the real runner.
#include <gtest/gtest.h>

#include "content/templates/block_templates.h"
#include "platform/engine_store.h"
#include "platform/engine_time.h"
#include "runner/player_movement.h"
#include "tests/world/world_fixture.h"
#include "vocabulary/pref_keys.h"
#include "world/coin.h"
#include "world/coin_fly.h"

namespace rr {
namespace {

class Pickups : public WorldFixture {
protected:
    // Destroyed objects can still be visited by ForEachObject, so they are left out here; each
    // match adds 1 through the bool.
    int Count(const char* name) {
        int n = 0;
        engine->scene()->ForEachObject([&](GameObject& o) { n += o.name() == name && !o.destroyed(); });
        return n;
    }
};

TEST_F(Pickups, AFlyingCoinGrowsInThreeStepsAQuarterOfASecondApart) {
    LoadBlock(EmptyRows(20));
    GameObject& coin = engine->scene()->CreateObject("FlyingCoin");
    coin.transform().SetLocalScale(Vec3(0.01f));
    coin.AddComponent<CoinFly>();
    const double start = Time::time();
    struct Step {
        double at;
        float scale;
    };
    // RunUntil stops on the first frame at or past `at`, so a sample can come a little late. Two
    // frames of margin keep the early samples before the change and the late ones after it. The
    // last sample, at 1.5, shows that the coin stops growing at 0.08.
    const double d = 2 * dt;
    for (const Step& step : {Step{0.25 - d, 0.01f}, Step{0.25 + d, 0.04f}, Step{0.5 - d, 0.04f}, Step{0.5 + d, 0.06f},
                             Step{0.75 - d, 0.06f}, Step{0.75 + d, 0.08f}, Step{1.5, 0.08f}}) {
        ASSERT_TRUE(RunUntil([&] { return Time::time() - start >= step.at; }, 2));
        EXPECT_EQ(coin.transform().localScale(), Vec3(step.scale)) << step.at;
    }
}

TEST_F(Pickups, EachCoinSpinsAtAWholeNumberOfDegreesBetween90And149) {
    std::string rows;
    for (int i = 0; i < 30; ++i) rows += "ooo\n";
    LoadBlock(rows);
    RunFrames(2);
    int coins = 0;
    engine->scene()->ForEachObject([&](GameObject& o) {
        if (auto* c = o.GetComponent<Coin>()) {
            ++coins;
            EXPECT_EQ(c->rotationSpeed, std::floor(c->rotationSpeed));
            EXPECT_GE(c->rotationSpeed, 90);
            EXPECT_LE(c->rotationSpeed, 149);
        }
    });
    // Thirty rows of three coins make 90, so this also proves that the range checks above did not
    // pass on an empty scene.
    EXPECT_EQ(coins, 90);
}

TEST_F(Pickups, ACoinTakenAddsExactlyOneAndGoes) {
    LoadBlock(".o.\n");  // the nearest row, in the chicken's lane
    // Counted before the pickup so that the check is on the difference, whatever number of objects
    // named Coin the scene holds.
    const int before = Count("Coin");
    ASSERT_TRUE(RunUntil([&] { return runner().numberOfCoins > 0; }, 3));
    // The wait ends at the first coin counted; two more frames give a second count of the same
    // coin time to show up as 2.
    RunFrames(2);
    EXPECT_EQ(runner().numberOfCoins, 1);
    EXPECT_EQ(Count("Coin"), before - 1);
    EXPECT_EQ(Sounds("coin"), 1);
}

TEST_F(Pickups, AHighCoinIsTakenOnlyByAJump) {
    // Rows run from the far end, so the coin is in the fourth row from the near edge, z 26 to 28
    // with rows 2 units long. The first pass makes no swipe and must go under it.
    LoadBlock(".*.\n...\n...\n...\n");
    ASSERT_TRUE(RunToGameTime(2.5));
    EXPECT_EQ(runner().numberOfCoins, 0);
    LoadBlock(".*.\n...\n...\n...\n");
    // The swipe comes about 8 units before the coin's row, so the chicken is in the air when it
    // gets there.
    ASSERT_TRUE(RunUntil([&] { return runner().transform().position().z > 18.5; }, 3));
    Script("0 swipe up");
    RunFor(1);
    EXPECT_EQ(runner().numberOfCoins, 1);
}

TEST_F(Pickups, TheRocketPackIsTakenOncePerRunAndLaterPacksInTheRunDoNotAppear) {
    LoadBlock(".R.\n");
    // A copy, because the LoadBlock further down parses a new block into `map` and the pack would
    // be lost from it.
    const BlockMap withPack = map;
    RunFrames(1);
    // The default of -1 tells a key that was never written from the 0 that the start of a run
    // stores.
    EXPECT_EQ(Prefs().GetInt(PrefKeys::kCheckRockets, -1), 0);
    ASSERT_TRUE(RunUntil([&] { return runner().isFlight; }, 3));
    RunFrames(1);
    EXPECT_EQ(Prefs().GetInt(PrefKeys::kCheckRockets), 1);
    EXPECT_EQ(Count("Item_Rockets"), 0);
    EXPECT_EQ(Sounds("coin"), 1);
    // A block laid now carries a pack that removes itself as it is enabled.
    GameObject& later = Instantiate(BlockTemplate(withPack));
    RunFrames(1);
    EXPECT_EQ(later.transform().Find("Item_Rockets"), nullptr);
    // A new run shows them again in the blocks laid once it has started.
    LoadBlock("...\n");
    // This frame lets the new run put the stored flag back to 0. The pack laid next would
    // otherwise still find the 1 from the last run and remove itself.
    RunFrames(1);
    Instantiate(BlockTemplate(withPack));
    RunFrames(1);
    EXPECT_EQ(Count("Item_Rockets"), 1);
}

}  // namespace
}  // namespace rr
