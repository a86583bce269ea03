/*
 * Start resets the advert counters, then either shows the terms or goes straight to DefaultLoad,
 * which the panel's accept also calls. From there the launch is counted and ChooseLoading picks
 * the scene by the stored first-launch mark. Both choices end in LoadWithProgress, which feeds the
 * bar once a frame until the load is done.
 */
#include "frontend/loading_manager.h"

#include <algorithm>
#include <cmath>

#include "frontend/store_counter.h"
#include "platform/ads.h"
#include "platform/engine_application.h"
#include "platform/engine_settings.h"
#include "platform/engine_store.h"
#include "platform/engine_time.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/scene_names.h"

namespace rr {

void Loading_Manager::Start() {
    Time::SetTargetFrameRate(300);
    MobileAds::Initialize();
    PrefStore& store = Prefs();
    store.SetInt(PrefKeys::kGamesShowAds, gamesForShowADS);
    store.SetInt(PrefKeys::kNumberForAds, 0);
    if (store.GetInt(PrefKeys::kFirstLaunch) != 0)
        DefaultLoad();
    else
        ShowConditions();
}

void Loading_Manager::ShowConditions() {
    if (conditionsPanel) conditionsPanel->SetActive(true);
}

void Loading_Manager::HideConditions() {
    if (conditionsPanel) conditionsPanel->SetActive(false);
}

void Loading_Manager::DefaultLoad() {
    StartRoutine(ChooseLoading());
    CheckNumberLaunch();
}

Routine Loading_Manager::ChooseLoading() {
    co_await Wait(1.0f);
    PrefStore& store = Prefs();
    if (store.GetInt(PrefKeys::kFirstLaunch) != 0) {
        StartRoutine(LoadMainMenu());
    } else {
        // The mark is stored only here, after the terms were accepted and the wait has passed, so
        // quitting earlier shows the terms again next time.
        store.SetInt(PrefKeys::kFirstLaunch, 1);
        StartRoutine(LoadFirstLaunch());
    }
}

Routine Loading_Manager::LoadFirstLaunch() { return LoadWithProgress(SceneNames::kFirstLaunch); }
Routine Loading_Manager::LoadMainMenu() { return LoadWithProgress(SceneNames::kMainMenu); }

Routine Loading_Manager::LoadWithProgress(const char* scene) {
    load_ = SceneManager::LoadSceneAsync(scene);
    while (!load_->isDone) {
        if (slider) slider->value = BarValue(load_->progress);
        co_await NextFrame();
    }
}

// A progress of 0.45 fills half the bar and 0.9 fills it; a value that is not finite reads as
// empty.
float Loading_Manager::BarValue(float progress) {
    return std::isfinite(progress) ? std::clamp(progress / 0.9f, 0.0f, 1.0f) : 0.0f;
}

void Loading_Manager::CheckNumberLaunch() { StoreCounter::Add(PrefKeys::kNumberLaunch, 1); }

void Loading_Manager::Open_TermsAndConditions() {
    Application::OpenURL(Settings::Get("links.terms", "https://roostrush.example.com/terms"));
}

void Loading_Manager::Open_PrivacyPolicy() {
    Application::OpenURL(Settings::Get("links.privacy", "https://roostrush.example.com/privacy"));
}

}  // namespace rr
