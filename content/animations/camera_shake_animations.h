// The camera shake of a lost run: the run manager's animator jolts its child "MainCamera" on
// the trigger "isShake" (MenuManager::ShakeCamera) and settles back.
#pragma once

#include <memory>

#include "platform/assets/animator_controller.h"

namespace rr {

// States "idle" (the camera at rest) and "shake" (about 0.4 s of jitter, then idle again).
std::shared_ptr<const AnimatorController> CameraShakeController();

// Registers "camera_shake".
void RegisterCameraShakeClips();

}  // namespace rr
