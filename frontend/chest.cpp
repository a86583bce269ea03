/*
 * Runs the chest as a two-state cycle held in the button's interactable flag: on means ready, off
 * means waiting. Update polls the time left while the flag is off and turns it on again, and
 * ChestClick turns it off as it saves the opening time and pays. The saved ticks are read back at
 * start, so the wait carries on across restarts. The opening animation is a separate routine that
 * changes only looks, so neither the wait nor the payment depends on it finishing.
 */
#include "frontend/chest.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "frontend/mm_manager.h"
#include "platform/engine_clock.h"
#include "platform/engine_report.h"
#include "platform/engine_store.h"
#include "platform/engine_time.h"
#include "platform/tween.h"
#include "vocabulary/pref_keys.h"

namespace rr {

void Chest::OnEnable() {
    chestButton = gameObject().GetComponent<Button>();
    // An opening cut short by the chest being hidden leaves it looking closed when it returns.
    if (!chestButton || chestButton->interactable) return;
    if (prizeСoins) prizeСoins->SetActive(false);
    SetPicture(chestClose);
    SetLabelAlpha(1);
}

void Chest::Start() {
    chestButton = gameObject().GetComponent<Button>();
    Transform* glow = transform().GetChild(kSunShineChild);
    sunShine = glow ? &glow->gameObject() : nullptr;
    const PrefStore& store = Prefs();
    if (!store.HasKey(PrefKeys::kLastChestOpen)) {
        if (chestButton) chestButton->interactable = true;
        if (chestTimer) chestTimer->text = "Open";
        return;
    }
    lastChestOpen = ParseTicks(store.GetString(PrefKeys::kLastChestOpen));
    // A ready chest is not enabled here: if the scene left its button off, the first Update turns
    // it on.
    if (!IsChestReady() && chestButton) chestButton->interactable = false;
}

void Chest::Update() {
    if (!chestButton) return;
    if (!chestButton->interactable) {
        if (IsChestReady()) {
            chestButton->interactable = true;
            return;
        }
        TimerChest();
    }
    SunShine();
}

// With msToWait 5000 and 2000 ms elapsed this gives 3. At exactly 5000 ms it gives 0, which
// IsChestReady still counts as waiting.
float Chest::SecondsLeft() const {
    const uint64_t now = Clock::LocalNowTicks();
    // A clock set back before the stored opening must not lock the chest for years: it counts
    // as ready, as any opening more than the waiting time ago does.
    if (now < lastChestOpen) return -1;
    // The check above keeps this unsigned subtraction from wrapping. It stays in integers because
    // a float cannot hold large tick counts exactly.
    const uint64_t elapsedMs = (now - lastChestOpen) / Clock::kTicksPerMillisecond;
    return (msToWait - static_cast<float>(elapsedMs)) / 1000.0f;
}

// Also writes the label when ready, so asking has a visible effect.
bool Chest::IsChestReady() {
    if (SecondsLeft() >= 0) return false;
    if (chestTimer) chestTimer->text = "Open";
    return true;
}

void Chest::TimerChest() {
    if (chestTimer) chestTimer->text = TimeLeftLabel(SecondsLeft());
}

std::string Chest::TimeLeftLabel(float seconds) {
    // A scene's waiting time of years still reads as hours; nothing converts out of range.
    const float secondsLeft = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, 1e12f) : 0.0f;
    // For 3725 seconds: 1 hour leaves 125, which is 2 minutes and 5 seconds, so "1h 02m 05s".
    const long long h = static_cast<long long>(secondsLeft) / 3600;
    const float rest = secondsLeft - static_cast<float>(h) * 3600.0f;
    const long long m = static_cast<long long>(rest) / 60;
    const long long sec = std::llround(std::fmod(rest, 60.0f));
    char label[64];
    std::snprintf(label, sizeof label, "%lldh %02lldm %02llds", h, m, sec);
    return label;
}

uint64_t Chest::ParseTicks(const std::string& text) {
    uint64_t ticks = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, ticks);
    // The whole text must be digits: "12x" stops before the end and a number past 64 bits reports
    // an error, so both give 0.
    return error == std::errc() && at == end && !text.empty() ? ticks : 0;
}

void Chest::SunShine() {
    if (!sunShine) return;
    const bool ready = chestButton && chestButton->interactable;
    sunShine->SetActive(ready);
    if (ready) sunShine->transform().Rotate({0, 0, kGlowDegreesPerSecond * Time::deltaTime()});
}

void Chest::ChestClick() {
    if (!chestButton || !chestButton->interactable) return;
    // Set before the button goes off, or the next Update could still see the old opening and make
    // the chest ready again.
    lastChestOpen = Clock::LocalNowTicks();
    // The opening time and the prize are one change: a crash between them must neither open
    // the chest unpaid nor pay twice.
    Prefs().Batch([&] {
        Prefs().SetString(PrefKeys::kLastChestOpen, std::to_string(lastChestOpen));
        chestButton->interactable = false;
        if (mm_manager) mm_manager->PlayersPrize();
    });
    StartRoutine(OpenChest());
}

Routine Chest::OpenChest() {
    const double chestY = transform().position().y;
    SetLabelAlpha(0);
    Tween::Scale(transform(), {0.9f, 0.7f, 1}, 0.15f, Tween::Loop::PingPong);
    co_await Wait(0.2f);
    SetPicture(chestOpen);
    if (prizeСoins) {
        prizeСoins->SetActive(true);
        Tween::MoveY(prizeСoins->transform(), chestY + kPrizeRise, 1);
    }
    co_await Wait(0.9f);
    if (prizeСoins) prizeСoins->SetActive(false);
    co_await Wait(0.6f);
    // The prize is hidden by now, so its return to the chest's height is unseen and readies it for
    // the next opening.
    if (prizeСoins) Tween::MoveY(prizeСoins->transform(), chestY, 1);
    Tween::Scale(transform(), {1.2f, 0.7f, 1}, 0.15f, Tween::Loop::PingPong);
    co_await Wait(0.2f);
    SetPicture(chestClose);
    SetLabelAlpha(1);
}

void Chest::SetPicture(const std::string& picture) {
    if (chestImage) chestImage->picture = picture;
}

void Chest::SetLabelAlpha(float alpha) {
    if (chestTimer) chestTimer->color = {1, 1, 1, alpha};
}

void Chest::Report(rr::Report& report) const {
    report.Set("chest_ready", chestButton && chestButton->interactable);
    if (chestTimer) report.Set("chest_label", chestTimer->text);
}

}  // namespace rr
