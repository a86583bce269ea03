// The rocket pack on the chicken's back: the pack's animator (on "Rockets", fed by
// RocketsControl) leans its child "RocketModel" into lane changes and tumbles it when the fuel
// runs out.
#pragma once

#include <memory>

#include "platform/assets/animator_controller.h"

namespace rr {

// States "idle" (a thrust shiver), "lean_left" (isRocketLeft), "lean_right" (isRocketRight) and
// "tumble" (isRocketFall, which wins over both leans).
std::shared_ptr<const AnimatorController> RocketPackController();

// Registers "rocket_idle", "rocket_lean_left", "rocket_lean_right" and "rocket_tumble".
void RegisterRocketPackClips();

}  // namespace rr
