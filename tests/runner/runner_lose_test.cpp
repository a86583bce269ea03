// Losing a run on the test track: the crash sound, frozen controls, the time scale, the score
// clock's last point, and the lose sequence up to the lose panel or the advert.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/handheld_motor.h"
#include "platform/engine_time.h"
#include "run/menu_manager.h"
#include "tests/runner/runner_fixture.h"
#include "vocabulary/pref_keys.h"

namespace rr {
namespace {

class RunnerLose : public RunnerFixture {
protected:
    bool CrashIntoTheLowBarrier() {
        return RunUntil([&] { return runner().isSmash; }, 5);
    }
};

TEST_F(RunnerLose, TheCrashSoundPlaysOncePerRunEvenWhenSeveralRaysHit) {
    LoadTrack();
    ASSERT_TRUE(RunToZ(34));
    SwipeAndAct("up");
    // Head first into the near end of the tall "Wall" barrier: all three forward rays see it.
    ASSERT_TRUE(RunUntil([&] { return runner().isSmash; }, 10));
    EXPECT_NEAR(Pos().z, kTrackWallZ, 0.5);
    EXPECT_TRUE(runner().isObstr);
    EXPECT_TRUE(runner().isObstr2);
    EXPECT_TRUE(runner().isObstr3);
    RunFor(3);  // the runner keeps sensing, and losing, until the lose panel switches it off
    EXPECT_EQ(Sounds("hit"), 1);
    EXPECT_EQ(Sounds("ouch"), 1);
}

TEST_F(RunnerLose, TheCrashBuzzesThePhoneOncePerRunWhileVibrationIsOn) {
    for (const int vibration : {1, 0}) {
        SCOPED_TRACE(vibration);
        store.SetInt(PrefKeys::kVibration, vibration);
        int buzzes = 0;
        Handheld::SetMotor([&] { ++buzzes; });
        LoadTrack();
        ASSERT_TRUE(CrashIntoTheLowBarrier());
        RunFor(3);  // losing repeats while the rays still see the barrier
        EXPECT_EQ(buzzes, vibration);
        Handheld::SetMotor({});
    }
}

TEST_F(RunnerLose, AfterALossNoSwipeActs) {
    LoadTrack();
    ASSERT_TRUE(CrashIntoTheLowBarrier());
    const DVec3 at = Pos();
    for (const char* swipe : {"left", "right", "up", "down"}) {
        SCOPED_TRACE(swipe);
        Swipe(swipe);
        RunFor(0.3);
        EXPECT_EQ(runner().line, 1);
        EXPECT_EQ(runner().targetLine, 1);
        EXPECT_FALSE(runner().isSliding);
        EXPECT_NEAR(Pos().x, at.x, 1e-9);
        EXPECT_NEAR(Pos().y, at.y, 1e-3);
        EXPECT_NEAR(Pos().z, at.z, 1e-9);
    }
    EXPECT_EQ(Sounds("lane_change") + Sounds("jump") + Sounds("slide"), 0);
}

TEST_F(RunnerLose, TheTimeScaleGoesBackToOneAndStaysThere) {
    LoadTrack();
    manager().timeSpeed = 5;
    RunFrames(1);
    ASSERT_FLOAT_EQ(Time::timeScale(), 5);
    ASSERT_TRUE(CrashIntoTheLowBarrier());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    // Past the pace routine's next step (15 s of game time from the start).
    RunFor(15);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(RunnerLose, TheScoreClockAddsOneLastPointAndStops) {
    LoadTrack();
    // Hold the score at 99 until the loss, whichever frame the clock ticks in.
    ASSERT_TRUE(RunUntil(
        [&] {
            if (!runner().isSmash) runner().numberOfPlayScore = 99;
            return runner().isSmash;
        },
        5));
    RunFor(0.2);
    EXPECT_EQ(runner().numberOfPlayScore, 100);
    RunFor(2);
    EXPECT_EQ(runner().numberOfPlayScore, 100);
}

TEST_F(RunnerLose, TheLoseSequenceEndsInTheLosePanelOrTheAdvert) {
    struct Case {
        const char* name;
        int gamesShowAds;  // the advert interval; the game scene's start counts one game
        bool advert;
    };
    for (const Case& c : {Case{"NoAdvertDue", 100, false}, Case{"AdvertDue", 1, true}}) {
        SCOPED_TRACE(c.name);
        store.SetInt(PrefKeys::kGamesShowAds, c.gamesShowAds);
        store.SetInt(PrefKeys::kNumberForAds, 0);
        const int ouches = Sounds("ouch");
        LoadTrack();
        ASSERT_TRUE(CrashIntoTheLowBarrier());
        const double lost = clock();
        GameObject& panel = Find("LosePanel");
        ASSERT_TRUE(RunUntil([&] { return Sounds("ouch") > ouches; }, 2));
        EXPECT_NEAR(clock() - lost, 1, 1.5 * dt);
        // The run manager's routine starts at 3 s and switches the runner off 0.2 s later.
        ASSERT_TRUE(RunUntil([&] { return !runner().enabled() || engine->ads.overlayShown(); }, 4));
        EXPECT_NEAR(clock() - lost, c.advert ? 3 : 3.2, 1.5 * dt);
        EXPECT_EQ(engine->ads.overlayShown(), c.advert);
        RunUntil([&] { return panel.activeSelf(); }, 1);
        EXPECT_EQ(panel.activeSelf(), !c.advert);
        if (!c.advert) {
            EXPECT_NEAR(clock() - lost, 3.6, 1.5 * dt);
        }
    }
}

}  // namespace
}  // namespace rr
