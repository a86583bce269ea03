// Cars in a block, met by the real runner: a parked car stays put; a starting car wakes at its
// trigger, drives toward the chicken, flashes its lights when it passes close, and stops within
// 0.2 s of game time once the run is lost.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "content/templates/block_templates.h"
#include "platform/engine_render.h"
#include "platform/engine_time.h"
#include "run/menu_manager.h"
#include "runner/player_movement.h"
#include "tests/world/world_fixture.h"
#include "world/cars_go.h"

namespace rr {
namespace {

class Traffic : public WorldFixture {
protected:
    GameObject& car() { return Find("Car"); }
    CarsGO* go() { return car().GetComponent<CarsGO>(); }
    std::string Look() { return car().GetComponent<MeshRenderer>()->model; }
    // A starting car in the left lane at z 56 to 60 of the track; a wall in the middle lane at z 76.
    static std::string CarThenWall() { return ".W.\n.W.\n" + EmptyRows(8) + "D..\nD..\n" + EmptyRows(18); }
};

TEST_F(Traffic, AStartingCarWakesDrivesFlashesAndStopsAtTheLoss) {
    LoadBlock(CarThenWall(), "car_speed: 9\ncar_trigger: 30\n");
    ASSERT_NE(go(), nullptr);
    const std::string dark = Look();
    const double parkedZ = car().transform().position().z;
    EXPECT_FALSE(go()->enabled());
    RunFor(0.5);
    EXPECT_EQ(car().transform().position().z, parkedZ);

    // The start trigger 30 before the car's near end: the chicken reaches it near z 26.
    ASSERT_TRUE(RunUntil([&] { return go()->enabled(); }, 3));
    EXPECT_NEAR(runner().transform().position().z, 26, 1);
    const double woke = Time::time();
    RunFor(0.5);
    EXPECT_NEAR(parkedZ - car().transform().position().z, 9 * (Time::time() - woke), 0.2);

    // Passing the chicken in the next lane: five switches 0.2 s apart, ending lit.
    ASSERT_TRUE(RunUntil([&] { return Look() != dark; }, 3));
    const std::string lit = Look();
    std::vector<std::string> looks = {lit};
    for (int i = 0; i < 4; ++i) {
        RunFor(0.2);
        looks.push_back(Look());
    }
    EXPECT_EQ(looks, (std::vector<std::string>{lit, dark, lit, dark, lit}));
    RunFor(1);
    EXPECT_EQ(Look(), lit);

    // The wall ends the run; the car's next check stops it for good.
    ASSERT_TRUE(RunUntil([&] { return runner().isSmash; }, 5));
    const double lost = Time::time();
    RunUntil([&] { return go()->carSpeed == 0; }, 1);
    EXPECT_EQ(go()->carSpeed, 0);
    EXPECT_LE(Time::time() - lost, 0.2 + dt);
    const double stoppedZ = car().transform().position().z;
    RunFor(2);
    EXPECT_EQ(car().transform().position().z, stoppedZ);
}

TEST_F(Traffic, AParkedCarNeverMovesAndIsAnObstacle) {
    LoadBlock(".C.\n.C.\n" + EmptyRows(20));
    EXPECT_EQ(go(), nullptr);
    const DVec3 at = car().transform().position();
    ASSERT_TRUE(RunUntil([&] { return runner().isSmash; }, 5));
    EXPECT_EQ(car().transform().position(), at);
    EXPECT_NEAR(runner().transform().position().z, at.z - 2, 0.6);  // stopped at its near end
}

// Each starting car of the shipped blocks, alone in its lane with the chicken running at it: at
// any pace and frame rate the car's frame of motion and the chicken's meet, and the run ends at
// the car's near end, never with the car through the chicken.
TEST_F(Traffic, EveryHeadOnMeetingWithAStartingCarEndsTheRun) {
    struct Meeting {
        std::string block;
        BlockMap::Piece car;
        float speed, trigger;
    };
    std::vector<Meeting> meetings;
    for (const BlockMap* b : BlockMapsOf(BlockMap::Kind::Obstacle))
        for (const BlockMap::Piece& p : b->Pieces())
            if (p.cell == 'D') meetings.push_back({b->name, p, b->carSpeed, b->carTrigger});
    ASSERT_GE(meetings.size(), 3u);
    for (const Meeting& m : meetings)
        for (float pace : {1.0f, 4.5f, 10.0f, 20.0f})
            for (float fps : {20.0f, 30.0f, 60.0f, 300.0f}) {
                SCOPED_TRACE(m.block + ", lane " + std::to_string(m.car.lane) + ", pace " + std::to_string(pace) +
                             ", " + std::to_string(fps) + " fps");
                std::string rows;
                for (int row = m.car.lastRow; row >= 0; --row) {
                    std::string cells = "...";
                    if (row >= m.car.firstRow) cells[m.car.lane] = 'D';
                    rows += cells + "\n";
                }
                char keys[64];
                std::snprintf(keys, sizeof keys, "car_speed: %g\ncar_trigger: %g\n", m.speed, m.trigger);
                dt = 1 / fps;
                LoadBlock(rows, keys);
                if (m.car.lane != 1) Script(m.car.lane == 0 ? "0 swipe left" : "0 swipe right");
                manager().timeSpeed = pace;
                Time::SetTimeScale(pace);
                // Until the run is lost or the car is past the chicken.
                const double halfLength = m.car.lastRow - m.car.firstRow + 1 - 0.2;
                auto carNear = [&] { return car().transform().position().z - halfLength; };
                RunUntil([&] { return runner().isSmash || carNear() < runner().transform().position().z; }, 20 / pace);
                EXPECT_TRUE(runner().isSmash);
                // Its near end against the chicken's front (0.25 ahead of its position, with 0.02 of skin).
                EXPECT_NEAR(carNear() - runner().transform().position().z, 0.27, 0.01);
            }
}

}  // namespace
}  // namespace rr
