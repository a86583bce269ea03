// The main menu: high score, sound switch and mixers, start, wardrobe panel, the chest's prize,
// the rate panel's trigger, the dancing chicken and the intro's hand-over.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <set>

#include "frontend/mm_manager.h"
#include "frontend/mm_player.h"
#include "frontend/timeline_mm.h"
#include "platform/engine_audio.h"
#include "platform/engine_time.h"
#include "tests/frontend/frontend_fixture.h"
#include "vocabulary/pref_keys.h"

namespace rr {
namespace {

// Opens the main menu over chosen stored values and checks what it shows, what its buttons change
// and how its intro and chicken run in time. Most tests write the store first, since the menu
// takes its values over when it opens, then open it, press or call the manager directly, and
// compare the store, the mixers and the scene. Open runs a single frame, which is enough for texts
// and mixers. Tests that press a button which grows in, or that look for the rate panel, run two
// more seconds.
class MainMenu : public FrontendFixture {
protected:
    void Open() {
        Load("MainMenu_Scene");
        RunFrames(1);
    }
    std::string SoundPicture() { return Find("AudioIcon").GetComponent<Image>()->picture; }
    bool ControlsShown() { return Shown("GO") && Shown("Store") && Shown("Audio") && Shown("Prize"); }
    // Not the opposite of ControlsShown: with only some of the four shown, both are false.
    bool ControlsHidden() { return !Shown("GO") && !Shown("Store") && !Shown("Audio") && !Shown("Prize"); }
};

struct ScoreCase {
    std::optional<int> stored;
    const char* shown;
};
class MenuHighScore : public MainMenu, public ::testing::WithParamInterface<ScoreCase> {};
TEST_P(MenuHighScore, ShowsSixDigitsAtLeast) {
    // An empty optional leaves the key unwritten, which is a different case from a stored 0.
    if (GetParam().stored) store.SetInt(PrefKeys::kHighScore, *GetParam().stored);
    Open();
    EXPECT_EQ(Find("highScoreText").GetComponent<Text>()->text, GetParam().shown);
}
// Shorter scores are padded, so 42 becomes 000042; a seventh digit is kept, not cut off.
INSTANTIATE_TEST_SUITE_P(Scores, MenuHighScore,
                         ::testing::Values(ScoreCase{std::nullopt, "000000"}, ScoreCase{0, "000000"},
                                           ScoreCase{42, "000042"}, ScoreCase{1234567, "1234567"}));

struct AudioCase {
    std::optional<int> stored;
    bool on;
};
class MenuSound : public MainMenu, public ::testing::WithParamInterface<AudioCase> {};
TEST_P(MenuSound, StoredValueOtherThanOneIsOffAndTheSwitchFlipsIt) {
    if (GetParam().stored) store.SetInt(PrefKeys::kAudio, *GetParam().stored);
    Open();
    const bool on = GetParam().on;
    EXPECT_EQ(Menu().soundOn, on);
    // With nothing stored for the volumes, the two groups play at 1 and 2 decibels; -80 is the
    // level used for silence.
    EXPECT_FLOAT_EQ(Mixer("MMAudioMaster"), on ? 1 : -80);
    EXPECT_FLOAT_EQ(Mixer("GameAudioMaster"), on ? 2 : -80);
    EXPECT_EQ(SoundPicture(), on ? "sound_on" : "sound_off");

    // The switch flips what the menu reads, not the number: a stored 7 is off, so the first press
    // writes 1 and the second 0.
    Click("Audio");
    EXPECT_EQ(store.GetInt(PrefKeys::kAudio), on ? 0 : 1);
    EXPECT_EQ(Menu().soundOn, !on);
    EXPECT_FLOAT_EQ(Mixer("GameAudioMaster"), on ? -80 : 2);
    Click("Audio");
    EXPECT_EQ(store.GetInt(PrefKeys::kAudio), on ? 1 : 0);
    EXPECT_EQ(Menu().soundOn, on);
    EXPECT_FLOAT_EQ(Mixer("MMAudioMaster"), on ? 1 : -80);
}
INSTANTIATE_TEST_SUITE_P(Stored, MenuSound,
                         ::testing::Values(AudioCase{std::nullopt, true}, AudioCase{1, true}, AudioCase{0, false},
                                           AudioCase{2, false}, AudioCase{7, false}, AudioCase{-1, false},
                                           AudioCase{INT_MIN, false}));

// Text under the key is not the same as no value, which would count as on.
TEST_F(MainMenu, AStoredTextWhereTheSwitchExpectsANumberCountsAsOff) {
    store.SetString(PrefKeys::kAudio, "on");
    Open();
    EXPECT_FALSE(Menu().soundOn);
}

TEST_F(MainMenu, StartPressedTwiceLoadsTheGameOnceAtNormalPace) {
    Open();
    RunFor(2);
    // Pace 0 before the press shows that starting sets it back to 1; 0.5 afterwards would be
    // overwritten if the second start were not ignored.
    Time::SetTimeScale(0);
    Click("GO");
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(Menu().pressedGO);
    Time::SetTimeScale(0.5f);
    // Called directly, so it is the manager's own guard that is tested and not the button's state.
    Menu().StartGame();
    EXPECT_EQ(Time::timeScale(), 0.5f) << "the second press is ignored";
    RunFrames(1);
    EXPECT_EQ(SceneName(), "Game_Scene");
}

TEST_F(MainMenu, TheWardrobeAndTheMenuCanvasSwapAndAreNeverBothShown) {
    Open();
    // The buttons grow in with a delay, so the press waits until they are in place.
    RunFor(2);
    EXPECT_FALSE(Shown("shop"));
    Click("Store");
    EXPECT_TRUE(Shown("shop"));
    EXPECT_FALSE(Shown("MMcanvas"));
    Click("OpenOrCloseShop");
    EXPECT_FALSE(Shown("shop"));
    EXPECT_TRUE(Shown("MMcanvas"));
}

struct PrizeCase {
    std::optional<int> stored;
    int after;
};
class MenuPrize : public MainMenu, public ::testing::WithParamInterface<PrizeCase> {};
TEST_P(MenuPrize, AddsTwoHundredAndShowsTheTotal) {
    if (GetParam().stored) store.SetInt(PrefKeys::kCoins, *GetParam().stored);
    Open();
    // Goes straight to the payment, leaving the chest and its waiting time out of it.
    Menu().PlayersPrize();
    EXPECT_EQ(store.GetInt(PrefKeys::kCoins), GetParam().after);
    EXPECT_EQ(Find("numberOfCoinsText").GetComponent<Text>()->text, std::to_string(GetParam().after));
}
// The sum stops at the largest int: INT_MAX - 100 plus 200 would overflow, so it is held at
// INT_MAX, and a full bank stays full.
INSTANTIATE_TEST_SUITE_P(Bank, MenuPrize,
                         ::testing::Values(PrizeCase{std::nullopt, 200}, PrizeCase{50, 250}, PrizeCase{0, 200},
                                           PrizeCase{INT_MAX - 100, INT_MAX}, PrizeCase{INT_MAX, INT_MAX}));

TEST_F(MainMenu, TheCoinTextShowsTheBankOnlyWhenThereIsOne) {
    Open();
    EXPECT_EQ(Find("numberOfCoinsText").GetComponent<Text>()->text, "0");
    store.SetInt(PrefKeys::kCoins, 35);
    // Opened again because the text is expected to pick up the bank when the menu opens.
    Open();
    EXPECT_EQ(Find("numberOfCoinsText").GetComponent<Text>()->text, "35");
}

struct RateCase {
    int launches;
    bool opens;
};
class MenuRateTrigger : public MainMenu, public ::testing::WithParamInterface<RateCase> {};
TEST_P(MenuRateTrigger, OpensOnlyOnTheSetLaunchAndHidesTheControls) {
    store.SetInt(PrefKeys::kNumberLaunch, GetParam().launches);
    Open();
    RunFor(2);
    EXPECT_EQ(Shown("RatePanel"), GetParam().opens);
    EXPECT_EQ(ControlsHidden(), GetParam().opens);
    // Checked beside ControlsHidden so that a half-hidden set fails in either case.
    EXPECT_EQ(ControlsShown(), !GetParam().opens);
    if (!GetParam().opens) return;
    // The same call that hid the controls brings them back, so calling it twice in a row changes
    // nothing in the end.
    Menu().Turn_ON_or_OFF_Buttons();
    EXPECT_TRUE(ControlsShown());
}
// Only 3 opens the panel. 13 is the count left behind once the panel has been answered, so it must
// stay closed there.
INSTANTIATE_TEST_SUITE_P(Launches, MenuRateTrigger,
                         ::testing::Values(RateCase{2, false}, RateCase{3, true}, RateCase{4, false},
                                           RateCase{13, false}));

TEST_F(MainMenu, TheChickenIdlesSevenSecondsBetweenDancesOfTwoToFour) {
    Open();
    Animator& chicken = *Find("ChickenModel").GetComponent<Animator>();
    MM_Player& player = *Find("MenuChicken").GetComponent<MM_Player>();
    auto dancing = [&] {
        return chicken.GetBool("Dance_2") || chicken.GetBool("Dance_3") || chicken.GetBool("Dance_4");
    };
    std::set<int> seen;
    for (int dance = 0; dance < 12; ++dance) {
        // Each round ends as a dance stops, so this moment is also the start of the next idle
        // spell.
        const double idleFrom = clock();
        ASSERT_TRUE(RunUntil(dancing, 8));
        // The limit of 8 seconds above only ends a hang; the real check is 7 seconds within three
        // frames.
        EXPECT_NEAR(clock() - idleFrom, 7, 3 * dt);
        const int n = player.randomAnimation;
        ASSERT_GE(n, 2);
        ASSERT_LE(n, 4);
        seen.insert(n);
        EXPECT_TRUE(chicken.GetBool("Dance_" + std::to_string(n)));
        const double danceFrom = clock();
        ASSERT_TRUE(RunUntil([&] { return !dancing(); }, 5));
        // The fourth dance has a shorter time of its own, 2.932 seconds against 4 for the other
        // two.
        EXPECT_NEAR(clock() - danceFrom, n == 4 ? 2.932 : 4.0, 3 * dt);
    }
    // All three dances have to turn up within the twelve rounds.
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(MainMenu, TheIntroHandsTheChickenBackOnTheFirstFrameAfterItStopsAndSwitchesOffAtThree) {
    // Loaded without Open, whose extra frame would already have moved the intro on.
    Load("MainMenu_Scene");
    Animator& chicken = *Find("ChickenModel").GetComponent<Animator>();
    TimeLineMM& intro = *Find("TimeLine").GetComponent<TimeLineMM>();
    ASSERT_NE(intro.director, nullptr);
    EXPECT_EQ(chicken.controller(), nullptr) << "the timeline alone moves the chicken";
    EXPECT_TRUE(intro.director->isPlaying());
    // The limit on the clock keeps a timeline that does not stop from looping here for ever.
    while (intro.director->isPlaying() && clock() < 3) {
        EXPECT_EQ(chicken.controller(), nullptr) << "still the timeline's at " << clock();
        RunFrames(1);
    }
    EXPECT_NEAR(clock(), intro.director->duration, 2 * dt);
    // No frame runs between the loop's end and this check, so a hand-over one frame late would
    // fail.
    ASSERT_NE(chicken.controller(), nullptr) << "given back in the frame the timeline stopped";
    EXPECT_TRUE(intro.fix);
    EXPECT_EQ(chicken.currentState(), "idle");
    RunUntil([&] { return !Find("TimeLine").activeSelf(); }, 3);
    // The result of the wait above is not looked at; a switch-off that comes late or not at all
    // shows in this time.
    EXPECT_NEAR(clock(), 3, 3 * dt);
    EXPECT_NEAR(Find("MenuChicken").transform().position().y, 0, 1e-6) << "the intro lands the chicken";
}

TEST_F(MainMenu, InterfaceGrowsIntoPlaceAfterItsDelay) {
    Load("MainMenu_Scene");
    Transform& play = Find("GO").transform();
    EXPECT_EQ(play.localScale(), Vec3(0));
    // The looks fall at 0.95, 1.10 and 1.40 seconds: still nothing, part grown, full size.
    RunFor(0.95);
    EXPECT_EQ(play.localScale(), Vec3(0));
    RunFor(0.15);
    EXPECT_GT(play.localScale().x, 0);
    EXPECT_LT(play.localScale().x, 1);
    RunFor(0.3);
    EXPECT_EQ(play.localScale(), Vec3(1));
}

}  // namespace
}  // namespace rr
