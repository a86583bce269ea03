#include "run/menu_manager.h"

#include <algorithm>
#include <cstdint>

#include "platform/engine_random.h"
#include "platform/engine_report.h"
#include "platform/engine_scene.h"
#include "platform/engine_store.h"
#include "platform/engine_time.h"
#include "platform/run_recording.h"
#include "run/admob_script_game_scene.h"
#include "run/admob_wheel_fortune.h"
#include "run/daily_ghost.h"
#include "run/daily_road.h"
#include "run/sound_game_scene.h"
#include "run/ui_camera.h"
#include "runner/player_movement.h"
#include "vocabulary/player_settings.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/scene_names.h"

namespace rr {

namespace {
int32_t SaturatingAdd(int32_t a, int32_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}
}  // namespace

void MenuManager::Start() {
    anim = gameObject().GetComponent<Animator>();
    player = gameObject().GetComponentInParent<PlayerMovement>();
    Time::SetTargetFrameRate(300);
    Time::SetTimeScale(timeSpeed);
    StartRoutine(TimeSpeed());
    if (Transform* rocketSound = transform().GetChild(kRocketSoundChild))
        sound_source = rocketSound->gameObject().GetComponent<AudioSource>();
    if (Transform* music = transform().GetChild(kMusicChild))
        music_source = music->gameObject().GetComponent<AudioSource>();
    Prefs().SetInt(PrefKeys::kCheckRockets, 0);
    daily_ = DailyRoad::Playing();
    startZ_ = player->transform().position().z;
    seed_ = Random::CurrentSeed();
    StartRoutine(CheckTimePlayInGame());
    if (Transform* digit = ContinuePanel->transform().GetChild(kContinueDigitChild))
        continueNumbers = digit->gameObject().GetComponent<Text>();
}

Routine MenuManager::TimeSpeed() {
    if (player->isSmash) co_return;
    co_await Wait(15);
    if (player->isSmash) co_return;
    timeSpeed += 0.025f;
    // A pause in this frame (its button or a lost focus comes before the routines) holds the
    // time scale at 0; the countdown's end gives it the raised pace.
    if (!paused_) Time::SetTimeScale(timeSpeed);
    StartRoutine(TimeSpeed());
}

void MenuManager::PauseOn() {
    if (player->isFlight && sound_source) sound_source->Stop();
    if (music_source) music_source->Pause();
    Time::SetTimeScale(0);
    paused_ = true;
    player->SetEnabled(false);
    PlayUIoff();
    PausePanel->SetActive(true);
}

// A run in progress pauses when the player looks away from the game; so does one counting
// down to go on, which goes back to the pause panel.
void MenuManager::OnApplicationFocus(bool focused) {
    if (focused || player->isSmash) return;
    if (pauseButton->activeInHierarchy()) {
        PauseOn();
    } else if (ContinuePanel->activeInHierarchy()) {
        StopRoutine(countdown_);
        continueNumbers->gameObject().SetActive(false);
        continueNumbers->text = "3";
        ContinuePanel->SetActive(false);
        PausePanel->SetActive(true);
    }
}

void MenuManager::Сontinue() {
    PausePanel->SetActive(false);
    ContinuePanel->SetActive(true);
    countdown_ = StartRoutine(СontinueCycle());
}

Routine MenuManager::СontinueCycle() {
    co_await WaitRealtime(0.22f);
    GameObject& digit = continueNumbers->gameObject();
    digit.SetActive(true);
    co_await WaitRealtime(0.7f);
    continueNumbers->text = "2";
    co_await WaitRealtime(0.7f);
    continueNumbers->text = "1";
    co_await WaitRealtime(0.7f);
    digit.SetActive(false);
    continueNumbers->text = "3";
    ContinuePanel->SetActive(false);
    if (player->isFlight && sound_source) sound_source->Play();
    if (music_source) music_source->Play();
    Time::SetTimeScale(timeSpeed);
    paused_ = false;
    player->SetEnabled(true);
    PlayUIon();
}

void MenuManager::LosePanelOn() { StartRoutine(OpenLosePanel()); }

Routine MenuManager::OpenLosePanel() {
    // The loss ends a daily run's recording (once: the advert's return opens the panel again).
    if (!daily_.empty() && recording_.empty()) recording_ = RunRecording::Finish();
    co_await Wait(0.2f);
    player->SetEnabled(false);
    co_await Wait(0.2f);
    PlayUIoff();
    co_await Wait(0.2f);
    LosePanel->SetActive(true);
    if (shareButton) shareButton->SetActive(!recording_.empty());
    StartRoutine(CountScore());
    co_await Wait(0.2f);
    OpenFortuneButton->interactable = adMob_WheelFortune->IsInterstitialLoaded();
    co_await Wait(0.2f);
    StartRoutine(CountCoins());
}

Routine MenuManager::CountScore() {
    if (player->NewRecord) {
        newRecord->SetActive(true);
        UIcameraScript->ActiveUICamera();
    }
    co_await Wait(0.3f);
    sounds_afterGame->PlaySound_Score();
    if (player->NewRecord) sounds_afterGame->PlaySound_NewRecord();
    const int32_t score = player->numberOfPlayScore;
    countScoreResult = score <= 210 ? 0 : score - 200;
    while (countScoreResult < score) {
        ++countScoreResult;
        scoreGameResultText->text = FormatPlain(countScoreResult);
        co_await NextFrame();
    }
}

Routine MenuManager::CountCoins() {
    co_await Wait(0.6f);
    const int32_t coins = player->numberOfCoins;
    countCoinsResult = coins < 160 ? 0 : coins - 150;
    while (countCoinsResult < coins) {
        ++countCoinsResult;
        coinGameResultText->text = FormatSigned(countCoinsResult);
        co_await NextFrame();
    }
}

void MenuManager::SaveScoreAndCoins() {
    // Once per run: a second press while the next scene loads, or the wheel advert's save
    // followed by another button, must not bank the run's coins twice.
    if (saved_) return;
    saved_ = true;
    PrefStore& store = Prefs();
    const int32_t score = player->numberOfPlayScore;
    const int32_t coins = player->numberOfCoins;
    // A daily run left from the pause panel ends its recording here.
    if (!daily_.empty() && recording_.empty()) recording_ = RunRecording::Finish();
    // One batch: a crash between the two writes must not lose either.
    store.Batch([&] {
        if (!store.HasKey(PrefKeys::kHighScore) || store.GetInt(PrefKeys::kHighScore) < score)
            store.SetInt(PrefKeys::kHighScore, score);
        // The run that holds the high score (the runner raises it as it goes) places the flag.
        if (score > 0 && score >= store.GetInt(PrefKeys::kHighScore))
            store.SetInt(PrefKeys::kBestDistance, RunMetres());
        if (store.HasKey(PrefKeys::kCoins))
            store.SetInt(PrefKeys::kCoins, SaturatingAdd(store.GetInt(PrefKeys::kCoins), coins));
        else
            store.SetInt(PrefKeys::kCoins, coins);
        if (!daily_.empty()) SaveDailyBest(score);
    });
}

int32_t MenuManager::RunMetres() const {
    const double metres = player->transform().position().z - startZ_;
    return static_cast<int32_t>(std::clamp(metres, 0.0, static_cast<double>(INT32_MAX)));
}

// The best of the day the run was started on; a run begun before midnight counts for its day.
void MenuManager::SaveDailyBest(int32_t score) {
    PrefStore& store = Prefs();
    const bool sameDay = store.GetString(PrefKeys::kDailyBestDate) == daily_;
    if (sameDay && store.GetInt(PrefKeys::kDailyBestScore) >= score) return;
    store.SetString(PrefKeys::kDailyBestDate, daily_);
    store.SetInt(PrefKeys::kDailyBestScore, score);
    DailyGhost::Save(daily_, recording_);
}

void MenuManager::Leave(const char* scene) {
    SaveScoreAndCoins();
    Time::SetTimeScale(1);
    player->SetEnabled(true);
    SceneManager::LoadSceneAsync(scene);
}

void MenuManager::ReloadLevel() { Leave(SceneNames::kGame); }
void MenuManager::GoToMM() { Leave(SceneNames::kMainMenu); }

void MenuManager::ReloadLevelWithAD() {
    if (adMobScript_GameScene->AdvertDue()) {
        isReload = true;
        adMobScript_GameScene->ShowInterstitialAd();
    } else {
        ReloadLevel();
    }
}

void MenuManager::GoToMMWithAD() {
    if (adMobScript_GameScene->AdvertDue()) {
        isGotoMM = true;
        adMobScript_GameScene->ShowInterstitialAd();
    } else {
        GoToMM();
    }
}

Routine MenuManager::CheckTimePlayInGame() {
    co_await Wait(80);
    PrefStore& store = Prefs();
    store.SetInt(PrefKeys::kNumberForAds, store.GetInt(PrefKeys::kGamesShowAds));
}

void MenuManager::Share() {
    if (recording_.empty()) return;
    const std::string name = "roostrush-daily-" + daily_ + "-" + std::to_string(player->numberOfPlayScore) + ".rec";
    const std::string told = RunRecording::Share(name, recording_);
    if (shareResultText) shareResultText->text = told;
}

void MenuManager::Report(rr::Report& report) const {
    report.Set("seed", static_cast<int64_t>(seed_));
    if (!daily_.empty()) report.Set("daily", daily_);
    if (shareResultText && !shareResultText->text.empty()) report.Set("share_result", shareResultText->text);
}

void MenuManager::ShakeCamera() {
    if (anim && !PlayerSettings::ReducedMotion()) anim->SetTrigger("isShake");
}

void MenuManager::PlayUIoff() {
    GameInform->SetActive(false);
    pauseButton->SetActive(false);
}

void MenuManager::PlayUIon() {
    GameInform->SetActive(true);
    pauseButton->SetActive(true);
}

}  // namespace rr
