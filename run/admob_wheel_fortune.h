// The advert that leads from a lost run to the wheel of fortune: requested a few seconds into
// the game scene, shown from the lose panel, and its closing loads the wheel scene.
#pragma once

#include <memory>
#include <string>

#include "platform/ads.h"
#include "platform/engine_object.h"

namespace rr {

class MenuManager;

class AdMob_WheelFortune : public Component {
public:
    AdMob_WheelFortune();

    std::unique_ptr<InterstitialAd> wheel_interstitial;
    std::string Wheel_Interstitial_Ad_ID;  // setting "ads.unit.wheel"
    MenuManager* menuManager = nullptr;    // scene

    void ShowInterstitialAd();
    bool IsInterstitialLoaded() const { return wheel_interstitial && wheel_interstitial->IsLoaded(); }

protected:
    void OnEnable() override;

private:
    Routine RequestAfterDelay();
    void RequestInterstitial();
    void HandleOnAdClosed();
};

}  // namespace rr
