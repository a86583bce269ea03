// The wheel of fortune: one spin per visit, five turns and a sector eased to rest over four
// seconds, the sector's prize added to the coin bank and counted up on screen, and the way back
// to the menu once the wheel stands still.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine_audio.h"
#include "platform/engine_ui.h"

namespace rr {

class FortuneWheelManager : public Component {
public:
    bool _isStarted = false;
    std::vector<float> _sectorsAngles;
    float _finalAngle = 0;
    float _startAngle = 0;
    float _currentLerpRotationTime = 0;
    Button* TurnButton = nullptr;      // scene
    GameObject* Close = nullptr;       // scene: carries a Button and an Image
    GameObject* Circle = nullptr;      // scene: the disc that turns about its z axis
    Text* CoinsDeltaText = nullptr;    // scene
    Text* CurrentCoinsText = nullptr;  // scene
    int32_t TurnCost = 0;
    int32_t CurrentCoinsAmount = 0;
    int32_t PreviousCoinsAmount = 0;
    bool isLoad = false;
    AudioSource* audioSource = nullptr;  // scene, optional: the ticks and the prize
    std::string sound_Tick = "wheel_tick";
    std::string sound_Prize = "wheel_prize";

    static constexpr float kSpinSeconds = 4;
    static constexpr float kCountUpSeconds = 0.5f;
    static constexpr int kSectors = 12;
    static constexpr float kSectorDegrees = 30;
    // Each sector's prize, at rest angles 0, -30, ..., -330 in turn: what the wheel pays and
    // what its labels show.
    static constexpr std::array<int32_t, kSectors> kPrizes = {1000, 100, 200, 700, 800, 400,
                                                              900,  600, 300, 500, 400, 200};
    // The prize paid at a rest angle, the integer part of the final angle modulo 360 (0 or
    // negative); 300 for any angle not on a sector.
    static int32_t PrizeAt(int restAngle);

    void TurnWheel();
    void GoToMM();
    // The last prize paid in this visit, 0 before a spin ends.
    int32_t prize() const { return prize_; }

    void Report(rr::Report& report) const override;

protected:
    void Start() override;
    void Update() override;

private:
    void GiveAwardByAngle();
    void RewardCoins(int32_t awardCoins);
    Routine HideCoinsDelta();
    Routine UpdateCoinsAmount();
    void TickPastSectors(float angle);

    int32_t prize_ = 0;
    int lastSector_ = 0;  // sector boundaries passed in this spin, for the ticks
};

}  // namespace rr
