/*
 * Finds the menu model's animator, then runs a routine that idles, plays one random dance and
 * starts itself again.
 */
#include "frontend/mm_player.h"

#include <string>

#include "platform/engine_random.h"

namespace rr {

void MM_Player::Start() {
    Transform* model = transform().GetChild(kModelChild);
    anim_MM = model ? model->gameObject().GetComponentInChildren<Animator>() : nullptr;
    StartRoutine(Dance());
}

Routine MM_Player::Dance() {
    co_await Wait(kIdleSeconds);
    // The upper bound is excluded, so this draws 2, 3 or 4; dance 4 is held for less time below.
    randomAnimation = Random::Range(2, 5);
    const std::string parameter = "Dance_" + std::to_string(randomAnimation);
    if (anim_MM) anim_MM->SetBool(parameter, true);
    co_await Wait(randomAnimation == 4 ? 2.932f : 4.0f);
    if (anim_MM) anim_MM->SetBool(parameter, false);
    StartRoutine(Dance());
}

}  // namespace rr
