// The first run's road teaches what the control tutorial shows: after the left-and-right hint a
// wall to steer around, after the up-and-down hint a barrier to jump and a bar to slide under,
// each leaving at least 1.5 s from the end of its hint to the last swipe that still works. The
// barrier and the bar stand in the outer lanes only: one that missed the swipe being taught can
// still steer back into the open middle.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine_scene.h"
#include "platform/engine_time.h"
#include "runner/player_movement.h"
#include "tests/run/run_fixture.h"

namespace rr {
namespace {

class FirstRun : public RunFixture {
protected:
    void LoadFirstRun() {
        engine.reset();
        engine = std::make_unique<Engine>(store, 1);
        Load("FirstLaunchGame_Scene");
    }
    // Game time when `hint` is last seen; the tutorial is gone well before 6 s.
    double HintEnd(const std::string& hint) {
        LoadFirstRun();
        double end = 0;
        while (gameTime() < 6) {
            const GameObject* shown = engine->scene()->Find(hint, true);
            if (shown && shown->activeInHierarchy()) end = gameTime();
            RunFrames(1);
        }
        return end;
    }
    // Whether a chicken playing `script` gets past `z` without losing the run.
    bool Passes(const std::string& script, double z) {
        LoadFirstRun();
        Script(script);
        RunUntil([&] { return runner().isSmash || runner().transform().position().z > z; }, 20);
        return !runner().isSmash;
    }
    // The latest swipe time, to a frame, at which `before` then "T swipe `swipe`" gets past `z`,
    // looking back from `late` (a jump or slide too early ends before the obstacle, so the times
    // that work are a window).
    double LastMoment(const std::string& before, const std::string& swipe, double z, double late) {
        auto works = [&](double t) { return Passes(before + std::to_string(t) + " swipe " + swipe + "\n", z); };
        double t = late;
        while (t > 0 && !works(t)) t -= dt;
        EXPECT_LT(t, late) << swipe;
        return t;
    }
};

TEST_F(FirstRun, EachLessonComesAtLeastOneAndAHalfSecondsAfterItsHint) {
    const double leftRight = HintEnd("LeftRight"), upDown = HintEnd("UpDown");
    EXPECT_NEAR(leftRight, 2.2, 0.05);
    EXPECT_NEAR(upDown, 4.4, 0.05);
    // Without a swipe the wall in the middle lane ends the run before the hint for jumps.
    EXPECT_FALSE(Passes("", 72));

    const double steer = LastMoment("", "left", 72, 4.5);
    EXPECT_GE(steer - leftRight, 1.5);
    const double jump = LastMoment("1.5 swipe left\n", "up", 101, 6.6);
    EXPECT_GE(jump - upDown, 1.5);
    const double slide = LastMoment("1.5 swipe left\n" + std::to_string(jump - 0.1) + " swipe up\n", "down", 119, 7.8);
    EXPECT_GE(slide - upDown, 1.5);
    EXPECT_GT(slide, jump);
    const double back = LastMoment("1.5 swipe left\n", "right", 119, 6.6);
    EXPECT_GE(back - upDown, 1.5);
    RecordProperty("last_moments", std::to_string(steer) + " " + std::to_string(jump) + " " + std::to_string(slide) +
                                       " " + std::to_string(back));
}

}  // namespace
}  // namespace rr
