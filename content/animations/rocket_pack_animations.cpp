// The rocket pack's clips and controller; see rocket_pack_animations.h.
#include "content/animations/rocket_pack_animations.h"

#include "content/animations/controller_builder.h"
#include "platform/assets/animation_clips.h"

namespace rr {

namespace {

const char* const kPack = "RocketModel";

AnimationClip Idle() {
    AnimationClip c(0.1f, true);
    c.Key(kPack, 0.0f, {0, 0, 0}, {0, 0, 0});
    c.Key(kPack, 0.05f, {0, 0.008f, 0}, {0, 0, 0.8f});
    return c;
}

// Leaning with the chicken toward `side` (-1 left, +1 right): rolled and shifted that way.
AnimationClip Lean(float side) {
    AnimationClip c(0.12f, false);
    c.Key(kPack, 0.0f, {0, 0, 0}, {0, 0, 0});
    c.Key(kPack, 0.12f, {0.04f * side, 0, 0}, {0, 0, -25 * side});
    return c;
}

// Head over heels and wobbling sideways, sagging as it goes. Keys a quarter turn apart, so
// each step's shortest path keeps turning the same way, through the wrap too.
AnimationClip Tumble() {
    AnimationClip c(0.6f, true);
    c.Key(kPack, 0.0f, {0, 0, 0}, {0, 0, 0});
    c.Key(kPack, 0.15f, {0.03f, -0.06f, -0.04f}, {90, 0, 15});
    c.Key(kPack, 0.3f, {0, -0.1f, -0.06f}, {180, 0, 0});
    c.Key(kPack, 0.45f, {-0.03f, -0.06f, -0.04f}, {270, 0, -15});
    return c;
}

std::shared_ptr<const AnimatorController> BuildController() {
    return ControllerBuilder("idle")
        .State("idle", "rocket_idle")
        .State("lean_left", "rocket_lean_left")
        .State("lean_right", "rocket_lean_right")
        .State("tumble", "rocket_tumble")
        .Go("*", "tumble", {If("isRocketFall")})
        .Go("*", "lean_left", {If("isRocketLeft"), IfNot("isRocketFall")})
        .Go("*", "lean_right", {If("isRocketRight"), IfNot("isRocketLeft"), IfNot("isRocketFall")})
        .Go("*", "idle", {IfNot("isRocketLeft"), IfNot("isRocketRight"), IfNot("isRocketFall")})
        .Build();
}

}  // namespace

std::shared_ptr<const AnimatorController> RocketPackController() {
    static const std::shared_ptr<const AnimatorController> controller = BuildController();
    return controller;
}

void RegisterRocketPackClips() {
    AnimationClips::Register("rocket_idle", Idle());
    AnimationClips::Register("rocket_lean_left", Lean(-1));
    AnimationClips::Register("rocket_lean_right", Lean(1));
    AnimationClips::Register("rocket_tumble", Tumble());
}

}  // namespace rr
