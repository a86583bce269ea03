// The cook in a block, met by the real runner: he shows, roars and leaps when the chicken runs
// into his activator, stays hidden during a flight or while the big cook shows, and celebrates
// once after the run is lost.
#include <gtest/gtest.h>

#include "platform/engine_animator.h"
#include "platform/engine_time.h"
#include "runner/player_movement.h"
#include "tests/world/world_fixture.h"
#include "world/cook_activator.h"

namespace rr {
namespace {

class Cooks : public WorldFixture {
protected:
    CookActivator& activator() { return *Find("CookActivator").GetComponent<CookActivator>(); }
    GameObject& cook() { return Find("Cook"); }
    Animator& anim() { return *cook().GetComponent<Animator>(); }
    int Roars() { return Sounds("roar_1") + Sounds("roar_2") + Sounds("roar_3") + Sounds("roar_4"); }
    // The cook's row and then the 20 `nearer` rows down to the block's near edge: the cook in
    // the middle lane at z 61 of the track.
    static std::string CookAt(char cell, const std::string& nearer = EmptyRows(20)) {
        return std::string(".") + cell + ".\n" + nearer;
    }
};

struct Leap {
    char cell;
    const char* trigger;
    DVec3 move;      // from where he waits to where he lands
    double seconds;  // how long the leap takes
};

class CookLeaps : public Cooks, public ::testing::WithParamInterface<Leap> {};

TEST_P(CookLeaps, ShowsRoarsAndLeapsToHisTargetAtHisSpeedThenStays) {
    const Leap leap = GetParam();
    LoadBlock(CookAt(leap.cell), "cook_trigger: 14\n");
    const DVec3 start = activator().transform().position();
    EXPECT_FALSE(cook().activeSelf());
    ASSERT_TRUE(RunUntil([&] { return activator().move; }, 3));
    const double fired = Time::time();
    EXPECT_TRUE(cook().activeSelf());
    EXPECT_EQ(anim().TriggerCount(leap.trigger), 1);
    EXPECT_EQ(Roars(), 1);
    EXPECT_NEAR(runner().transform().position().z, start.z - 14, 0.8);

    // Half-way through the leap he is half-way there, on the straight line.
    RunUntil([&] { return Time::time() >= fired + leap.seconds / 2; }, 2);
    const double half = (Time::time() - fired) / leap.seconds;
    const DVec3 mid = activator().transform().position() - start;
    EXPECT_NEAR(glm::length(mid), glm::length(leap.move) * half, 0.1);
    RunUntil([&] { return Time::time() >= fired + leap.seconds + 0.2; }, 2);
    const DVec3 end = activator().transform().position() - start;
    EXPECT_NEAR(end.x, leap.move.x, 1e-9);
    EXPECT_NEAR(end.z, leap.move.z, 1e-9);
    EXPECT_NEAR(end.y, 0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Directions, CookLeaps,
                         ::testing::Values(Leap{'<', "jumpLeft", {-2, 0, 0}, 0.5},
                                           Leap{'>', "jumpRight", {2, 0, 0}, 0.5},
                                           Leap{'^', "jumpUp", {0, 0, -1.4}, 0.7}),
                         [](const ::testing::TestParamInfo<Leap>& info) { return std::string(info.param.trigger); });

TEST_F(Cooks, StaysDormantWhenTheChickenCrossesHisVolumeInFlight) {
    // The pack just before the volume: the climbing chicken passes through it low, but flying.
    const std::string nearer = EmptyRows(19) + ".R.\n";
    LoadBlock(CookAt('^', nearer), "cook_trigger: 38\n");
    ASSERT_TRUE(RunUntil([&] { return runner().isFlight; }, 3));
    ASSERT_TRUE(RunUntil([&] { return runner().transform().position().z > 30; }, 2));
    EXPECT_FALSE(activator().move);
    EXPECT_FALSE(cook().activeSelf());
    EXPECT_EQ(Roars(), 0);
}

TEST_F(Cooks, StaysDormantWhileTheBigCookIsOnTheScene) {
    LoadBlock(CookAt('<'), "cook_trigger: 14\n");
    runner().bigCookOnScene = true;  // as the runner has it while its big cook shows
    ASSERT_TRUE(RunUntil([&] { return runner().transform().position().z > 30; }, 3));
    EXPECT_FALSE(activator().move);
    EXPECT_FALSE(cook().activeSelf());
    EXPECT_EQ(Roars(), 0);
}

TEST_F(Cooks, CelebratesOnceBetweenOneTwoAndOneSevenSecondsAfterTheLoss) {
    // A wall in the chicken's lane just past the volume (z 48 to 52).
    const std::string nearer = EmptyRows(4) + ".W.\n.W.\n" + EmptyRows(14);
    LoadBlock(CookAt('<', nearer), "cook_trigger: 14\n");
    ASSERT_TRUE(RunUntil([&] { return runner().isSmash; }, 5));
    ASSERT_TRUE(cook().activeSelf());
    const double lost = Time::time();
    ASSERT_TRUE(RunUntil([&] { return anim().TriggerCount("win_1") + anim().TriggerCount("win_2") > 0; }, 3));
    EXPECT_GE(Time::time() - lost, 1.2);
    EXPECT_LE(Time::time() - lost, 1.7 + dt);
    RunFor(3);
    EXPECT_EQ(anim().TriggerCount("win_1") + anim().TriggerCount("win_2"), 1);
}

TEST_F(Cooks, CelebratesOneAndTwoTenthsSecondsAfterTheCheckThatSeesTheLoss) {
    // He looks for a loss every half second from when he shows: a loss 0.45 s after that is
    // seen at 0.5 s, and he celebrates 1.2 s later.
    LoadBlock(CookAt('<'), "cook_trigger: 14\n");
    ASSERT_TRUE(RunUntil([&] { return cook().activeSelf(); }, 3));
    const double shown = Time::time();
    ASSERT_TRUE(RunUntil([&] { return Time::time() >= shown + 0.45; }, 1));
    runner().isSmash = true;
    ASSERT_TRUE(RunUntil([&] { return anim().TriggerCount("win_1") + anim().TriggerCount("win_2") > 0; }, 3));
    EXPECT_NEAR(Time::time() - shown, 0.5 + 1.2, 1.5 * dt);
}

}  // namespace
}  // namespace rr
