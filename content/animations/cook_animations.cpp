// The cook's clips and controller; see cook_animations.h.
#include "content/animations/cook_animations.h"

#include "content/animations/controller_builder.h"
#include "platform/assets/animation_clips.h"

namespace rr {

namespace {

AnimationClip Stand() {
    AnimationClip c(1.2f, true);
    c.Key(kCookBody, 0.0f, {0, 0, 0}, {0, 0, 0});
    // There is no key at 1.2 s: the loop's wrap carries the body from here back to the first key.
    c.Key(kCookBody, 0.6f, {0, 0.04f, 0}, {0, 0, 2});
    return c;
}

// A hop that lasts as long as the leap moves him (0.5 s sideways, 0.7 s up), leaning into it.
AnimationClip Leap(float side, float seconds, float height) {
    AnimationClip c(seconds, false);
    c.Key(kCookBody, 0.0f, {0, 0, 0}, {0, 0, 0});
    // The top of the hop is at half time. Side -1 rolls the body by +20 degrees and side 1 by -20;
    // side 0, the leap up, has no roll and pitches by -15 instead.
    c.Key(kCookBody, seconds * 0.5f, {0, height, 0}, {side == 0 ? -15.0f : 0.0f, 0, -20 * side});
    c.Key(kCookBody, seconds, {0, 0, 0}, {0, 0, 0});
    return c;
}

// A swing of the pan: a twist of the whole body one way (`turn`) and back.
AnimationClip Hit(float turn) {
    // The length equals the exit time of the hit states in BuildController; change both together,
    // or the swing is cut off or its end pose lingers.
    AnimationClip c(0.45f, false);
    c.Key(kCookBody, 0.0f, {0, 0, 0}, {0, 0, 0});
    c.Key(kCookBody, 0.15f, {0, 0.05f, 0}, {-10, turn, 0});
    c.Key(kCookBody, 0.45f, {0, 0, 0}, {0, 0, 0});
    return c;
}

// One loop is one bounce: down at 0 s leaning by -sway, at the top at 0.25 s leaning by +sway,
// then back through the wrap.
AnimationClip Win(float bounce, float sway) {
    AnimationClip c(0.5f, true);
    c.Key(kCookBody, 0.0f, {0, 0, 0}, {0, 0, -sway});
    c.Key(kCookBody, 0.25f, {0, bounce, 0}, {0, 0, sway});
    return c;
}

// The returns to "stand" have no conditions, so the exit time alone decides when a leap or hit
// ends.
std::shared_ptr<const AnimatorController> BuildController() {
    ControllerBuilder b("stand");
    b.State("stand", "cook_stand")
        .State("leap_left", "cook_leap_left")
        .State("leap_right", "cook_leap_right")
        .State("leap_up", "cook_leap_up")
        .Go("*", "leap_left", {OnTrigger("jumpLeft")})
        .Go("*", "leap_right", {OnTrigger("jumpRight")})
        .Go("*", "leap_up", {OnTrigger("jumpUp")})
        .Go({"leap_left", "leap_right"}, "stand", {}, 0.5f)
        .Go("leap_up", "stand", {}, 0.7f);
    // One name serves as both state and trigger, and with "cook_" in front it must match a clip
    // registered in RegisterCookClips.
    for (const char* hit : {"hit_1", "hit_2", "hit_3"})
        b.State(hit, std::string("cook_") + hit).Go("*", hit, {OnTrigger(hit)}).Go(hit, "stand", {}, 0.45f);
    // The wins get no way back to "stand", so the dance loops until a trigger starts another
    // state.
    for (const char* win : {"win_1", "win_2"}) b.State(win, std::string("cook_") + win).Go("*", win, {OnTrigger(win)});
    return b.Build();
}

}  // namespace

std::shared_ptr<const AnimatorController> CookController() {
    static const std::shared_ptr<const AnimatorController> controller = BuildController();
    return controller;
}

void RegisterCookClips() {
    AnimationClips::Register("cook_stand", Stand());
    // The seconds passed for the leaps repeat the exit times in BuildController: 0.5 sideways, 0.7
    // up.
    AnimationClips::Register("cook_leap_left", Leap(-1, 0.5f, 0.6f));
    AnimationClips::Register("cook_leap_right", Leap(1, 0.5f, 0.6f));
    AnimationClips::Register("cook_leap_up", Leap(0, 0.7f, 1.2f));
    AnimationClips::Register("cook_hit_1", Hit(35));
    AnimationClips::Register("cook_hit_2", Hit(-35));
    AnimationClips::Register("cook_hit_3", Hit(60));
    AnimationClips::Register("cook_win_1", Win(0.3f, 8));
    AnimationClips::Register("cook_win_2", Win(0.15f, 18));
}

}  // namespace rr
