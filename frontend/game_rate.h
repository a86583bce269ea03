// The rate panel: star buttons light up to the chosen star and make accept pressable; accept
// opens the game's store page, close dismisses the panel. Either way the launch counter moves
// past the menu's trigger, so the panel never comes back.
#pragma once

#include <string>
#include <vector>

#include "platform/engine_ui.h"

namespace rr {

class MM_Manager;

class GameRate : public Component {
public:
    std::vector<Button*> starButton;  // first star first; each star's children are its lit look
    Button* acceptButton = nullptr;
    MM_Manager* mmManager = nullptr;

    static constexpr int kLaunchesPastTrigger = 10;

    void RateApplication(int rate);
    void OpenPlayMarket();
    void CloseRatePanel();

    // "market://details?id=" and the store package identifier of the settings.
    static std::string StoreLink();

private:
    void Leave();
};

}  // namespace rr
