// The cook of the obstacle blocks: his animator (on the "Cook" object, fed by CookActivator and
// Cook) moves his child "CookBody": hops for the leaps, pan swings for the hits, and a dance
// when the run is lost.
#pragma once

#include <memory>

#include "platform/assets/animator_controller.h"

namespace rr {

inline constexpr const char* kCookBody = "CookBody";

// States "stand", "leap_left", "leap_right", "leap_up" (triggers "jumpLeft", "jumpRight",
// "jumpUp"), "hit_1".."hit_3" (triggers of the same names) and "win_1", "win_2" (likewise).
std::shared_ptr<const AnimatorController> CookController();

void RegisterCookClips();

}  // namespace rr
