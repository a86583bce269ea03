// Scripted runs on the test track, each also with the whole track moved a million units down
// the road: crashing into and dodging each obstacle, frontal crashes at a high pace and with long
// frames, what a slide spares, staggering side hits, and the kick back from a "Wall" barrier.
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "content/templates/obstacles.h"
#include "platform/engine_time.h"
#include "run/menu_manager.h"
#include "tests/runner/runner_fixture.h"
#include "vocabulary/layers.h"

namespace rr {
namespace {

const double kOrigins[] = {0, 1e6};

std::string OriginName(double z) { return z == 0 ? "AtZero" : "FarDownTheRoad"; }

struct Action {
    double z;  // down the track
    const char* swipe;
};

struct ObstacleCase {
    const char* name;
    std::vector<Action> actions;
    double crashFace;  // the obstacle's near face when the run must end there, else 0
    double passZ;      // where the chicken must get to unharmed when it dodges
};

const ObstacleCase kObstacleCases[] = {
    {"LowBarrierHeadOn", {}, kTrackLowZ, 0},
    {"JumpOverLowBarrier", {{34, "up"}}, 0, kTrackLowZ + 5},
    {"ChangeLaneAroundLowBarrier", {{30, "right"}}, 0, kTrackLowZ + 5},
    {"SlideIntoLowBarrier", {{36, "down"}}, kTrackLowZ, 0},
    {"HangingBarStanding", {{10, "left"}}, kTrackBarZ, 0},
    {"SlideUnderHangingBar", {{10, "left"}, {76, "down"}}, 0, kTrackBarZ + 5},
};

class RunnerObstacles : public RunnerFixture, public ::testing::WithParamInterface<std::tuple<double, ObstacleCase>> {};

TEST_P(RunnerObstacles, CrashOrDodge) {
    const auto& [originZ, c] = GetParam();
    LoadTrack(originZ);
    for (const Action& a : c.actions) {
        ASSERT_TRUE(RunToZ(a.z)) << "lost before " << a.z;
        SwipeAndAct(a.swipe);
    }
    if (c.crashFace > 0) {
        ASSERT_TRUE(RunUntil([&] { return runner().isSmash; }, 10));
        EXPECT_LT(Pos().z, c.crashFace);
        EXPECT_GT(Pos().z, c.crashFace - 0.5);
        RunFor(1);
        EXPECT_LT(Pos().z, c.crashFace) << "ran through the obstacle";
        EXPECT_EQ(Sounds("hit"), 1);
    } else {
        EXPECT_TRUE(RunToZ(c.passZ));
        EXPECT_EQ(Sounds("hit"), 0);
        EXPECT_TRUE(runner().canHitAgan) << "no side hit on the way";
    }
}

INSTANTIATE_TEST_SUITE_P(RunnerTrack, RunnerObstacles,
                         ::testing::Combine(::testing::ValuesIn(kOrigins), ::testing::ValuesIn(kObstacleCases)),
                         [](const auto& p) {
                             return std::string(std::get<1>(p.param).name) + OriginName(std::get<0>(p.param));
                         });

class RunnerTrackRun : public RunnerFixture, public ::testing::WithParamInterface<double> {
protected:
    // Over the low barrier in the middle lane, then into the left lane beside the "Wall"
    // barrier, ready to steer right into it.
    void RunBesideTheWall() {
        const int hits = Sounds("hit");
        LoadTrack(GetParam());
        ASSERT_TRUE(RunToZ(34));
        SwipeAndAct("up");
        ASSERT_TRUE(RunToZ(kTrackBarZ + 10));
        SwipeAndAct("left");
        ASSERT_TRUE(Settle());
        ASSERT_TRUE(RunToZ(kTrackWallZ + 5));
        ASSERT_EQ(Sounds("hit"), hits);
    }
    // Steers right into the barrier; returns when the side ray first sees it.
    void SteerIntoTheWall() {
        Swipe("right");
        ASSERT_TRUE(RunUntil([&] { return runner().isWallRight; }, 1));
    }
};

TEST_P(RunnerTrackRun, FrontalCrashAtAHighPaceNeverPassesThrough) {
    struct Case {
        float frameSeconds;
        float pace;
    };
    for (const Case& c : {Case{1.0f / 60, 5}, Case{1.0f / 3, 5}}) {
        SCOPED_TRACE("frame " + std::to_string(c.frameSeconds));
        dt = c.frameSeconds;
        LoadTrack(GetParam());
        manager().timeSpeed = c.pace;
        RunFrames(1);
        ASSERT_FLOAT_EQ(Time::timeScale(), c.pace);
        ASSERT_TRUE(RunUntil([&] { return runner().isSmash; }, 5));
        EXPECT_LT(Pos().z, kTrackLowZ);
        EXPECT_GT(Pos().z, kTrackLowZ - 0.5);
        RunFor(1);
        EXPECT_LT(Pos().z, kTrackLowZ);
    }
}

TEST_P(RunnerTrackRun, ASlideSparesTheChickenFromWhatOnlyTheUpperRaysSee) {
    // A bar from 0.5 to 0.9 units up: the sliding chicken stops against it, and only the
    // middle ray sees it. The run ends only when the slide does.
    LoadTrack(GetParam());
    GameObject& bar = Find("Track").CreateChild("MiddleBar");
    bar.SetLayer(layers::kObstacle);
    bar.transform().SetLocalPosition({0, 0.7, 20.15});
    auto& box = bar.AddComponent<BoxCollider>();
    box.size = {1.6f, 0.4f, 0.3f};
    box.Refresh();
    ASSERT_TRUE(RunToZ(14));
    SwipeAndAct("down");
    ASSERT_TRUE(RunUntil([&] { return runner().isObstr2; }, 1));
    EXPECT_FALSE(runner().isObstr);
    EXPECT_FALSE(runner().isSmash);
    ASSERT_TRUE(RunUntil([&] { return !runner().isSliding; }, 1));
    RunFrames(1);
    EXPECT_TRUE(runner().isSmash);

    // Under the hanging bar the high ray sees its face only in the frame whose end puts the face
    // within the ray's 0.02 units; starting a little further on each time finds that frame.
    bool seen = false;
    for (double shift = 0; shift < 0.28; shift += 0.02) {
        SCOPED_TRACE(shift);
        LoadTrack(GetParam());
        runner().transform().SetPosition(runner().transform().position() + DVec3(0, 0, shift));
        ASSERT_TRUE(RunToZ(10));
        SwipeAndAct("left");
        ASSERT_TRUE(RunToZ(76));
        SwipeAndAct("down");
        EXPECT_TRUE(RunUntil(
                        [&] {
                            seen = seen || (runner().isObstr3 && runner().isSliding);
                            return Pos().z > kTrackBarZ + 5 || runner().isSmash;
                        },
                        2) &&
                    !runner().isSmash);
    }
    EXPECT_TRUE(seen);
}

TEST_P(RunnerTrackRun, ASideHitStaggersWithoutLosing) {
    ASSERT_NO_FATAL_FAILURE(RunBesideTheWall());
    ASSERT_NO_FATAL_FAILURE(SteerIntoTheWall());
    RunFrames(1);
    EXPECT_TRUE(runner().isHit);
    EXPECT_TRUE(Find("Stars").activeSelf());
    EXPECT_EQ(Sounds("hit"), 1);
    const double start = clock() - dt;
    ASSERT_TRUE(RunUntil([&] { return !runner().isHit; }, 1));
    EXPECT_NEAR(clock() - start, 0.333, 1.5 * dt);
    EXPECT_TRUE(Find("Stars").activeSelf());
    EXPECT_FALSE(runner().canHitAgan);
    ASSERT_TRUE(RunUntil([&] { return runner().canHitAgan; }, 1));
    EXPECT_NEAR(clock() - start, 0.933, 1.5 * dt);
    EXPECT_FALSE(Find("Stars").activeSelf());
    EXPECT_EQ(Sounds("hit"), 1);
    EXPECT_FALSE(runner().isSmash);
}

TEST_P(RunnerTrackRun, ASecondSideHitLosesOnlyWhileTheFirstStillCounts) {
    struct Case {
        double after;  // seconds from the first hit to the second steer
        bool loses;
    };
    for (const Case& c : {Case{0.5, true}, Case{1.0, false}}) {
        SCOPED_TRACE(c.after);
        const int hitsBefore = Sounds("hit");
        ASSERT_NO_FATAL_FAILURE(RunBesideTheWall());
        ASSERT_NO_FATAL_FAILURE(SteerIntoTheWall());
        const double first = clock();
        RunFor(c.after);
        ASSERT_FALSE(runner().isSmash);
        ASSERT_NO_FATAL_FAILURE(SteerIntoTheWall());
        RunFrames(2);
        EXPECT_EQ(runner().isSmash, c.loses);
        // The second hit either crashes or staggers: one more hit sound each way.
        EXPECT_EQ(Sounds("hit") - hitsBefore, 2);
        if (c.loses) {
            EXPECT_LT(clock() - first, 0.933);
        } else {
            EXPECT_TRUE(runner().isHit);
            EXPECT_GT(clock() - first, 0.933);
        }
    }
}

TEST_P(RunnerTrackRun, SteeringIntoAWallKicksBack) {
    ASSERT_NO_FATAL_FAILURE(RunBesideTheWall());
    ContactProbe& probe = AddContactProbe();
    Swipe("right");
    ASSERT_TRUE(RunUntil([&] { return probe.wallContacts > 0; }, 1));
    const double touched = clock();
    EXPECT_FALSE(runner().canMove);
    ASSERT_TRUE(RunUntil([&] { return runner().canMove; }, 1));
    EXPECT_NEAR(clock() - touched, 0.15, 1.5 * dt);
    EXPECT_NEAR(runner().transform().position().x, probe.firstWallContact.x - 1.5, 0.2);
    EXPECT_EQ(runner().line, 0);
    EXPECT_EQ(runner().targetLine, 0);
    EXPECT_EQ(runner().direction.x, 0);
    EXPECT_EQ(probe.wallContacts, 1);
    // Not snapped back: the kick leaves the chicken off the lane centre.
    const double x = Pos().x;
    EXPECT_GT(x, -2.6);
    EXPECT_LT(x, -2.0);
    RunFor(0.5);
    EXPECT_EQ(Pos().x, x);
}

TEST_P(RunnerTrackRun, NoJumpGetsOnTopOfAWall) {
    // Jumps at the "Wall" barrier's near end from a few distances at the slowest, an ordinary and
    // the fastest frame rate: each one crashes into its face. Touching it head-on, where neither
    // side ray sees it, kicks nothing.
    for (float fps : {30.0f, 60.0f, 300.0f}) {
        for (double before : {7.0, 5.0, 3.0, 1.0}) {
            SCOPED_TRACE(std::to_string(fps) + " fps, " + std::to_string(before) + " before the wall");
            dt = 1 / fps;
            LoadTrack(GetParam());
            ASSERT_TRUE(RunToZ(34));
            SwipeAndAct("up");
            ASSERT_TRUE(RunToZ(kTrackWallZ - before));
            ContactProbe& probe = AddContactProbe();
            SwipeAndAct("up");
            double highest = 0;
            ASSERT_TRUE(RunUntil(
                [&] {
                    highest = std::max(highest, Pos().y);
                    return runner().isSmash || Pos().z > kTrackWallZ + 1;
                },
                2));
            EXPECT_TRUE(runner().isSmash);
            EXPECT_LT(Pos().z, kTrackWallZ);
            EXPECT_LT(highest, obstacles::kWallHeight);
            EXPECT_GT(probe.wallContacts, 0);
            EXPECT_EQ(runner().direction.x, 0);
            EXPECT_EQ(Pos().x, 0);
        }
    }
}

TEST_P(RunnerTrackRun, AHopFromTheSideLandsBesideAWallNeverOnIt) {
    ASSERT_NO_FATAL_FAILURE(RunBesideTheWall());
    SwipeAndAct("up");
    RunFrames(10);  // well up in the air
    ASSERT_NO_FATAL_FAILURE(SteerIntoTheWall());
    ASSERT_TRUE(RunUntil([&] { return Grounded() && runner().canMove; }, 2));
    EXPECT_NEAR(Pos().y, 0, 0.05);
    EXPECT_LT(Pos().x, -1.0);
    EXPECT_FALSE(runner().isSmash);
}

TEST_P(RunnerTrackRun, ASlideAtTheHangingBarPassesOrCrashesNeverStandsStill) {
    // Slides that end before the bar, at its face (the body within its skin of the face, where
    // the high ray starts inside the bar and sees nothing) and under or past it.
    for (int ms = 4000; ms <= 4450; ms += 10) {
        SCOPED_TRACE("slide at " + std::to_string(ms) + " ms");
        LoadTrack(GetParam());
        Script("0.5 swipe left\n" + std::to_string(ms / 1000.0) + " swipe down");
        EXPECT_TRUE(RunUntil([&] { return Pos().z > kTrackBarZ + 5 || runner().isSmash; }, 8))
            << "standing at z " << Pos().z << " with the run going on";
        if (runner().isSmash) {
            EXPECT_LT(Pos().z, kTrackBarZ + obstacles::kBarDepth);
        }
    }
}

TEST_P(RunnerTrackRun, AKickStaysOnTheRoadAtAnyFrameTime) {
    struct Case {
        const char* name;
        std::vector<Action> toTheSide;  // at 60 fps, into an outer lane beside the wall
        const char* toWall;             // the swipe back into the wall, at the frame time tried
    };
    const Case cases[] = {{"FromTheLeft", {{34, "up"}, {kTrackBarZ + 10, "left"}}, "right"},
                          {"FromTheRight", {{10, "right"}}, "left"}};
    for (const Case& c : cases) {
        for (float frame : {1.0f / 60, 0.1f, 1.0f / 3, 1.0f}) {
            SCOPED_TRACE(std::string(c.name) + ", frame " + std::to_string(frame));
            dt = 1.0f / 60;
            LoadTrack(GetParam());
            for (const Action& a : c.toTheSide) {
                ASSERT_TRUE(RunToZ(a.z));
                SwipeAndAct(a.swipe);
            }
            ASSERT_TRUE(Settle());
            ASSERT_TRUE(RunToZ(kTrackWallZ + 5));
            dt = frame;
            Swipe(c.toWall);
            ASSERT_TRUE(RunUntil([&] { return runner().isWallLeft || runner().isWallRight; }, 10 * dt));
            double widest = 0;
            ASSERT_TRUE(RunUntil(
                [&] {
                    widest = std::max(widest, std::abs(Pos().x));
                    return Pos().z > kTrackWallZ + kTrackWallLength || runner().isSmash;
                },
                10));
            EXPECT_FALSE(runner().isSmash);
            EXPECT_LE(widest, 3.0) << "past the outer lane";
            EXPECT_GE(widest, 2.0) << "not kicked back at all";
            EXPECT_TRUE(Grounded());
            EXPECT_NEAR(Pos().y, 0, 0.05);
        }
    }
}

TEST_P(RunnerTrackRun, AChickenThatFallsBelowTheRoadLosesTheRun) {
    LoadTrack(GetParam());
    RunFrames(2);
    Find("Road").SetActive(false);  // a content fault: nothing under the chicken
    ASSERT_TRUE(RunUntil([&] { return runner().isSmash; }, 2));
    EXPECT_LT(Pos().y, -2);
    EXPECT_GT(Pos().y, -3);
    EXPECT_FALSE(runner().globalCanMove);
}

INSTANTIATE_TEST_SUITE_P(RunnerTrack, RunnerTrackRun, ::testing::ValuesIn(kOrigins),
                         [](const auto& p) { return OriginName(p.param); });

}  // namespace
}  // namespace rr
