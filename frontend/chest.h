// The reward chest of the main menu: pays a prize through the menu manager, then stays shut for
// a waiting time on the local wall clock (so it runs on while the game is closed), counting down
// on its label; once ready its label reads "Open" and a glow turns behind it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine_ui.h"

namespace rr {

class MM_Manager;

class Chest : public Component {
public:
    Button* chestButton = nullptr;  // the chest's own button, taken at start and on enable
    uint64_t lastChestOpen = 0;     // ticks of the last opening
    float msToWait = 5000;
    Text* chestTimer = nullptr;
    Image* chestImage = nullptr;  // the picture the button shows, in front of the glow
    std::string chestClose = "chest_closed";
    std::string chestOpen = "chest_open";
    GameObject* prizeСoins = nullptr;  // NOLINT: the sixth letter is a Cyrillic Es, as the scene names it
    MM_Manager* mm_manager = nullptr;
    GameObject* sunShine = nullptr;  // the kSunShineChild, found at start

    static constexpr int kSunShineChild = 0;  // the glow, drawn behind the chest's picture
    static constexpr float kGlowDegreesPerSecond = 70;
    static constexpr double kPrizeRise = 130;  // reference pixels of the menu's interface

    void ChestClick();
    bool IsChestReady();
    void TimerChest();
    void SunShine();
    Routine OpenChest();

    // The label for that many seconds left: "1h 00m 00s".
    static std::string TimeLeftLabel(float secondsLeft);
    // A stored opening time: its decimal digits, else 0 (never opened, so ready).
    static uint64_t ParseTicks(const std::string& text);

    void Report(rr::Report& report) const override;

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    float SecondsLeft() const;
    void SetPicture(const std::string& picture);
    void SetLabelAlpha(float alpha);
};

}  // namespace rr
