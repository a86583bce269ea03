/*
 * Loads an interstitial of its own after a delay and turns its closing into the move to the wheel
 * scene. MenuManager's lose panel enables the fortune button only if the advert is loaded when the
 * panel opens.
 */
#include "run/admob_wheel_fortune.h"

#include "platform/engine_scene.h"
#include "platform/engine_settings.h"
#include "platform/engine_time.h"
#include "run/menu_manager.h"
#include "vocabulary/scene_names.h"

namespace rr {

namespace {
constexpr const char* kDefaultWheelUnit = "ca-app-pub-3940256099942544/8691691433";
}  // namespace

AdMob_WheelFortune::AdMob_WheelFortune()
    : Wheel_Interstitial_Ad_ID(Settings::Get("ads.unit.wheel", kDefaultWheelUnit)) {}

void AdMob_WheelFortune::OnEnable() { StartRoutine(RequestAfterDelay()); }

Routine AdMob_WheelFortune::RequestAfterDelay() {
    co_await Wait(3);
    RequestInterstitial();
}

void AdMob_WheelFortune::RequestInterstitial() {
    if (wheel_interstitial) wheel_interstitial->Destroy();
    wheel_interstitial = std::make_unique<InterstitialAd>(Wheel_Interstitial_Ad_ID);
    wheel_interstitial->LoadAd(AdRequest{});
    wheel_interstitial->OnAdClosed([this](InterstitialAd&, const AdEventArgs&) { HandleOnAdClosed(); });
}

void AdMob_WheelFortune::ShowInterstitialAd() {
    if (!IsInterstitialLoaded()) return;
    // Saved before the advert, because its closing loads the next scene without passing through
    // MenuManager::Leave, which saves for the other exits.
    menuManager->SaveScoreAndCoins();
    wheel_interstitial->Show();
}

void AdMob_WheelFortune::HandleOnAdClosed() {
    // MenuManager::TimeSpeed may have raised the scale during the run, and the wheel scene should
    // not inherit that pace.
    Time::SetTimeScale(1);
    SceneManager::LoadSceneAsync(SceneNames::kWheelOfFortune);
}

}  // namespace rr
