// The menu's settings panel: the two volumes on the mixers beside the sound switch, the switches
// (reduced motion following the system where nothing is stored), the graphics choice, odd stored
// values, and what the switches change in a run.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <utility>

#include "frontend/mm_manager.h"
#include "frontend/settings_panel_mm.h"
#include "platform/engine_animator.h"
#include "platform/engine_audio.h"
#include "platform/engine_effects.h"
#include "platform/engine_settings.h"
#include "run/menu_manager.h"
#include "tests/frontend/frontend_fixture.h"
#include "vocabulary/player_settings.h"
#include "vocabulary/pref_keys.h"

namespace rr {
namespace {

// Works the settings panel through its buttons and follows each choice to the store, the mixers,
// the captions and the scenes that use it. Open loads the menu, waits for it to grow in and
// presses its way to the panel; tests that only read a stored value skip this and ask the settings
// classes directly. Choices reach other scenes only through the store, so the last two tests write
// the key first and then load the scene.
class SettingsPanel : public FrontendFixture {
protected:
    void Open() {
        Load("MainMenu_Scene");
        RunFor(1.6);
        Click("Settings");
        ASSERT_TRUE(Shown("SettingsPanel"));
    }
    float Bar(const char* name) { return Find(name).GetComponent<ProgressBar>()->value; }
    // Each button's caption is a separate object, named after the button with "Label" added.
    std::string Caption(const char* button) { return Find(std::string(button) + "Label").GetComponent<Text>()->text; }
};

TEST_F(SettingsPanel, OpensOverTheMenuAndDoneBringsTheMenuBack) {
    Open();
    EXPECT_FALSE(Shown("MMcanvas"));
    EXPECT_EQ(Caption("VibrationOnOff"), "On");
    EXPECT_EQ(Caption("LeftHandedOnOff"), "Off");
    Click("OpenOrCloseSettings");
    EXPECT_FALSE(Shown("SettingsPanel"));
    EXPECT_TRUE(Shown("MMcanvas"));
    // Opening and closing must not write defaults, or an untouched setting could no longer be told
    // from a chosen one.
    EXPECT_TRUE(store.Entries().count(PrefKeys::kMusicVolume) == 0) << "looking changes nothing";
}

TEST_F(SettingsPanel, VolumesStepTheirOwnGroupAndStayUnderTheSoundSwitch) {
    Open();
    const float musicBar = Bar("MusicBar");
    // With nothing stored the music stands at 1, and one step down is -5.
    Click("MusicQuieter");
    EXPECT_EQ(store.GetInt(PrefKeys::kMusicVolume), -5);
    EXPECT_FLOAT_EQ(Mixer("MMAudioMaster"), -5);
    EXPECT_FLOAT_EQ(Mixer("GameAudioMaster"), 2) << "the effects keep their level";
    EXPECT_LT(Bar("MusicBar"), musicBar);
    // The effects start at 2 and go up to 6, and the second press stays there.
    Click("EffectsLouder");
    EXPECT_FLOAT_EQ(Mixer("GameAudioMaster"), 6) << "six is the loudest";
    Click("EffectsLouder");
    EXPECT_EQ(store.GetInt(PrefKeys::kEffectsVolume), 6);

    // Switched off, both groups are silent whatever their levels; on again, the levels return.
    Click("OpenOrCloseSettings");
    Click("Audio");
    EXPECT_FLOAT_EQ(Mixer("MMAudioMaster"), -80);
    Click("Settings");
    // Stepping while switched off still changes the stored level, from -5 to 1, but the mixer
    // stays silent until the sound is on again.
    Click("MusicLouder");
    EXPECT_FLOAT_EQ(Mixer("MMAudioMaster"), -80);
    EXPECT_EQ(store.GetInt(PrefKeys::kMusicVolume), 1);
    Click("OpenOrCloseSettings");
    Click("Audio");
    EXPECT_FLOAT_EQ(Mixer("MMAudioMaster"), 1);
    EXPECT_FLOAT_EQ(Mixer("GameAudioMaster"), 6);
}

TEST_F(SettingsPanel, BelowTheQuietestStepIsSilenceAndUpFromSilenceIsTheQuietest) {
    // -40 is the quietest step that can be heard; below it the level jumps to -80, and a step up
    // from there returns to -40. Both ends hold when pushed further.
    EXPECT_EQ(SettingsPanel_MM::Step(-40, -1), -80);
    EXPECT_EQ(SettingsPanel_MM::Step(-80, -1), -80);
    EXPECT_EQ(SettingsPanel_MM::Step(-80, 1), -40);
    EXPECT_EQ(SettingsPanel_MM::Step(1, 1), 6);
    EXPECT_EQ(SettingsPanel_MM::Step(6, 1), 6);
}

struct LevelCase {
    std::optional<int> stored;
    float db;
};
class SettingsLevel : public SettingsPanel, public ::testing::WithParamInterface<LevelCase> {};
TEST_P(SettingsLevel, OddStoredLevelsAreHeldToTheRange) {
    if (GetParam().stored) store.SetInt(PrefKeys::kMusicVolume, *GetParam().stored);
    // Read without a scene first, then through the mixer once the menu has applied it.
    EXPECT_FLOAT_EQ(SettingsPanel_MM::MusicDecibels(), GetParam().db);
    Load("MainMenu_Scene");
    RunFrames(1);
    EXPECT_FLOAT_EQ(Mixer("MMAudioMaster"), GetParam().db);
}
// A level within the range, such as -12, is kept. Above it 1000 becomes 6; just below it -41
// becomes silence, not -40. The two int limits show that the holding itself does not overflow.
INSTANTIATE_TEST_SUITE_P(Stored, SettingsLevel,
                         ::testing::Values(LevelCase{std::nullopt, 1}, LevelCase{-12, -12}, LevelCase{1000, 6},
                                           LevelCase{-41, -80}, LevelCase{INT32_MIN, -80}, LevelCase{INT32_MAX, 6}));

// Unlike the sound switch, where text counts as off, text here falls back to the default: 2
// decibels and vibration on.
TEST_F(SettingsPanel, AStoredTextReadsAsTheDefault) {
    store.SetString(PrefKeys::kEffectsVolume, "loud");
    store.SetString(PrefKeys::kVibration, "off");
    EXPECT_FLOAT_EQ(SettingsPanel_MM::EffectsDecibels(), 2);
    EXPECT_TRUE(PlayerSettings::Vibration());
}

TEST_F(SettingsPanel, TheSwitchesFlipAndAnyOtherStoredValueCountsAsOff) {
    Open();
    Click("VibrationOnOff");
    EXPECT_EQ(store.GetInt(PrefKeys::kVibration), 0);
    EXPECT_EQ(Caption("VibrationOnOff"), "Off");
    Click("VibrationOnOff");
    EXPECT_EQ(store.GetInt(PrefKeys::kVibration), 1);
    Click("LeftHandedOnOff");
    EXPECT_EQ(store.GetInt(PrefKeys::kLeftHanded), 1);
    EXPECT_EQ(Caption("LeftHandedOnOff"), "On");
    // Only 1 is on, so a 5 reads as off, though with nothing stored vibration is on.
    store.SetInt(PrefKeys::kVibration, 5);
    EXPECT_FALSE(PlayerSettings::Vibration());
}

TEST_F(SettingsPanel, ComfortSwitchesAndTheGraphicsChoiceAreStored) {
    Open();
    EXPECT_EQ(Caption("ReducedMotionOnOff"), "Off");
    EXPECT_EQ(Caption("HighContrastOnOff"), "Off");
    EXPECT_EQ(Caption("GraphicsNext"), "Auto");
    Click("ReducedMotionOnOff");
    Click("HighContrastOnOff");
    EXPECT_EQ(store.GetInt(PrefKeys::kReducedMotion), 1);
    EXPECT_EQ(store.GetInt(PrefKeys::kHighContrast), 1);
    EXPECT_EQ(Caption("ReducedMotionOnOff"), "On");
    EXPECT_EQ(Caption("HighContrastOnOff"), "On");
    // The choice goes round: Auto is 0, then Sharp 1, Fast 2 and back to Auto, whose 0 is written
    // and not removed.
    for (auto [caption, stored] : {std::pair{"Sharp", 1}, {"Fast", 2}, {"Auto", 0}}) {
        Click("GraphicsNext");
        EXPECT_EQ(Caption("GraphicsNext"), caption);
        EXPECT_EQ(store.GetInt(PrefKeys::kGraphics), stored);
    }
    // Every row, the one more a later setting needs too, stays on the card.
    const UiRect::Rect card = Find("SettingsPanel")
                                  .transform()
                                  .GetChild(1)
                                  ->gameObject()
                                  .GetComponent<UiRect>()
                                  ->ScreenRect(engine->screenSize);
    // Buttons from the panel's different rows stand for the rest. Two opposite corners inside the
    // card mean the whole button is inside.
    for (const char* name : {"MusicQuieter", "GraphicsNext", "OpenOrCloseSettings"}) {
        const UiRect::Rect r = Find(name).GetComponent<UiRect>()->ScreenRect(engine->screenSize);
        EXPECT_TRUE(card.Contains(r.min) && card.Contains(r.max)) << name;
    }
    EXPECT_LT(card.max.y - card.min.y, engine->screenSize.y - 2 * 160.0f / 3) << "room for one more row";
}

struct MotionCase {
    std::optional<int> stored;
    bool systemAsks;
    bool reduced;
};
class ReducedMotion : public SettingsPanel, public ::testing::WithParamInterface<MotionCase> {
protected:
    // The system's wish is set through a static call and not in the test's store, so it is put
    // back here, even after a failed check, or later tests would inherit it.
    ~ReducedMotion() override { Settings::Set(Settings::kSystemReducedMotion, "0"); }
};
TEST_P(ReducedMotion, AChoiceStoredWinsElseTheSystemsWish) {
    if (GetParam().stored) store.SetInt(PrefKeys::kReducedMotion, *GetParam().stored);
    Settings::Set(Settings::kSystemReducedMotion, GetParam().systemAsks ? "1" : "0");
    EXPECT_EQ(PlayerSettings::ReducedMotion(), GetParam().reduced);
    // A default must not be written back: once stored, it would win over a later change of the
    // system's wish.
    EXPECT_TRUE(store.Entries().count(PrefKeys::kReducedMotion) == (GetParam().stored ? 1u : 0u))
        << "reading stores nothing";
}
// A stored value wins even when it is neither 0 nor 1: 7 reads as off although the system asks for
// less motion.
INSTANTIATE_TEST_SUITE_P(Stored, ReducedMotion,
                         ::testing::Values(MotionCase{std::nullopt, false, false}, MotionCase{std::nullopt, true, true},
                                           MotionCase{0, true, false}, MotionCase{1, false, true},
                                           MotionCase{7, true, false}));

TEST_F(SettingsPanel, AGraphicsChoiceOutOfRangeReadsAuto) {
    for (auto [stored, quality] : {std::pair{1, GraphicsQuality::Sharp},
                                   {2, GraphicsQuality::Fast},
                                   {3, GraphicsQuality::Auto},
                                   {-1, GraphicsQuality::Auto},
                                   {INT32_MAX, GraphicsQuality::Auto}}) {
        // No scene is loaded: the choice is read from the store on each call, so the loop can
        // simply overwrite it.
        store.SetInt(PrefKeys::kGraphics, stored);
        EXPECT_EQ(SettingsPanel_MM::Graphics(), quality) << stored;
    }
    store.SetString(PrefKeys::kGraphics, "sharp");
    EXPECT_EQ(SettingsPanel_MM::Graphics(), GraphicsQuality::Auto);
}

TEST_F(SettingsPanel, ReducedMotionHoldsTheCameraStillAndTheCoinsUnflashed) {
    for (bool reduced : {false, true}) {
        store.SetInt(PrefKeys::kReducedMotion, reduced ? 1 : 0);
        // Loaded afresh each round, after the setting is stored. The first round leaves one shake
        // counted, and the second expects none.
        Load("TestTrack_Scene");
        RunFrames(1);
        Animator& camera = *Find("RunManager").GetComponent<Animator>();
        Find("RunManager").GetComponent<MenuManager>()->ShakeCamera();
        EXPECT_EQ(camera.TriggerCount("isShake"), reduced ? 0 : 1) << reduced;
        EXPECT_EQ(Find("CoinSparkle").GetComponent<ParticleEffect>()->flash, !reduced) << reduced;
    }
}

TEST_F(SettingsPanel, LeftHandedPutsThePauseButtonUnderTheLeftThumb) {
    Load("Game_Scene");
    const UiRect::Rect right = Find("PauseButton").GetComponent<UiRect>()->ScreenRect(engine->screenSize);
    // By default the button is centred across the screen, to within one unit.
    EXPECT_NEAR(right.Centre().x, engine->screenSize.x / 2, 1);
    store.SetInt(PrefKeys::kLeftHanded, 1);
    // The scene is loaded again so that the button is laid out with the new setting.
    Load("Game_Scene");
    const UiRect::Rect left = Find("PauseButton").GetComponent<UiRect>()->ScreenRect(engine->screenSize);
    // Its right edge lies in the left quarter of the width and its upper edge in the first quarter
    // of the height, so the whole button is in that corner.
    EXPECT_LT(left.max.x, engine->screenSize.x / 4);
    EXPECT_LT(left.max.y, engine->screenSize.y / 4);
    RunFrames(2);
    // The moved button must still take a press where it now stands.
    Click("PauseButton");
    EXPECT_TRUE(Shown("PausePanel"));
}

}  // namespace
}  // namespace rr
