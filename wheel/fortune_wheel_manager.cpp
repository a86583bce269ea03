/*
 * Runs a wheel spin from the press to the prize. TurnWheel draws the sector and fixes the final
 * angle before anything moves; Update then eases the circle to that angle and, when the time is
 * up, turns the resting angle into a prize for the stored bank. _isStarted links the two, and the
 * coin text counts from PreviousCoinsAmount to CurrentCoinsAmount in a routine of its own.
 */
#include "wheel/fortune_wheel_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "frontend/store_counter.h"
#include "platform/engine_random.h"
#include "platform/engine_report.h"
#include "platform/engine_scene.h"
#include "platform/engine_store.h"
#include "platform/engine_time.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/scene_names.h"

namespace rr {

namespace {

constexpr Color kIdle{1, 1, 1, 1};
constexpr Color kBlocked{1, 1, 1, 0.5f};

constexpr int32_t kOffSectorPrize = 300;

}  // namespace

// Resting angles run from 0 down to -330 in steps of 30 and give indices 0 to 11, so -90 pays
// kPrizes[3]. The checks keep every other angle from becoming an index.
int32_t FortuneWheelManager::PrizeAt(int restAngle) {
    if (restAngle > 0 || restAngle % 30 != 0 || restAngle <= -360) return kOffSectorPrize;
    return kPrizes[static_cast<size_t>(-restAngle / 30)];
}

void FortuneWheelManager::Start() {
    Time::SetTargetFrameRate(300);
    const PrefStore& store = Prefs();
    CurrentCoinsAmount = store.HasKey(PrefKeys::kCoins) ? store.GetInt(PrefKeys::kCoins) : 0;
    PreviousCoinsAmount = CurrentCoinsAmount;
    CurrentCoinsText->text = FormatPlain(CurrentCoinsAmount);
}

void FortuneWheelManager::TurnWheel() {
    // Once a spin has started the button stays blocked; a second press, however it arrives,
    // must not start another.
    if (_isStarted || !TurnButton->interactable || CurrentCoinsAmount < TurnCost) return;
    _currentLerpRotationTime = 0;
    _sectorsAngles = {30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330, 360};
    const int index = Random::Range(0, kSectors);
    _isStarted = true;
    PreviousCoinsAmount = CurrentCoinsAmount;
    CurrentCoinsAmount = StoreCounter::Saturated(static_cast<int64_t>(CurrentCoinsAmount) - TurnCost);
    // Five full turns (1800 degrees) come on top of the sector: index 2 gives -(90 + 1800) =
    // -1890, which comes to rest at -90. The last sector's 360 comes to rest at 0.
    _finalAngle = -(_sectorsAngles[static_cast<size_t>(index)] + 1800);
    lastSector_ = 0;
    StartRoutine(HideCoinsDelta());
    StartRoutine(UpdateCoinsAmount());
}

void FortuneWheelManager::Update() {
    auto* closeButton = Close->GetComponent<Button>();
    closeButton->SetEnabled(!_isStarted);
    Close->GetComponent<Image>()->color = _isStarted ? kBlocked : kIdle;
    if (!_isStarted) return;

    TurnButton->interactable = false;
    TurnButton->gameObject().GetComponent<Image>()->color = kBlocked;
    _currentLerpRotationTime += Time::deltaTime();
    if (_currentLerpRotationTime > kSpinSeconds) {
        _isStarted = false;
        // Cutting the overshoot makes t exactly 1 below, so this last frame lands on _finalAngle
        // even though _startAngle has just changed.
        _currentLerpRotationTime = kSpinSeconds;
        // This must come before the award, which reads the resting angle from _startAngle.
        _startAngle = std::fmod(_finalAngle, 360.0f);
        GiveAwardByAngle();
        StartRoutine(HideCoinsDelta());
    }
    const float t = _currentLerpRotationTime / kSpinSeconds;
    // The curve is flat at both ends, so the wheel starts and stops gently; at t = 0.5 it gives
    // 0.125 * 4 = 0.5, half the way.
    const float e = std::clamp(t * t * t * (t * (6 * t - 15) + 10), 0.0f, 1.0f);
    const float angle = _startAngle + (_finalAngle - _startAngle) * e;
    Circle->transform().SetLocalEulerAngles({0, 0, angle});
    TickPastSectors(angle);
}

// A click each time a sector's edge passes the pointer, so the wheel is heard slowing down.
void FortuneWheelManager::TickPastSectors(float angle) {
    const int sector = static_cast<int>(std::floor(std::abs(angle) / kSectorDegrees));
    // Only a change of sector counts, so several edges passed within one frame make a single
    // click.
    if (sector == lastSector_) return;
    lastSector_ = sector;
    if (audioSource) audioSource->PlayOneShot(sound_Tick);
}

void FortuneWheelManager::GiveAwardByAngle() { RewardCoins(PrizeAt(static_cast<int>(_startAngle))); }

void FortuneWheelManager::RewardCoins(int32_t awardCoins) {
    prize_ = awardCoins;
    // The sum is taken in 64 bits so that it cannot overflow before it is saturated.
    CurrentCoinsAmount = StoreCounter::Saturated(static_cast<int64_t>(CurrentCoinsAmount) + awardCoins);
    CoinsDeltaText->text = "+" + FormatPlain(awardCoins);
    CoinsDeltaText->gameObject().SetActive(true);
    // The bank saturates instead of wrapping round past the largest total.
    StoreCounter::Add(PrefKeys::kCoins, awardCoins);
    if (audioSource) audioSource->PlayOneShot(sound_Prize);
    StartRoutine(UpdateCoinsAmount());
}

Routine FortuneWheelManager::HideCoinsDelta() {
    co_await Wait(1);
    CoinsDeltaText->gameObject().SetActive(false);
}

// Shows a share of the difference each frame: going from 100 to 400, half the time shows 250. The
// difference is taken in double, which holds any 32-bit amounts without overflow.
Routine FortuneWheelManager::UpdateCoinsAmount() {
    float elapsed = 0;
    while (elapsed < kCountUpSeconds) {
        const double shown = PreviousCoinsAmount + (static_cast<double>(CurrentCoinsAmount) - PreviousCoinsAmount) *
                                                       (elapsed / kCountUpSeconds);
        CurrentCoinsText->text = FormatPlain(static_cast<long long>(std::floor(shown)));
        elapsed += Time::deltaTime();
        co_await EndOfFrame();
    }
    // The loop ends before the share reaches 1, so the exact total is written here, and the next
    // count starts from it.
    PreviousCoinsAmount = CurrentCoinsAmount;
    CurrentCoinsText->text = FormatPlain(CurrentCoinsAmount);
}

void FortuneWheelManager::GoToMM() {
    // A further press while the menu is loading must not start a second load.
    if (isLoad) return;
    SceneManager::LoadSceneAsync(SceneNames::kMainMenu);
    isLoad = true;
}

void FortuneWheelManager::Report(rr::Report& report) const { report.Set("wheel_prize", static_cast<int64_t>(prize_)); }

}  // namespace rr
