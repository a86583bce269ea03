// The run manager: sets and raises the game's pace, pauses and resumes with a countdown, shows
// and hides the in-run interface, opens the lose panel with counted-up results, saves score and
// coins, shakes the camera on a crash, and leaves the scene for a new run or the main menu.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine_animator.h"
#include "platform/engine_audio.h"
#include "platform/engine_ui.h"
#include "runner/run_manager_link.h"

namespace rr {

class PlayerMovement;
class UI_Camera;
class Sound_GameScene;
class AdMobScript_GameScene;
class AdMob_WheelFortune;

class MenuManager : public Component, public RunManagerLink {
public:
    // Every reference not found at start is set in the scene and required.
    Animator* anim = nullptr;          // found at start: receives "isShake"
    PlayerMovement* player = nullptr;  // found at start among the ancestors
    float timeSpeed = 1;               // scene value: the pace the time scale gets during the run
    GameObject* PausePanel = nullptr;
    GameObject* pauseButton = nullptr;
    GameObject* ContinuePanel = nullptr;
    Text* continueNumbers = nullptr;  // found at start: ContinuePanel's kContinueDigitChild
    GameObject* LosePanel = nullptr;
    GameObject* GameInform = nullptr;
    Text* scoreGameResultText = nullptr;
    GameObject* shareButton = nullptr;  // daily runs only
    Text* shareResultText = nullptr;
    Text* coinGameResultText = nullptr;
    int32_t countScoreResult = 0;
    int32_t countCoinsResult = 0;
    GameObject* newRecord = nullptr;
    UI_Camera* UIcameraScript = nullptr;
    Sound_GameScene* sounds_afterGame = nullptr;
    AudioSource* sound_source = nullptr;  // found at start: kRocketSoundChild's source
    AudioSource* music_source = nullptr;  // found at start: kMusicChild's source
    AdMobScript_GameScene* adMobScript_GameScene = nullptr;
    AdMob_WheelFortune* adMob_WheelFortune = nullptr;
    bool isReload = false;
    bool isGotoMM = false;
    Button* OpenFortuneButton = nullptr;

    // The countdown digit's child position below ContinuePanel, found at start (the two
    // sources' positions are the link's). The rig is built with it and a test checks it.
    static constexpr int kContinueDigitChild = 0;

    void PauseOn();
    void Сontinue();  // NOLINT: the first letter is a Cyrillic Es, as the scene's button names it
    void LosePanelOn();
    Routine OpenLosePanel() override;
    void SaveScoreAndCoins();
    void ReloadLevel();
    void GoToMM();
    void ReloadLevelWithAD();
    void GoToMMWithAD();
    void Share();  // the lost daily run's recording, for a friend to verify
    void ShakeCamera() override;
    void PlayUIoff() override;
    void PlayUIon();
    // The lost daily run as its recording; empty in an ordinary run.
    const std::string& recording() const { return recording_; }

    void Report(rr::Report& report) const override;

protected:
    void Start() override;
    void OnApplicationFocus(bool focused) override;

private:
    Routine TimeSpeed();
    Routine СontinueCycle();  // NOLINT: Cyrillic Es, like Сontinue
    Routine CheckTimePlayInGame();
    Routine CountScore();
    Routine CountCoins();
    void Leave(const char* scene);
    void SaveDailyBest(int32_t score);
    int32_t RunMetres() const;

    bool saved_ = false;
    std::string daily_;  // the daily run's date; empty in an ordinary run
    uint64_t seed_ = 0;  // the world's
    double startZ_ = 0;
    std::string recording_;
    bool paused_ = false;  // from the pause until its countdown ends
    RoutineId countdown_;
};

}  // namespace rr
