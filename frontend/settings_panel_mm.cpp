#include "frontend/settings_panel_mm.h"

#include <algorithm>

#include "frontend/mm_manager.h"
#include "platform/engine_store.h"
#include "run/pref_keys.h"

namespace rr {

namespace {

// An absent key, or one holding a text, reads as the default.
int32_t Level(const char* key, int32_t defaultDb) {
    const int32_t db = Prefs().GetInt(key, defaultDb);
    return db < SettingsPanel_MM::kQuietestDb ? SettingsPanel_MM::kSilentDb
                                              : std::min(db, SettingsPanel_MM::kLoudestDb);
}

// A stored 1 is on, any other number off; absent (or a text) is `absent`.
bool Flag(const char* key, bool absent) { return Prefs().GetInt(key, absent ? 1 : 0) == 1; }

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
bool SettingsPanel_MM::Vibration() { return Flag(PrefKeys::kVibration, true); }
bool SettingsPanel_MM::LeftHanded() { return Flag(PrefKeys::kLeftHanded, false); }
bool SettingsPanel_MM::Ghost() { return Flag(PrefKeys::kGhost, true); }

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
    Prefs().SetInt(key, Step(Level(key, defaultDb), direction));
    if (mmManager) mmManager->CheckAudio();
    Refresh();
}

void SettingsPanel_MM::MusicLouder() { ChangeLevel(PrefKeys::kMusicVolume, kDefaultMusicDb, 1); }
void SettingsPanel_MM::MusicQuieter() { ChangeLevel(PrefKeys::kMusicVolume, kDefaultMusicDb, -1); }
void SettingsPanel_MM::EffectsLouder() { ChangeLevel(PrefKeys::kEffectsVolume, kDefaultEffectsDb, 1); }
void SettingsPanel_MM::EffectsQuieter() { ChangeLevel(PrefKeys::kEffectsVolume, kDefaultEffectsDb, -1); }

void SettingsPanel_MM::VibrationOnOff() {
    Prefs().SetInt(PrefKeys::kVibration, Vibration() ? 0 : 1);
    Refresh();
}

void SettingsPanel_MM::LeftHandedOnOff() {
    Prefs().SetInt(PrefKeys::kLeftHanded, LeftHanded() ? 0 : 1);
    Refresh();
}

void SettingsPanel_MM::GhostOnOff() {
    Prefs().SetInt(PrefKeys::kGhost, Ghost() ? 0 : 1);
    Refresh();
}

void SettingsPanel_MM::Refresh() {
    if (musicBar) musicBar->value = BarValue(Level(PrefKeys::kMusicVolume, kDefaultMusicDb));
    if (effectsBar) effectsBar->value = BarValue(Level(PrefKeys::kEffectsVolume, kDefaultEffectsDb));
    if (vibrationText) vibrationText->text = Vibration() ? "On" : "Off";
    if (leftHandedText) leftHandedText->text = LeftHanded() ? "On" : "Off";
    if (ghostText) ghostText->text = Ghost() ? "On" : "Off";
}

}  // namespace rr
