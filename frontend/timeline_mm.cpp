/*
 * Takes the animator's controller away on enable and returns it once the director stops.
 */
#include "frontend/timeline_mm.h"

namespace rr {

void TimeLineMM::OnEnable() {
    if (playerAnim) {
        // Saved before it is cleared, since Update hands this same controller back.
        playerContr = playerAnim->sharedController();
        playerAnim->SetController(nullptr);
    }
    StartRoutine(SwitchOff());
}

void TimeLineMM::Update() {
    if (director && director->isPlaying()) return;
    if (fix) return;
    fix = true;
    if (playerAnim) playerAnim->SetController(playerContr);
}

Routine TimeLineMM::SwitchOff() {
    co_await Wait(kLifeSeconds);
    gameObject().SetActive(false);
}

}  // namespace rr
