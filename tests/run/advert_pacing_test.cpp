// The game scene's interstitial pace on the simulated advert network: which losses and buttons
// show an advert, what its closing leads to, the 80-second rule, and the wheel advert's button.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine_time.h"
#include "platform/engine_ui.h"
#include "run/admob_wheel_fortune.h"
#include "run/menu_manager.h"
#include "runner/player_movement.h"
#include "tests/run/run_fixture.h"
#include "vocabulary/pref_keys.h"

namespace rr {
namespace {

class RunAdvertPacing : public RunFixture {
protected:
    // Runs the current game scene to its loss; true when an advert covers the game instead of
    // the lose panel opening.
    bool LoseRun() {
        RunToLossDecision();
        EXPECT_TRUE(RunUntil([&] { return engine->ads.overlayShown() || Shown("LosePanel"); }, 2));
        return engine->ads.overlayShown();
    }
    // A click on a button, then the frame boundary where a requested scene change or a
    // closed notification takes effect.
    void Press(const std::string& button) {
        Click(button);
        RunFrames(1);
    }
    const std::string& SceneName() { return engine->scene()->name(); }
};

TEST_F(RunAdvertPacing, EverySecondRunShowsAnAdvertAtItsLoss) {
    BootAdverts(2);
    Load("TestTrack_Scene");
    std::vector<bool> advertAtLoss;
    for (int run = 1; run <= 4; ++run) {
        const bool advert = LoseRun();
        advertAtLoss.push_back(advert);
        if (advert) {
            EXPECT_FALSE(Shown("LosePanel")) << "run " << run;
            Press("AdCloseButton");
            ASSERT_TRUE(RunUntil([&] { return Shown("LosePanel"); }, 2)) << "run " << run;
        }
        Press("LoseReplayButton");
        ASSERT_EQ(SceneName(), "Game_Scene");
        ASSERT_FALSE(runner().isSmash) << "run " << run + 1 << " did not start afresh";
    }
    EXPECT_EQ(advertAtLoss, (std::vector<bool>{false, true, false, true}));
    EXPECT_EQ(engine->ads.shownCount(), 2);
}

TEST_F(RunAdvertPacing, ClosingTheLossAdvertOpensTheFullLosePanelAndReplaysWithoutAnother) {
    BootAdverts(1);
    store.SetInt(PrefKeys::kCoins, 0);
    Load("TestTrack_Scene");
    ASSERT_TRUE(LoseRun());
    EXPECT_EQ(AdvertCounter(), 0);
    runner().numberOfPlayScore = 30;
    runner().numberOfCoins = 4;
    Press("AdCloseButton");
    EXPECT_FALSE(engine->ads.overlayShown());
    const double closed = gameTime();
    ASSERT_TRUE(RunUntil([&] { return Shown("LosePanel"); }, 2));
    EXPECT_NEAR(gameTime() - closed, 0.6, 0.05);
    EXPECT_FALSE(runner().enabled());
    ASSERT_TRUE(
        RunUntil([&] { return TextOf("ScoreResultText").text == "30" && TextOf("CoinResultText").text == "+4"; }, 3));
    EXPECT_EQ(Sounds("score"), 1);

    Press("LoseReplayButton");
    EXPECT_EQ(SceneName(), "Game_Scene");
    EXPECT_EQ(engine->ads.shownCount(), 1);
    EXPECT_FALSE(engine->ads.overlayShown());
    EXPECT_EQ(store.GetInt(PrefKeys::kCoins), 4);
}

class RunAdvertEightySeconds : public RunAdvertPacing, public ::testing::WithParamInterface<double> {};

TEST_P(RunAdvertEightySeconds, CounterReachesTheIntervalAfterEightyGameSecondsEvenAfterALoss) {
    const double pausedSeconds = GetParam();
    BootAdverts(5);
    Load("TestTrack_Scene");
    if (pausedSeconds > 0) {
        ASSERT_TRUE(RunToGameTime(1));
        Click("PauseButton");
        RunFor(pausedSeconds);
        Click("ContinueButton");
        ASSERT_TRUE(RunUntil([&] { return runner().enabled(); }, 3));
    }
    EXPECT_FALSE(LoseRun());
    ASSERT_TRUE(RunToGameTime(79.8));
    EXPECT_EQ(AdvertCounter(), 1);
    EXPECT_GT(realTime(), 79.8 + pausedSeconds);  // the pause's real time did not count
    ASSERT_TRUE(RunToGameTime(80.3));
    EXPECT_EQ(AdvertCounter(), 5);

    // The loss already made its advert decision: the lose panel's replay leaves at once, and the
    // advert that became due waits for the next decision place.
    Press("LoseReplayButton");
    EXPECT_FALSE(engine->ads.overlayShown());
    EXPECT_EQ(SceneName(), "Game_Scene");
    EXPECT_FALSE(runner().isSmash);
    EXPECT_EQ(engine->ads.shownCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(RunWithoutOrWithAPause, RunAdvertEightySeconds, ::testing::Values(0.0, 30.0));

// A path through the decision places of one game scene.
struct PlainPath {
    const char* name;
    bool lose;           // lose the run first (the loss decides), else pause at 1 s
    const char* button;  // then press this
    const char* scene;   // and end up here
};

class RunAdvertNoFill : public RunAdvertPacing, public ::testing::WithParamInterface<PlainPath> {};

TEST_P(RunAdvertNoFill, AnAdvertThatNeverFillsLeavesEveryDecisionToItsPlainPath) {
    const PlainPath c = GetParam();
    engine->ads.Configure(1, 0);
    BootAdverts(0);  // due at every place, if only an advert were loaded
    Load("TestTrack_Scene");
    if (c.lose) {
        EXPECT_FALSE(LoseRun());
        EXPECT_TRUE(Shown("LosePanel"));
        RunFor(0.3);  // the panel tests the wheel advert a step after it shows
        EXPECT_FALSE(Find("FortuneButton").GetComponent<Button>()->interactable);
    } else {
        ASSERT_TRUE(RunToGameTime(1.5));
        Click("PauseButton");
    }
    Press(c.button);
    EXPECT_EQ(SceneName(), c.scene);
    EXPECT_EQ(engine->ads.shownCount(), 0);
    // Counted at the first game scene and, when it was replayed, again at the second; never reset.
    EXPECT_EQ(AdvertCounter(), SceneName() == "Game_Scene" ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(RunPlaces, RunAdvertNoFill,
                         ::testing::Values(PlainPath{"LossThenReplay", true, "LoseReplayButton", "Game_Scene"},
                                           PlainPath{"LossThenMenu", true, "LoseMenuButton", "MainMenu_Scene"},
                                           PlainPath{"PauseThenReplay", false, "PauseReplayButton", "Game_Scene"},
                                           PlainPath{"PauseThenMenu", false, "PauseMenuButton", "MainMenu_Scene"}),
                         [](const ::testing::TestParamInfo<PlainPath>& info) { return std::string(info.param.name); });

struct PauseAdvert {
    const char* button;
    const char* scene;
};

class RunAdvertFromPause : public RunAdvertPacing, public ::testing::WithParamInterface<PauseAdvert> {};

TEST_P(RunAdvertFromPause, DueAdvertShowsAndItsClosingSavesAndLeaves) {
    const PauseAdvert c = GetParam();
    BootAdverts(1);
    Load("Game_Scene");
    ASSERT_TRUE(RunToGameTime(1.5));  // the advert has loaded, the run goes on
    Click("PauseButton");
    runner().numberOfCoins = 6;
    Press(c.button);
    EXPECT_TRUE(engine->ads.overlayShown());
    EXPECT_EQ(engine->ads.shownCount(), 1);
    EXPECT_EQ(AdvertCounter(), 0);
    RunFor(2);  // nothing leaves while the advert is up
    EXPECT_EQ(SceneName(), "Game_Scene");
    EXPECT_FALSE(store.HasKey(PrefKeys::kCoins));

    Click("AdCloseButton");
    RunFrames(1);  // the closed notification: save, then the scene change is requested
    EXPECT_EQ(store.GetInt(PrefKeys::kCoins), 6);
    RunFrames(1);
    EXPECT_EQ(SceneName(), c.scene);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(engine->ads.shownCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(RunButtons, RunAdvertFromPause,
                         ::testing::Values(PauseAdvert{"PauseMenuButton", "MainMenu_Scene"},
                                           PauseAdvert{"PauseReplayButton", "Game_Scene"}));

struct IntervalZero {
    double latency;  // of the advert network
    bool advert;     // shown at the loss
};

class RunAdvertIntervalZero : public RunAdvertPacing, public ::testing::WithParamInterface<IntervalZero> {};

TEST_P(RunAdvertIntervalZero, AdvertIsDueAtEveryLossOnceLoaded) {
    const IntervalZero c = GetParam();
    engine->ads.Configure(c.latency, 1);
    BootAdverts(0);
    Load("TestTrack_Scene");
    for (int run = 1; run <= 2; ++run) {
        EXPECT_EQ(LoseRun(), c.advert) << "run " << run;
        EXPECT_EQ(AdvertCounter(), c.advert ? 0 : run) << "run " << run;
        if (c.advert) {
            Press("AdCloseButton");
            ASSERT_TRUE(RunUntil([&] { return Shown("LosePanel"); }, 2));
        }
        Press("LoseReplayButton");  // the shown advert is used up: a plain replay
        ASSERT_EQ(SceneName(), "Game_Scene");
    }
    EXPECT_EQ(engine->ads.shownCount(), c.advert ? 2 : 0);
}

// Loaded one second into the scene, or only after the loss decision (an idle chicken's run on the
// endless road ends within 30 s).
INSTANTIATE_TEST_SUITE_P(RunLatency, RunAdvertIntervalZero,
                         ::testing::Values(IntervalZero{1, true}, IntervalZero{40, false}));

struct FortuneCase {
    double latency;
    bool pressable;
};

class RunAdvertFortuneButton : public RunAdvertPacing, public ::testing::WithParamInterface<FortuneCase> {};

TEST_P(RunAdvertFortuneButton, PressableOnlyWhenTheWheelAdvertWasLoadedAsTheLosePanelOpened) {
    const FortuneCase c = GetParam();
    engine->ads.Configure(c.latency, 1);
    BootAdverts(2);
    Load("TestTrack_Scene");
    EXPECT_FALSE(LoseRun());
    auto& wheel = *Find("Adverts").GetComponent<AdMob_WheelFortune>();
    // The lose panel tests the wheel advert 0.8 s into its sequence, about 6.3 s into the scene;
    // the wheel asks for its advert 3 s into the scene.
    ASSERT_TRUE(RunUntil([&] { return Shown("LosePanel"); }, 2));
    RunFor(0.3);
    const bool loadedThen = wheel.IsInterstitialLoaded();
    EXPECT_EQ(loadedThen, c.pressable);
    EXPECT_EQ(Find("FortuneButton").GetComponent<Button>()->interactable, c.pressable);
    ASSERT_TRUE(RunToGameTime(3 + c.latency + 0.5));
    EXPECT_TRUE(wheel.IsInterstitialLoaded());
    EXPECT_EQ(Find("FortuneButton").GetComponent<Button>()->interactable, c.pressable);  // never revisited
}

// The wheel advert saves the run before it shows, and its closing leads to the wheel's scene.
TEST_F(RunAdvertPacing, TheWheelAdvertSavesTheRunAndItsClosingOpensTheWheelScene) {
    engine->ads.Configure(1, 1);
    BootAdverts(2);
    Load("TestTrack_Scene");
    EXPECT_FALSE(LoseRun());
    ASSERT_TRUE(RunUntil([&] { return Shown("LosePanel"); }, 2));
    RunFor(0.5);
    const int32_t score = runner().numberOfPlayScore;
    Press("FortuneButton");
    ASSERT_TRUE(engine->ads.overlayShown());
    EXPECT_EQ(store.GetInt("HighScore"), score);
    EXPECT_TRUE(store.HasKey("numberOfCoins"));
    Press("AdCloseButton");
    RunFrames(2);
    EXPECT_EQ(SceneName(), "Wheel_of_Fortune_Scene");
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// An advert that never fills leaves the wheel button dead: a press neither saves, shows nor leaves.
TEST_F(RunAdvertPacing, AWheelAdvertThatNeverFillsKeepsTheRunOutOfTheWheelScene) {
    engine->ads.Configure(1, 0);
    BootAdverts(2);
    Load("Game_Scene");
    EXPECT_FALSE(LoseRun());
    ASSERT_TRUE(RunUntil([&] { return Shown("LosePanel"); }, 2));
    RunFor(0.5);
    EXPECT_FALSE(Find("FortuneButton").GetComponent<Button>()->interactable);
    Find("Adverts").GetComponent<AdMob_WheelFortune>()->ShowInterstitialAd();  // however it is reached
    RunFrames(2);
    EXPECT_FALSE(engine->ads.overlayShown());
    EXPECT_FALSE(store.HasKey("numberOfCoins"));
    EXPECT_EQ(SceneName(), "Game_Scene");
}

INSTANTIATE_TEST_SUITE_P(RunWheelLatency, RunAdvertFortuneButton,
                         ::testing::Values(FortuneCase{1, true}, FortuneCase{2.5, true}, FortuneCase{5, false}));

}  // namespace
}  // namespace rr
