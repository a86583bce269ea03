/*
 * Waits on each enable, then scales to 1; a speedScale of 50 gives 0.5.
 */
#include "frontend/ui_score_scale.h"

#include "platform/tween.h"

namespace rr {

void UI_ScoreScale::OnEnable() { StartRoutine(ScaleIn()); }

Routine UI_ScoreScale::ScaleIn() {
    co_await Wait(delayScale);
    Tween::Scale(transform(), Vec3(1), speedScale / 100);
}

}  // namespace rr
