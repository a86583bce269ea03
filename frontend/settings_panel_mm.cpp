/*
 * Edits the player's settings straight in the preference store, with no copy kept in the panel.
 * Each control reads the current value, stores the next one and calls Refresh, which rebuilds the
 * bars and captions from the store. Volume changes also go through the menu manager, so the mixers
 * follow at once and the sound switch still has the last word.
 */
#include "frontend/settings_panel_mm.h"

#include <algorithm>

#include "frontend/mm_manager.h"
#include "platform/engine_store.h"
#include "vocabulary/player_settings.h"
#include "vocabulary/pref_keys.h"

namespace rr {

namespace {

// An absent key, or one holding a text, reads as the default.
int32_t Level(const char* key, int32_t defaultDb) {
    // Below -40 everything collapses to -80, and above 6 to 6, so a stored -50 reads as silent and
    // 9 as 6.
    const int32_t db = Prefs().GetInt(key, defaultDb);
    return db < SettingsPanel_MM::kQuietestDb ? SettingsPanel_MM::kSilentDb
                                              : std::min(db, SettingsPanel_MM::kLoudestDb);
}

// Silence is an empty bar, while the quietest audible level keeps 0.08 so the two look different.
// Halfway, -17 dB gives 0.08 + 0.92 * 23 / 46 = 0.54.
float BarValue(int32_t db) {
    if (db <= SettingsPanel_MM::kSilentDb) return 0;
    const float span = SettingsPanel_MM::kLoudestDb - SettingsPanel_MM::kQuietestDb;
    return 0.08f + 0.92f * static_cast<float>(db - SettingsPanel_MM::kQuietestDb) / span;
}

}  // namespace

void SettingsPanel_MM::Start() { Refresh(); }

float SettingsPanel_MM::MusicDecibels() { return static_cast<float>(Level(PrefKeys::kMusicVolume, kDefaultMusicDb)); }
float SettingsPanel_MM::EffectsDecibels() {
    return static_cast<float>(Level(PrefKeys::kEffectsVolume, kDefaultEffectsDb));
}
GraphicsQuality SettingsPanel_MM::Graphics() { return GraphicsQualityOf(Prefs().GetInt(PrefKeys::kGraphics, 0)); }

const char* SettingsPanel_MM::GraphicsCaption(GraphicsQuality quality) {
    switch (quality) {
        case GraphicsQuality::Sharp:
            return "Sharp";
        case GraphicsQuality::Fast:
            return "Fast";
        case GraphicsQuality::Auto:
            break;
    }
    return "Auto";
}

// Steps are not symmetric at the ends: 1 goes up to 6, not 7, and then down to 0. From -36 a step
// down would be -42, so it becomes silent, and the next step up gives -40.
int32_t SettingsPanel_MM::Step(int32_t db, int direction) {
    if (direction > 0) return db <= kSilentDb ? kQuietestDb : std::min(db + kStepDb, kLoudestDb);
    return db - kStepDb < kQuietestDb ? kSilentDb : db - kStepDb;
}

void SettingsPanel_MM::OpenOrCloseSettings() {
    settingsOpen = !settingsOpen;
    if (panel) panel->SetActive(settingsOpen);
    if (MMcanvas) MMcanvas->SetActive(!settingsOpen);
    Refresh();
}

void SettingsPanel_MM::ChangeLevel(const char* key, int32_t defaultDb, int direction) {
    // Stepping from the held level, not the raw one, brings an out-of-range stored value back into
    // range. The store must be written first, since CheckAudio and Refresh both read it.
    Prefs().SetInt(key, Step(Level(key, defaultDb), direction));
    if (mmManager) mmManager->CheckAudio();
    Refresh();
}

void SettingsPanel_MM::MusicLouder() { ChangeLevel(PrefKeys::kMusicVolume, kDefaultMusicDb, 1); }
void SettingsPanel_MM::MusicQuieter() { ChangeLevel(PrefKeys::kMusicVolume, kDefaultMusicDb, -1); }
void SettingsPanel_MM::EffectsLouder() { ChangeLevel(PrefKeys::kEffectsVolume, kDefaultEffectsDb, 1); }
void SettingsPanel_MM::EffectsQuieter() { ChangeLevel(PrefKeys::kEffectsVolume, kDefaultEffectsDb, -1); }

void SettingsPanel_MM::Flip(const char* key, bool on) {
    Prefs().SetInt(key, on ? 0 : 1);
    Refresh();
}

void SettingsPanel_MM::VibrationOnOff() { Flip(PrefKeys::kVibration, PlayerSettings::Vibration()); }

void SettingsPanel_MM::LeftHandedOnOff() { Flip(PrefKeys::kLeftHanded, PlayerSettings::LeftHanded()); }

void SettingsPanel_MM::ReducedMotionOnOff() { Flip(PrefKeys::kReducedMotion, PlayerSettings::ReducedMotion()); }

void SettingsPanel_MM::HighContrastOnOff() { Flip(PrefKeys::kHighContrast, PlayerSettings::HighContrast()); }

void SettingsPanel_MM::NextGraphics() {
    // The remainder wraps the cycle, so 2 is followed by 0.
    Prefs().SetInt(PrefKeys::kGraphics, (static_cast<int32_t>(Graphics()) + 1) % 3);
    Refresh();
}

void SettingsPanel_MM::GhostOnOff() {
    Prefs().SetInt(PrefKeys::kGhost, PlayerSettings::Ghost() ? 0 : 1);
    Refresh();
}

void SettingsPanel_MM::Refresh() {
    if (musicBar) musicBar->value = BarValue(Level(PrefKeys::kMusicVolume, kDefaultMusicDb));
    if (effectsBar) effectsBar->value = BarValue(Level(PrefKeys::kEffectsVolume, kDefaultEffectsDb));
    if (vibrationText) vibrationText->text = PlayerSettings::Vibration() ? "On" : "Off";
    if (leftHandedText) leftHandedText->text = PlayerSettings::LeftHanded() ? "On" : "Off";
    if (reducedMotionText) reducedMotionText->text = PlayerSettings::ReducedMotion() ? "On" : "Off";
    if (highContrastText) highContrastText->text = PlayerSettings::HighContrast() ? "On" : "Off";
    if (graphicsText) graphicsText->text = GraphicsCaption(Graphics());
    if (ghostText) ghostText->text = PlayerSettings::Ghost() ? "On" : "Off";
}

}  // namespace rr
