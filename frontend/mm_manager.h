// The main menu's manager: the high score, the coin total after a chest prize, the sound switch
// that drives both mixers, the wardrobe panel, the rate panel on its launch, and the start of a
// run.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine_ui.h"

namespace rr {

class MM_Manager : public Component {
public:
    Text* highScoreText = nullptr;
    Text* dailyScoreText = nullptr;  // today's best daily score
    Text* numberOfCoinsText = nullptr;
    bool soundOn = true;
    GameObject* button_Sound = nullptr;
    std::string imageSoundOn = "sound_on";
    std::string imageSoundOff = "sound_off";
    bool shopOpen = false;
    GameObject* shop = nullptr;
    GameObject* MMcanvas = nullptr;
    int32_t whenOpenRatePanel = 3;
    GameObject* RatePanel = nullptr;
    GameObject* GO = nullptr;
    GameObject* Daily = nullptr;
    GameObject* Store = nullptr;
    GameObject* Audio = nullptr;
    GameObject* Prize = nullptr;
    bool buttonsON = true;
    bool pressedGO = false;

    static constexpr int32_t kChestPrize = 200;
    static constexpr float kSilentDecibels = -80;

    void HighScoreInform();
    void CheckAudio();
    void OpenRatePanel();
    void SoundOnOff();
    void Turn_ON_or_OFF_Buttons();
    void OpenOrCloseShop();
    void PlayersPrize();
    void StartGame();
    void StartDaily();  // today's daily road

    void Report(rr::Report& report) const override;

protected:
    void Start() override;
};

}  // namespace rr
