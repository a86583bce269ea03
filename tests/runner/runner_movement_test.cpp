// The runner's movement on the test track: lane changes and their limits, the side boxes,
// jumps, fast falls and slides, forward speed changes, and swipes once movement is switched off.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/runner/runner_fixture.h"

namespace rr {
namespace {

// Drives the runner with scripted swipes on the test track and checks its position, flags, sounds
// and animation triggers over the frames that follow. The fixture loads the track and runs two
// frames before a test; tests whose cases must not affect each other call SetUp again per case,
// while tests that step from lane to lane carry on in the same run. Sound counts keep growing
// across such reloads, so those tests compare against a count taken beforehand. Lanes 0, 1 and 2
// have their centres at x -2, 0 and 2, and a run starts in lane 1.
class RunnerMovement : public RunnerFixture {
protected:
    void SetUp() override {
        LoadTrack();
        RunFrames(2);
    }
    // A drag of 30 pixels over two frames and a release in the third: the shortest swipe, so
    // two of them fit into one fast fall.
    void QuickSwipeDownAndAct() {
        // The move and the release are timed at 1.5 and 2.5 frames, halfway between frame
        // boundaries, so rounding cannot push either into a neighbouring frame. At 60 fps that is
        // 0.025 s and about 0.042 s.
        const double f = dt;
        Script("0 press 540 960\n" + std::to_string(1.5 * f) + " move 540 930\n" + std::to_string(2.5 * f) +
               " release 540 930");
        RunFrames(3);
    }
};

// A case uses either `before` or `start`: the first puts the runner at rest in an outer lane, the
// second leaves a change running when the blocked swipe arrives.
struct BlockedLaneCase {
    const char* name;
    std::vector<std::string> before;  // swipes that settle first
    std::string start;                // a swipe whose change is still running at the blocked one
    std::string blocked;
    int line;
    double x;
};

TEST_F(RunnerMovement, SidewaysSwipesWithoutALaneToGoToDoNothing) {
    const BlockedLaneCase cases[] = {
        {"LeftInLane0", {"left"}, "", "left", 0, -2},
        {"RightInLane2", {"right"}, "", "right", 2, 2},
        {"RightDuringAChangeToLane0", {}, "left", "right", 0, -2},
        {"LeftDuringAChangeToLane2", {}, "right", "left", 2, 2},
    };
    for (const BlockedLaneCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (const std::string& s : c.before) {
            SwipeAndAct(s);
            ASSERT_TRUE(Settle());
        }
        if (!c.start.empty()) SwipeAndAct(c.start);
        // Read after the start swipe, so it already holds the lane being changed to. For "left"
        // then "right" from lane 1 it is 0, and the blocked swipe must leave it at 0.
        const int target = runner().targetLine;
        const int sounds = Sounds("lane_change");
        SwipeAndAct(c.blocked);
        EXPECT_EQ(runner().targetLine, target);
        if (!c.start.empty()) {
            EXPECT_FALSE(runner().canMove) << "the blocked swipe came after the change";
        }
        ASSERT_TRUE(Settle());
        // Ten more frames after settling would expose a blocked swipe that had been kept and acted
        // on late.
        RunFrames(10);
        EXPECT_EQ(Sounds("lane_change"), sounds);
        EXPECT_EQ(runner().line, c.line);
        EXPECT_EQ(runner().targetLine, c.line);
        EXPECT_EQ(Pos().x, c.x);
        EXPECT_EQ(runner().direction.x, 0);
    }
}

TEST_F(RunnerMovement, ALaneChangeSnapsToTheLaneCentre) {
    struct Change {
        std::string swipe;
        double centre;
    };
    // The changes chain without a reload, 0 to -2 to 0 to 2 to 0, so each one covers exactly 2
    // units.
    for (const Change& c : {Change{"left", -2}, Change{"right", 0}, Change{"right", 2}, Change{"left", 0}}) {
        SCOPED_TRACE(c.swipe + " to " + std::to_string(c.centre));
        SwipeAndAct(c.swipe);
        EXPECT_FALSE(runner().canMove);
        int frames = 0;
        // `line` keeps the old lane until the snap, so its difference from `targetLine` marks a
        // change in progress. The limit of 30 frames ends the loop if the snap never comes.
        while (runner().line != runner().targetLine && frames < 30) {
            // Never past the target centre before the snap.
            EXPECT_LE(std::abs(Pos().x - c.centre), 2.0 + 1e-9);
            RunFrames(1);
            ++frames;
        }
        EXPECT_EQ(Pos().x, c.centre);
        EXPECT_TRUE(runner().canMove);
        EXPECT_EQ(runner().direction.x, 0);
        // About 0.125 s at 16 units per second, plus the last frame's overshoot.
        EXPECT_NEAR(frames, 8, 1);
        RunFrames(20);
        EXPECT_EQ(Pos().x, c.centre);
    }
}

TEST_F(RunnerMovement, SideBoxesMoveOnlyOnChangesIntoAnOuterLane) {
    GameObject& left = Find("LeftBox");
    GameObject& right = Find("RightBox");
    struct Step {
        std::string swipe;
        double leftX, rightX;
    };
    // Order matters here: the second and fourth steps return to the middle lane and expect the box
    // positions left by the step before. Only the first and third, into lanes 0 and 2, shift the
    // boxes, by 2 units between them.
    for (const Step& s : {Step{"left", -2.68, 0.68}, Step{"right", -2.68, 0.68}, Step{"right", -0.68, 2.68},
                          Step{"left", -0.68, 2.68}}) {
        SCOPED_TRACE(s.swipe);
        SwipeAndAct(s.swipe);
        ASSERT_TRUE(Settle());
        RunFrames(2);
        EXPECT_NEAR(left.transform().position().x, s.leftX, 1e-6);
        EXPECT_NEAR(right.transform().position().x, s.rightX, 1e-6);
        // Their height and distance follow the chicken.
        EXPECT_NEAR(left.transform().position().z, runner().transform().position().z, 1e-9);
        EXPECT_NEAR(right.transform().position().y, runner().transform().position().y, 1e-9);
    }
}

TEST_F(RunnerMovement, SwipeUpJumpsOnlyWhenGroundedAndNotChangingLane) {
    struct JumpCase {
        const char* name;
        std::string first, second;  // the second swipe comes while the first one's move runs
        int jumps;
        double minPeak, maxPeak;
    };
    // The peak limits tell one jump from none: a single jump at 60 fps tops out just under 1.6,
    // while a refused one leaves the runner within 0.05 of the road.
    const JumpCase cases[] = {
        {"UpWhileAirborne", "up", "up", 1, 1.3, 1.6},
        {"UpDuringALaneChange", "left", "up", 0, 0, 0.05},
        {"UpDuringASlide", "down", "up", 1, 1.3, 1.6},
    };
    for (const JumpCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int jumpsBefore = Sounds("jump");
        SwipeAndAct(c.first);
        const bool sliding = runner().isSliding;
        SwipeAndAct(c.second);
        if (sliding) {
            // The slide's low shape stays on for the jump.
            EXPECT_TRUE(runner().isSliding);
            EXPECT_FLOAT_EQ(runner().cc->height, 0.75f);
        }
        double peak = 0;
        // Ninety frames are 1.5 s at 60 fps, enough for the jump to land and the 0.7 s slide to
        // end, so the full height of 1.5 must be back afterwards.
        for (int i = 0; i < 90; ++i) {
            RunFrames(1);
            peak = std::max(peak, Pos().y);
        }
        EXPECT_EQ(Sounds("jump") - jumpsBefore, c.jumps);
        EXPECT_GE(peak, c.minPeak);
        EXPECT_LE(peak, c.maxPeak);
        EXPECT_TRUE(Grounded());
        EXPECT_FLOAT_EQ(runner().cc->height, 1.5f);
    }
}

TEST_F(RunnerMovement, SwipeDownInTheAirFallsFastUntilGrounded) {
    SwipeAndAct("up");
    // Waiting for the top of the jump times the whole fall and leaves room for two three-frame
    // swipes before landing.
    ASSERT_TRUE(RunUntil([&] { return runner().verticalVelocity <= 0; }, 1));
    const double fallStart = clock();
    QuickSwipeDownAndAct();
    ASSERT_FALSE(Grounded());
    EXPECT_EQ(runner().gravity, -250);
    QuickSwipeDownAndAct();
    ASSERT_FALSE(Grounded()) << "the second swipe must come in the same fall";
    EXPECT_EQ(runner().gravity, -250);
    ASSERT_TRUE(RunUntil(
        [&] {
            // The landing frame is left out, since the fast gravity is only required while
            // airborne; the return to -30 is checked one frame later.
            if (!Grounded()) {
                EXPECT_EQ(runner().gravity, -250);
            }
            return Grounded();
        },
        1));
    // From 1.5 units a normal fall takes about 0.32 s.
    EXPECT_LT(clock() - fallStart, 0.2);
    RunFrames(1);
    EXPECT_EQ(runner().gravity, -30);
    EXPECT_EQ(Sounds("slide"), 0);
    EXPECT_FALSE(runner().isSliding);
}

TEST_F(RunnerMovement, SwipeDownInTheAirChangesOnlyTheNormalGravity) {
    // 0 is the gravity of a flight, -2 that of the glide down after it.
    for (const float gravity : {0.0f, -2.0f}) {
        SCOPED_TRACE(gravity);
        SetUp();
        SwipeAndAct("up");
        RunFrames(1);
        ASSERT_FALSE(Grounded());
        // Set by hand to stand in for those states; only a gravity of -30 may be swapped for -250
        // by a swipe down.
        runner().gravity = gravity;
        SwipeAndAct("down");
        EXPECT_EQ(runner().gravity, gravity);
    }
}

TEST_F(RunnerMovement, SwipeDownWhileSlidingDoesNotSlideAgain) {
    Find("Stars").SetActive(true);
    SwipeAndAct("down");
    EXPECT_TRUE(runner().isSliding);
    EXPECT_FALSE(Find("Stars").activeSelf()) << "a slide hides the dizzy stars";
    RunFor(0.2);
    SwipeAndAct("down");
    EXPECT_EQ(Sounds("slide"), 1);
    EXPECT_EQ(chickenAnimator().TriggerCount("TrSliding"), 1);
    // Past the end of the first slide, at least 0.8 s after it began. Had the second swipe
    // restarted the 0.7 s, the runner would still be sliding here.
    RunFor(0.6);
    EXPECT_FALSE(runner().isSliding);
    EXPECT_FLOAT_EQ(runner().cc->height, 1.5f);
}

TEST_F(RunnerMovement, ASlideLastsSevenTenthsOfASecondAtAnyFrameRate) {
    for (const int fps : {60, 300}) {
        SCOPED_TRACE(fps);
        dt = 1.0f / static_cast<float>(fps);
        LoadTrack();
        RunFrames(2);
        // Plain Swipe followed by RunUntil stops in the first sliding frame, so the start time is
        // exact to a frame.
        Swipe("down");
        ASSERT_TRUE(RunUntil([&] { return runner().isSliding; }, 1));
        const double start = engine->time.time;
        const auto since = [&] { return engine->time.time - start; };
        // The margins are counted in frames, so they tighten with the frame rate: at 60 fps the
        // slide must hold until 0.65 s and be over by about 0.73 s, at 300 fps 0.69 s and 0.707 s.
        while (since() < 0.7 - 3 * dt) {
            RunFrames(1);
            ASSERT_TRUE(runner().isSliding) << since();
        }
        while (since() < 0.7 + 2 * dt) RunFrames(1);
        EXPECT_FALSE(runner().isSliding) << since();
        EXPECT_FLOAT_EQ(runner().cc->height, 1.5f);
    }
}

TEST_F(RunnerMovement, AForwardSpeedChangeTakesEffectFromTheNextFrame) {
    RunFrames(10);
    runner().forwardSpeed = 8;
    double z = Pos().z;
    RunFrames(1);
    // The first frame still covers the old 16 units per second, about 0.267 units at 60 fps; the
    // next covers half that.
    EXPECT_NEAR(Pos().z - z, 16 * dt, 1e-4);
    z = Pos().z;
    RunFrames(1);
    EXPECT_NEAR(Pos().z - z, 8 * dt, 1e-4);
}

TEST_F(RunnerMovement, LaneChangesAlwaysSoundButHopOnlyWhenNotSliding) {
    for (const bool sliding : {false, true}) {
        SCOPED_TRACE(sliding ? "sliding" : "running");
        SetUp();
        if (sliding) SwipeAndAct("down");
        const int hops = chickenAnimator().TriggerCount("isTjumpLeft");
        const int sounds = Sounds("lane_change");
        SwipeAndAct("left");
        EXPECT_EQ(runner().isSliding, sliding);
        EXPECT_EQ(Sounds("lane_change") - sounds, 1);
        EXPECT_EQ(chickenAnimator().TriggerCount("isTjumpLeft") - hops, sliding ? 0 : 1);
        EXPECT_EQ(runner().isJumpLeft, !sliding);
    }
}

TEST_F(RunnerMovement, NoSwipeActsOnceMovementIsSwitchedOff) {
    struct Case {
        std::string swipe;
        bool airborne;
    };
    for (const Case& c :
         {Case{"left", false}, Case{"right", false}, Case{"up", false}, Case{"down", false}, Case{"down", true}}) {
        SCOPED_TRACE(c.swipe + (c.airborne ? " airborne" : ""));
        SetUp();
        if (c.airborne) {
            SwipeAndAct("up");
            RunFrames(2);
            ASSERT_FALSE(Grounded());
        }
        // Counted after the airborne case's own take-off, so that jump does not look like a swipe
        // that acted.
        const int sounds = Sounds("lane_change") + Sounds("jump") + Sounds("slide");
        runner().globalCanMove = false;
        SwipeAndAct(c.swipe);
        EXPECT_EQ(runner().gravity, -30);
        // Long enough for the airborne case to land under normal gravity and for a wrongly started
        // lane change, about 0.125 s, to show in the lane and x checks.
        RunFor(0.7);
        EXPECT_EQ(Sounds("lane_change") + Sounds("jump") + Sounds("slide"), sounds);
        EXPECT_EQ(runner().line, 1);
        EXPECT_EQ(runner().targetLine, 1);
        EXPECT_EQ(Pos().x, 0);
        EXPECT_FALSE(runner().isSliding);
        EXPECT_TRUE(Grounded());
    }
}

}  // namespace
}  // namespace rr
