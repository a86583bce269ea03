// The camera shake clip and its two-state controller; see camera_shake_animations.h.
#include "content/animations/camera_shake_animations.h"

#include "content/animations/controller_builder.h"
#include "platform/assets/animation_clips.h"

namespace rr {

namespace {

constexpr float kShakeSeconds = 0.4f;
constexpr float kStep = 0.04f;
constexpr float kOffset = 0.1f;  // units at the strongest jolt
constexpr float kRoll = 3.0f;    // degrees at the strongest jolt

// Sideways, vertical and roll jolts, fading out; irregular so the shake does not read as a wobble.
AnimationClip Shake() {
    static constexpr float kJolts[][3] = {
        {0, 0, 0},       {1, -0.6f, 1},         {-0.8f, 0.9f, -1},  {0.9f, 0.4f, 0.8f},    {-1, -0.8f, -0.9f},
        {0.6f, 1, 0.7f}, {-0.7f, -0.5f, -0.6f}, {0.5f, 0.6f, 0.5f}, {-0.4f, -0.4f, -0.4f}, {0.2f, 0.2f, 0.2f},
        {0, 0, 0}};
    AnimationClip c(kShakeSeconds, false);
    int step = 0;
    for (const auto& j : kJolts)
        c.Key("MainCamera", kStep * static_cast<float>(step++), {j[0] * kOffset, j[1] * kOffset, 0},
              {0, 0, j[2] * kRoll});
    return c;
}

std::shared_ptr<const AnimatorController> BuildController() {
    return ControllerBuilder("idle")
        .State("idle", "")
        .State("shake", "camera_shake")
        .Go("idle", "shake", {OnTrigger("isShake")})
        .Go("shake", "idle", {}, kShakeSeconds)
        .Build();
}

}  // namespace

std::shared_ptr<const AnimatorController> CameraShakeController() {
    static const std::shared_ptr<const AnimatorController> controller = BuildController();
    return controller;
}

void RegisterCameraShakeClips() { AnimationClips::Register("camera_shake", Shake()); }

}  // namespace rr
