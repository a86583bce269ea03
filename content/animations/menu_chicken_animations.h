// The menu chicken's animation: an idle that breathes and looks about, and the three dances that
// MM_Player starts through the booleans "Dance_2", "Dance_3" and "Dance_4". The bones are the
// runner's (AddChickenBones).
#pragma once

#include <memory>

#include "platform/assets/animator_controller.h"

namespace rr {

std::shared_ptr<const AnimatorController> MenuChickenController();
void RegisterMenuChickenClips();

}  // namespace rr
