// The fairness prover steps the runner's own motion: played through every block by the autopilot,
// the game's chicken and the prover's, given the same swipes frame by frame, stand in the same
// place every frame, at 30, 60 and 300 frames per second.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "autoplay/autopilot.h"
#include "content/templates/block_templates.h"
#include "runner/player_movement.h"
#include "runner/swipe_manager.h"
#include "tests/world/world_fixture.h"
#include "tools/fairness_checker.h"

namespace rr {
namespace {

class RunnerAgreement : public WorldFixture {
protected:
    // Parsed rows are kept near end first, while the map text that LoadBlock takes is far end
    // first, hence the reverse walk.
    static std::string RowsOf(const BlockMap& b) {
        std::string rows;
        for (auto row = b.rows.rbegin(); row != b.rows.rend(); ++row)
            rows += std::string(row->begin(), row->end()) + "\n";
        return rows;
    }
    // LoadBlock writes only the kind and the map itself, so the block's triggers and car speed
    // have to be passed along or the cars and cooks would run on other values.
    static std::string KeysOf(const BlockMap& b) {
        return "car_speed: " + std::to_string(b.carSpeed) + "\ncar_trigger: " + std::to_string(b.carTrigger) +
               "\ncook_trigger: " + std::to_string(b.cookTrigger) + "\n";
    }
};

TEST_F(RunnerAgreement, TheProverAndTheGameStandInTheSamePlaceEveryFrame) {
    std::vector<const BlockMap*> blocks = BlockMapsOf(BlockMap::Kind::Obstacle);
    // Lessons are played too; LoadBlock gives them the obstacle kind, which leaves their rows as
    // they were.
    for (const BlockMap* b : BlockMapsOf(BlockMap::Kind::Lesson)) blocks.push_back(b);
    for (const BlockMap* block : blocks)
        for (float fps : {30.0f, 60.0f, 300.0f}) {
            SCOPED_TRACE(block->name + " at " + std::to_string(fps) + " fps");
            dt = 1 / fps;
            Autopilot pilot;
            autoplay = [&](bool busy) { return pilot.Next(busy); };
            LoadBlock(RowsOf(*block), KeysOf(*block));
            // The game's frames until the chicken is past the block.
            std::vector<motion::Swipes> swipes;
            std::vector<DVec3> game;
            // Read after LoadBlock, which fills `map`. With 40 rows of 2 units the block ends at z
            // 100.
            const double end = kNearEdge + map.length();
            while (!runner().isSmash && runner().transform().position().z < end) {
                RunFrames(1);
                // Read after the frame has run, so entry i holds the swipes that produced position
                // i.
                swipes.push_back({SwipeManager::swipeLeft, SwipeManager::swipeRight, SwipeManager::swipeUp,
                                  SwipeManager::swipeDown});
                // The prover puts the near edge of its first block at z 0, the game at 20: a
                // chicken at z 26 in the game is at 6 here. For the same reason Follow starts at
                // -20, the game's z 0.
                game.push_back(runner().transform().position() - DVec3(0, 0, kNearEdge));
            }
            ASSERT_FALSE(runner().isSmash);
            const FairnessChecker::Followed prover = FairnessChecker({&map}).Follow(-kNearEdge, dt, swipes);
            EXPECT_FALSE(prover.crashed);
            // Follow stops at a crash without storing that frame, so a crash also leaves the lists
            // unequal. The assertion keeps the loop below inside both of them.
            ASSERT_EQ(prover.positions.size(), game.size());
            for (size_t i = 0; i < game.size(); ++i) {
                const double apart = glm::length(prover.positions[i] - game[i]);
                if (apart > 1e-9) {
                    ADD_FAILURE() << "frame " << i << ": game " << game[i].x << ", " << game[i].y << ", " << game[i].z
                                  << ", prover " << prover.positions[i].x << ", " << prover.positions[i].y << ", "
                                  << prover.positions[i].z;
                    // Each frame starts from the one before, so only the first difference says
                    // where the two motions part.
                    break;
                }
            }
        }
}

}  // namespace
}  // namespace rr
