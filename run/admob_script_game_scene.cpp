/*
 * Keeps one interstitial and a saved count of scene starts that paces it. Enabling the component
 * raises the count and loads an advert. MenuManager asks AdvertDue, sets isReload or isGotoMM and
 * only then shows the advert, because the close handler reads those flags to finish what the
 * button began.
 */
#include "run/admob_script_game_scene.h"

#include <cstdint>

#include "platform/engine_settings.h"
#include "platform/engine_store.h"
#include "run/menu_manager.h"
#include "runner/player_movement.h"
#include "vocabulary/pref_keys.h"

namespace rr {

namespace {
// A test unit id: the simulated network fills any id, and a release build sets the real one.
constexpr const char* kDefaultGameUnit = "ca-app-pub-3940256099942544/1033173712";
}  // namespace

AdMobScript_GameScene::AdMobScript_GameScene() : Interstitial_Ad_ID(Settings::Get("ads.unit.game", kDefaultGameUnit)) {}

void AdMobScript_GameScene::OnEnable() { RequestInterstitial(); }

void AdMobScript_GameScene::RequestInterstitial() {
    DestroyOldInterstitial();
    PrefStore& store = Prefs();
    const int32_t count = store.GetInt(PrefKeys::kNumberForAds);
    // The count stays at INT32_MAX once there, since adding one more would overflow a signed
    // integer.
    store.SetInt(PrefKeys::kNumberForAds, count < INT32_MAX ? count + 1 : count);
    interstitial = std::make_unique<InterstitialAd>(Interstitial_Ad_ID);
    interstitial->LoadAd(AdRequest{});
    interstitial->OnAdClosed(
        [this](InterstitialAd& sender, const AdEventArgs& args) { HandleOnAdClosed(sender, args); });
}

void AdMobScript_GameScene::ShowInterstitialAd() {
    // With nothing loaded the count is left alone, so the starts already counted still stand.
    if (!IsInterstitialLoaded()) return;
    Prefs().SetInt(PrefKeys::kNumberForAds, 0);
    interstitial->Show();
}

void AdMobScript_GameScene::DestroyOldInterstitial() {
    if (!interstitial) return;
    interstitial->Destroy();
    interstitial.reset();
}

bool AdMobScript_GameScene::AdvertDue() const {
    const PrefStore& store = Prefs();
    // With an interval of 3, the third start after a shown advert is due;
    // MenuManager::CheckTimePlayInGame also lifts the count to the interval in a long run.
    return store.GetInt(PrefKeys::kNumberForAds) >= store.GetInt(PrefKeys::kGamesShowAds) && IsInterstitialLoaded();
}

void AdMobScript_GameScene::HandleOnAdClosed(InterstitialAd&, const AdEventArgs&) {
    if (player->isSmash) {
        menuManager->LosePanelOn();
    } else if (menuManager->isReload) {
        menuManager->ReloadLevel();
    } else if (menuManager->isGotoMM) {
        menuManager->GoToMM();
    }
}

}  // namespace rr
