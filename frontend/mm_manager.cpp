/*
 * Fills the menu from the preference store at start and handles its controls. The store holds the
 * sound switch and the coins, and the fields here mirror them or track which panels show.
 * Visibility goes through toggles, so each hiding call needs a matching one to bring the controls
 * back. Both run starters share one latch and load the same game scene, differing in what they
 * tell the daily road and in the random seed.
 */
#include "frontend/mm_manager.h"

#include "frontend/settings_panel_mm.h"
#include "frontend/store_counter.h"
#include "platform/engine_audio.h"
#include "platform/engine_random.h"
#include "platform/engine_report.h"
#include "platform/engine_scene.h"
#include "platform/engine_store.h"
#include "platform/engine_time.h"
#include "run/daily_road.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/scene_names.h"

namespace rr {

namespace {
// Scene references may be unset, so a missing object is skipped.
void Show(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void MM_Manager::Start() {
    Time::SetTargetFrameRate(300);
    HighScoreInform();
    CheckAudio();
    OpenRatePanel();
}

void MM_Manager::HighScoreInform() {
    const PrefStore& store = Prefs();
    if (highScoreText)
        highScoreText->text =
            FormatSixDigits(store.HasKey(PrefKeys::kHighScore) ? store.GetInt(PrefKeys::kHighScore) : 0);
    // A best of another day reads as none: the daily road is new each day.
    const bool today = store.GetString(PrefKeys::kDailyBestDate) == DailyRoad::Today();
    if (dailyScoreText) dailyScoreText->text = FormatSixDigits(today ? store.GetInt(PrefKeys::kDailyBestScore) : 0);
}

void MM_Manager::CheckAudio() {
    const PrefStore& store = Prefs();
    // An absent key means sound on; a stored value other than 1 means off.
    soundOn = !store.HasKey(PrefKeys::kAudio) || store.GetInt(PrefKeys::kAudio) == 1;
    // Sound on plays each group at the settings panel's level (1 and 2 dB unless changed there).
    AudioMixer::SetFloat("MMAudioMaster", soundOn ? SettingsPanel_MM::MusicDecibels() : kSilentDecibels);
    AudioMixer::SetFloat("GameAudioMaster", soundOn ? SettingsPanel_MM::EffectsDecibels() : kSilentDecibels);
    if (button_Sound)
        if (auto* image = button_Sound->GetComponent<Image>()) image->picture = soundOn ? imageSoundOn : imageSoundOff;
}

void MM_Manager::SoundOnOff() {
    // Only the store is written here; CheckAudio reads it back and updates soundOn, the mixers and
    // the picture together.
    Prefs().SetInt(PrefKeys::kAudio, soundOn ? 0 : 1);
    CheckAudio();
}

void MM_Manager::OpenRatePanel() {
    // The match is exact, so with the default of 3 the panel opens at a count of 3 only. Leaving
    // the panel adds 10, giving 13, and returning to the menu does not reopen it.
    if (Prefs().GetInt(PrefKeys::kNumberLaunch) != whenOpenRatePanel) return;
    Show(RatePanel, true);
    Turn_ON_or_OFF_Buttons();
}

// Flips whatever state it finds, so an unpaired call leaves the controls the wrong way round.
void MM_Manager::Turn_ON_or_OFF_Buttons() {
    buttonsON = !buttonsON;
    for (GameObject* control : {GO, Daily, Store, Audio, Prize}) Show(control, buttonsON);
}

void MM_Manager::OpenOrCloseShop() {
    shopOpen = !shopOpen;
    Show(shop, shopOpen);
    Show(MMcanvas, !shopOpen);
}

void MM_Manager::PlayersPrize() {
    const int32_t total = StoreCounter::Add(PrefKeys::kCoins, kChestPrize);
    if (numberOfCoinsText) numberOfCoinsText->text = FormatPlain(total);
}

void MM_Manager::StartGame() {
    // The load is asynchronous and the menu stays up meanwhile; this stops a second press, here or
    // on the daily button, from starting another load.
    if (pressedGO) return;
    pressedGO = true;
    DailyRoad::SetPlaying("");
    Random::Restore();  // Play draws on from the session's seed, whatever daily runs came between
    Time::SetTimeScale(1);
    SceneManager::LoadSceneAsync(SceneNames::kGame);
}

void MM_Manager::StartDaily() {
    if (pressedGO) return;
    pressedGO = true;
    DailyRoad::SetPlaying(DailyRoad::Today());
    Time::SetTimeScale(1);
    SceneManager::LoadSceneAsync(SceneNames::kGame);
}

void MM_Manager::Report(rr::Report& report) const {
    report.Set("sound_on", soundOn);
    report.Set("menu_buttons_shown", buttonsON);
    report.Set("shop_open", shopOpen);
    if (highScoreText) report.Set("menu_high_score", highScoreText->text);
    if (dailyScoreText) report.Set("menu_daily_score", dailyScoreText->text);
    if (numberOfCoinsText) report.Set("menu_coins", numberOfCoinsText->text);
}

}  // namespace rr
