// The menu chicken's clips and state machine; see menu_chicken_animations.h. Rotation signs as
// in chicken_animations.cpp: the left wing lifts with -z, the right one with +z.
#include "content/animations/menu_chicken_animations.h"

#include "content/animations/chicken_animations.h"
#include "content/animations/controller_builder.h"
#include "platform/assets/animation_clips.h"

namespace rr {

namespace {

const Vec3 kNone{0, 0, 0};

// Breathing, a glance to each side and a lazy wing shuffle.
AnimationClip Idle() {
    AnimationClip c(2.4f, true);
    c.Key("body", 0.0f, kNone, kNone, {1, 1, 1});
    c.Key("body", 0.6f, {0, 0.015f, 0}, kNone, {1.02f, 1.03f, 1.02f});
    c.Key("body", 1.2f, kNone, kNone, {1, 1, 1});
    c.Key("body", 1.8f, {0, 0.015f, 0}, kNone, {1.02f, 1.03f, 1.02f});
    c.Key("head", 0.0f, kNone, kNone);
    c.Key("head", 0.5f, kNone, {-5, 25, 0});
    c.Key("head", 1.0f, kNone, {-5, 25, 0});
    c.Key("head", 1.3f, kNone, kNone);
    c.Key("head", 1.7f, kNone, {-5, -25, 0});
    c.Key("head", 2.1f, kNone, {-5, -25, 0});
    Wings(c, 0.0f, 4, 4);
    Wings(c, 1.2f, 10, 10);
    return c;
}

// Hops on the spot flapping both wings.
AnimationClip FlapHop() {
    AnimationClip c(0.5f, true);
    c.Key("root", 0.0f, kNone, kNone);
    c.Key("root", 0.25f, {0, 0.25f, 0}, {-8, 0, 0});
    Wings(c, 0.0f, 20, 20);
    Wings(c, 0.125f, 110, 110);
    Wings(c, 0.25f, 30, 30);
    Wings(c, 0.375f, 110, 110);
    c.Key("leg_l", 0.0f, kNone, kNone);
    c.Key("leg_l", 0.25f, kNone, {-35, 0, 0});
    c.Key("leg_r", 0.0f, kNone, kNone);
    c.Key("leg_r", 0.25f, kNone, {-35, 0, 0});
    c.Key("head", 0.0f, kNone, {10, 0, 0});
    c.Key("head", 0.25f, kNone, {-15, 0, 0});
    return c;
}

// Sways from side to side, leaning and turning into each step, one wing up at a time.
AnimationClip Sway() {
    AnimationClip c(1.0f, true);
    c.Key("root", 0.0f, kNone, {0, 25, -14});
    c.Key("root", 0.5f, kNone, {0, -25, 14});
    c.Key("head", 0.0f, kNone, {0, 0, 18});
    c.Key("head", 0.5f, kNone, {0, 0, -18});
    Wings(c, 0.0f, 95, 10);
    Wings(c, 0.5f, 10, 95);
    c.Key("leg_l", 0.0f, {0, 0.05f, 0}, {-30, 0, 0});
    c.Key("leg_l", 0.5f, kNone, kNone);
    c.Key("leg_r", 0.0f, kNone, kNone);
    c.Key("leg_r", 0.5f, {0, 0.05f, 0}, {-30, 0, 0});
    return c;
}

// A full pirouette with the wings out, ending in a little bow; as long as its dance.
AnimationClip Spin() {
    AnimationClip c(2.932f, false);
    c.Key("root", 0.0f, kNone, kNone);
    c.Key("root", 0.6f, {0, 0.1f, 0}, {0, 120, 0});
    c.Key("root", 1.2f, {0, 0.1f, 0}, {0, 240, 0});
    c.Key("root", 1.8f, kNone, {0, 360, 0});
    c.Key("root", 2.3f, kNone, {25, 360, 0});
    c.Key("root", 2.932f, kNone, {0, 360, 0});
    Wings(c, 0.0f, 10, 10);
    Wings(c, 0.3f, 80, 80);
    Wings(c, 1.8f, 80, 80);
    Wings(c, 2.3f, 40, 40);
    Wings(c, 2.932f, 5, 5);
    return c;
}

struct StateClip {
    const char* state;
    const char* clip;
    AnimationClip (*build)();
};
constexpr StateClip kStates[] = {
    {"idle", "menu_chicken_idle", Idle},
    {"dance_2", "menu_chicken_flap_hop", FlapHop},
    {"dance_3", "menu_chicken_sway", Sway},
    {"dance_4", "menu_chicken_spin", Spin},
};

}  // namespace

std::shared_ptr<const AnimatorController> MenuChickenController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        ControllerBuilder b("idle");
        for (const StateClip& s : kStates) b.State(s.state, s.clip);
        b.Go("idle", "dance_2", {If("Dance_2")})
            .Go("idle", "dance_3", {If("Dance_3")})
            .Go("idle", "dance_4", {If("Dance_4")})
            .Go("dance_2", "idle", {IfNot("Dance_2")})
            .Go("dance_3", "idle", {IfNot("Dance_3")})
            .Go("dance_4", "idle", {IfNot("Dance_4")});
        return b.Build();
    }();
    return controller;
}

void RegisterMenuChickenClips() {
    for (const StateClip& s : kStates) AnimationClips::Register(s.clip, s.build());
}

}  // namespace rr
