/*
 * Lights the stars up to the chosen one and, on either way out, moves the launch counter before
 * restoring the menu's buttons and destroying the panel.
 */
#include "frontend/game_rate.h"

#include "frontend/mm_manager.h"
#include "frontend/store_counter.h"
#include "platform/engine_application.h"
#include "platform/engine_settings.h"
#include "vocabulary/pref_keys.h"

namespace rr {

void GameRate::RateApplication(int rate) {
    if (rate >= 1 && acceptButton) acceptButton->interactable = true;
    for (size_t i = 0; i < starButton.size(); ++i) {
        if (!starButton[i]) continue;
        Transform& star = starButton[i]->transform();
        // A rate of 3 lights indexes 0 to 2. The signed cast keeps a negative rate from comparing
        // as a huge unsigned number.
        const bool lit = static_cast<int64_t>(i) < rate;
        for (int c = 0; c < star.childCount(); ++c) star.GetChild(c)->gameObject().SetActive(lit);
    }
}

std::string GameRate::StoreLink() {
    return "market://details?id=" + Settings::Get("store.package", "com.roostrush.game");
}

void GameRate::OpenPlayMarket() {
    StoreCounter::Add(PrefKeys::kNumberLaunch, kLaunchesPastTrigger);
    Application::OpenURL(StoreLink());
    Leave();
}

void GameRate::CloseRatePanel() {
    StoreCounter::Add(PrefKeys::kNumberLaunch, kLaunchesPastTrigger);
    Leave();
}

void GameRate::Leave() {
    // This call is a toggle, so it must pair with the one made when the panel opened.
    if (mmManager) mmManager->Turn_ON_or_OFF_Buttons();
    Destroy(gameObject());
}

}  // namespace rr
