// The menu's settings panel: music and effects volumes (the menu and game mixer groups, in
// decibels), vibration on or off (for phones), a left-handed layout of the in-run buttons, reduced
// motion (no camera shake, no flash), high-contrast obstacles and the graphics quality (the page
// reads it from the store). Each is stored under a key of its own; the defaults play as the sound
// switch always has.
#pragma once

#include <cstdint>

#include "platform/engine_ui.h"
#include "platform/graphics_quality.h"

namespace rr {

class MM_Manager;

class SettingsPanel_MM : public Component {
public:
    GameObject* panel = nullptr;
    GameObject* MMcanvas = nullptr;
    MM_Manager* mmManager = nullptr;
    ProgressBar* musicBar = nullptr;
    ProgressBar* effectsBar = nullptr;
    Text* vibrationText = nullptr;
    Text* leftHandedText = nullptr;
    Text* reducedMotionText = nullptr;
    Text* highContrastText = nullptr;
    Text* graphicsText = nullptr;
    Text* ghostText = nullptr;
    bool settingsOpen = false;

    static constexpr int32_t kDefaultMusicDb = 1;
    static constexpr int32_t kDefaultEffectsDb = 2;
    static constexpr int32_t kLoudestDb = 6;
    static constexpr int32_t kQuietestDb = -40;  // one step below is silence
    static constexpr int32_t kSilentDb = -80;
    static constexpr int32_t kStepDb = 6;

    void OpenOrCloseSettings();
    void MusicLouder();
    void MusicQuieter();
    void EffectsLouder();
    void EffectsQuieter();
    void VibrationOnOff();
    void LeftHandedOnOff();
    void ReducedMotionOnOff();
    void HighContrastOnOff();
    void NextGraphics();  // auto, sharp, fast, auto...
    void GhostOnOff();

    // The stored levels, held to the panel's range whatever the store holds.
    static float MusicDecibels();
    static float EffectsDecibels();
    // What the page trades between sharpness and frame time; a stored value out of range reads auto.
    static GraphicsQuality Graphics();
    static const char* GraphicsCaption(GraphicsQuality quality);
    // One step louder or quieter from `db`.
    static int32_t Step(int32_t db, int direction);

protected:
    void Start() override;

private:
    void ChangeLevel(const char* key, int32_t defaultDb, int direction);
    void Flip(const char* key, bool on);  // stores the other state of a switch now `on`
    void Refresh();
};

}  // namespace rr
