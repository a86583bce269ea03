// The farmyard that the start-up, first-launch and menu scenes show behind their interface: a
// camera facing the chicken, the light, the road with its fields, a barn, trees and clouds.
#pragma once

#include "platform/engine_animator.h"
#include "platform/engine_scene.h"

namespace rr {

struct FarmBackdrop {
    GameObject* chicken = nullptr;  // "MenuChicken"; its first child carries the model and animator
    Animator* animator = nullptr;
    Transform* camera = nullptr;  // "MainCamera"
};

FarmBackdrop BuildFarmBackdrop(Scene& scene);

}  // namespace rr
