// Paces the game scene's interstitial adverts: requests one each time the scene starts and
// counts that start, shows it when asked, and when it closes leads on to the lose panel, a
// replay or the main menu.
#pragma once

#include <memory>
#include <string>

#include "platform/ads.h"
#include "platform/engine_object.h"
#include "runner/advert_pacer.h"

namespace rr {

class MenuManager;
class PlayerMovement;

class AdMobScript_GameScene : public Component, public AdvertPacer {
public:
    AdMobScript_GameScene();

    std::unique_ptr<InterstitialAd> interstitial;
    std::string Interstitial_Ad_ID;      // setting "ads.unit.game"
    MenuManager* menuManager = nullptr;  // scene
    PlayerMovement* player = nullptr;    // scene

    void RequestInterstitial();
    void ShowInterstitialAd() override;
    void DestroyOldInterstitial();
    void HandleOnAdClosed(InterstitialAd& sender, const AdEventArgs& args);
    bool IsInterstitialLoaded() const { return interstitial && interstitial->IsLoaded(); }
    // The due test shared by every place that may show the advert: the counter has reached the
    // interval and an advert is loaded.
    bool AdvertDue() const override;

protected:
    void OnEnable() override;
};

}  // namespace rr
