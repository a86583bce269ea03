// The menu's settings panel: the two volumes on the mixers beside the sound switch, the two
// switches, odd stored values, and the left-handed place of the in-run pause button.
#include <gtest/gtest.h>

#include <optional>

#include "frontend/mm_manager.h"
#include "frontend/settings_panel_mm.h"
#include "platform/engine_audio.h"
#include "tests/frontend/frontend_fixture.h"
#include "vocabulary/player_settings.h"
#include "vocabulary/pref_keys.h"

namespace rr {
namespace {

class SettingsPanel : public FrontendFixture {
protected:
    void Open() {
        Load("MainMenu_Scene");
        RunFor(1.6);
        Click("Settings");
        ASSERT_TRUE(Shown("SettingsPanel"));
    }
    float Bar(const char* name) { return Find(name).GetComponent<ProgressBar>()->value; }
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
    EXPECT_TRUE(store.Entries().count(PrefKeys::kMusicVolume) == 0) << "looking changes nothing";
}

TEST_F(SettingsPanel, VolumesStepTheirOwnGroupAndStayUnderTheSoundSwitch) {
    Open();
    const float musicBar = Bar("MusicBar");
    Click("MusicQuieter");
    EXPECT_EQ(store.GetInt(PrefKeys::kMusicVolume), -5);
    EXPECT_FLOAT_EQ(Mixer("MMAudioMaster"), -5);
    EXPECT_FLOAT_EQ(Mixer("GameAudioMaster"), 2) << "the effects keep their level";
    EXPECT_LT(Bar("MusicBar"), musicBar);
    Click("EffectsLouder");
    EXPECT_FLOAT_EQ(Mixer("GameAudioMaster"), 6) << "six is the loudest";
    Click("EffectsLouder");
    EXPECT_EQ(store.GetInt(PrefKeys::kEffectsVolume), 6);

    // Switched off, both groups are silent whatever their levels; on again, the levels return.
    Click("OpenOrCloseSettings");
    Click("Audio");
    EXPECT_FLOAT_EQ(Mixer("MMAudioMaster"), -80);
    Click("Settings");
    Click("MusicLouder");
    EXPECT_FLOAT_EQ(Mixer("MMAudioMaster"), -80);
    EXPECT_EQ(store.GetInt(PrefKeys::kMusicVolume), 1);
    Click("OpenOrCloseSettings");
    Click("Audio");
    EXPECT_FLOAT_EQ(Mixer("MMAudioMaster"), 1);
    EXPECT_FLOAT_EQ(Mixer("GameAudioMaster"), 6);
}

TEST_F(SettingsPanel, BelowTheQuietestStepIsSilenceAndUpFromSilenceIsTheQuietest) {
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
    EXPECT_FLOAT_EQ(SettingsPanel_MM::MusicDecibels(), GetParam().db);
    Load("MainMenu_Scene");
    RunFrames(1);
    EXPECT_FLOAT_EQ(Mixer("MMAudioMaster"), GetParam().db);
}
INSTANTIATE_TEST_SUITE_P(Stored, SettingsLevel,
                         ::testing::Values(LevelCase{std::nullopt, 1}, LevelCase{-12, -12}, LevelCase{1000, 6},
                                           LevelCase{-41, -80}, LevelCase{INT32_MIN, -80}, LevelCase{INT32_MAX, 6}));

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
    store.SetInt(PrefKeys::kVibration, 5);
    EXPECT_FALSE(PlayerSettings::Vibration());
}

TEST_F(SettingsPanel, LeftHandedPutsThePauseButtonUnderTheLeftThumb) {
    Load("Game_Scene");
    const UiRect::Rect right = Find("PauseButton").GetComponent<UiRect>()->ScreenRect(engine->screenSize);
    EXPECT_NEAR(right.Centre().x, engine->screenSize.x / 2, 1);
    store.SetInt(PrefKeys::kLeftHanded, 1);
    Load("Game_Scene");
    const UiRect::Rect left = Find("PauseButton").GetComponent<UiRect>()->ScreenRect(engine->screenSize);
    EXPECT_LT(left.max.x, engine->screenSize.x / 4);
    EXPECT_LT(left.max.y, engine->screenSize.y / 4);
    RunFrames(2);
    Click("PauseButton");
    EXPECT_TRUE(Shown("PausePanel"));
}

}  // namespace
}  // namespace rr
