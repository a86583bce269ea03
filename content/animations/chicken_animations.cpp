// The chicken's bones, clips and state machine; see chicken_animations.h.
//
// Rotation signs (degrees about the bone's own axes): +x tips the top forward and swings a
// hanging leg back; +z rolls the top toward -x (a lean to the chicken's left) and swings what
// hangs below toward +x, so the left wing lifts with -z and the right wing with +z; +y turns
// the chicken to its right.
#include "content/animations/chicken_animations.h"

#include <string>

#include "content/animations/controller_builder.h"
#include "content/models/chicken_model.h"
#include "platform/assets/animation_clips.h"

namespace rr {

namespace {

const Vec3 kNone{0, 0, 0};
const Vec3 kFlat{1, 1, 1};

void Legs(AnimationClip& c, float t, const Vec3& offset, float left, float right, const Vec3& scale = kFlat) {
    c.Key("leg_l", t, offset, {left, 0, 0}, scale);
    c.Key("leg_r", t, offset, {right, 0, 0}, scale);
}

// Legs alternating, the body bobbing once per step and swaying, the head nodding, the wings
// flapping a little.
AnimationClip Run() {
    AnimationClip c(0.4f, true);
    Legs(c, 0.0f, kNone, -32, 32);
    Legs(c, 0.2f, kNone, 32, -32);
    c.Key("body", 0.0f, kNone, {8, 0, -3});
    c.Key("body", 0.1f, {0, 0.05f, 0}, {8, 0, 0});
    c.Key("body", 0.2f, kNone, {8, 0, 3});
    c.Key("body", 0.3f, {0, 0.05f, 0}, {8, 0, 0});
    c.Key("head", 0.0f, kNone, {-4, 0, 0});
    c.Key("head", 0.1f, kNone, {-10, 0, 0});
    c.Key("head", 0.2f, kNone, {-4, 0, 0});
    c.Key("head", 0.3f, kNone, {-10, 0, 0});
    Wings(c, 0.0f, 8, 8);
    Wings(c, 0.1f, 24, 24);
    Wings(c, 0.2f, 8, 8);
    Wings(c, 0.3f, 24, 24);
    return c;
}

// Wings thrown up, legs tucked under, the chest up; then held.
AnimationClip Jump() {
    AnimationClip c(0.35f, false);
    Wings(c, 0.0f, 20, 20);
    Wings(c, 0.12f, 120, 120);
    Wings(c, 0.35f, 100, 100);
    Legs(c, 0.0f, kNone, 0, 0);
    Legs(c, 0.12f, {0, 0.06f, 0}, -50, -50, {1, 0.85f, 1});
    c.Key("body", 0.0f, kNone, kNone);
    c.Key("body", 0.12f, {0, 0.03f, 0}, {-10, 0, 0});
    c.Key("head", 0.12f, kNone, {-12, 0, 0});
    return c;
}

// Coming down: wings up high and fluttering, legs stretched for the ground, head up.
AnimationClip FastFall() {
    AnimationClip c(0.16f, true);
    Wings(c, 0.0f, 150, 150);
    Wings(c, 0.08f, 168, 168);
    Legs(c, 0.0f, kNone, 10, 10, {1, 1.1f, 1});
    c.Key("body", 0.0f, {0, 0.04f, 0}, {-6, 0, 0});
    c.Key("head", 0.0f, kNone, {-20, 0, 0});
    return c;
}

// A quick hop toward `side` (-1 left, +1 right): the whole bird leans and turns into the lane
// change, the outer wing flares for balance, the legs tuck.
AnimationClip Hop(float side) {
    AnimationClip c(0.26f, false);
    c.Key("root", 0.0f, kNone, kNone);
    c.Key("root", 0.08f, {0.05f * side, 0.22f, 0}, {0, 10 * side, -18 * side});
    c.Key("root", 0.18f, {0.02f * side, 0.12f, 0}, {0, 5 * side, -10 * side});
    c.Key("root", 0.26f, kNone, kNone);
    const float inner = 45, outer = 70;
    Wings(c, 0.0f, 10, 10);
    Wings(c, 0.08f, side < 0 ? inner : outer, side < 0 ? outer : inner);
    Wings(c, 0.26f, 10, 10);
    Legs(c, 0.0f, kNone, 0, 0);
    Legs(c, 0.08f, {0, 0.04f, 0}, -30, -30);
    Legs(c, 0.26f, kNone, 0, 0);
    return c;
}

// Low and flat like a sliding penguin: body squashed toward the ground, head stretched ahead,
// legs swept back, wings a little out.
AnimationClip Slide() {
    AnimationClip c(0.12f, false);
    c.Key("body", 0.0f, kNone, kNone);
    c.Key("body", 0.12f, {0, -0.2f, 0.05f}, {12, 0, 0}, {1.08f, 0.78f, 1.12f});
    c.Key("head", 0.0f, kNone, kNone);
    c.Key("head", 0.12f, {0, -0.1f, 0.12f}, {15, 0, 0});
    Legs(c, 0.0f, kNone, 0, 0);
    Legs(c, 0.12f, {0, 0.05f, 0}, 75, 75);
    Wings(c, 0.0f, 0, 0);
    Wings(c, 0.12f, 25, 25);
    return c;
}

// Dizzy: the bird wobbles side to side on its feet, the head circles, the wings flail.
AnimationClip Hit() {
    AnimationClip c(0.33f, true);
    c.Key("root", 0.0f, kNone, {0, 0, 12});
    c.Key("root", 0.165f, kNone, {0, 0, -12});
    c.Key("head", 0.0f, kNone, {-5, 25, -10});
    c.Key("head", 0.08f, kNone, {5, 0, 0});
    c.Key("head", 0.165f, kNone, {-5, -25, 10});
    c.Key("head", 0.25f, kNone, {5, 0, 0});
    Wings(c, 0.0f, 60, 30);
    Wings(c, 0.08f, 30, 60);
    Wings(c, 0.165f, 60, 30);
    Wings(c, 0.25f, 30, 60);
    c.Key("body", 0.0f, kNone, {-5, 0, 0});
    return c;
}

// Knocked over onto its left side with a small bounce, feet in the air, head lolling; held.
// Rolled 90 degrees about the feet, the body would sink into the ground: the root lifts by the
// body's half width and shifts back under it.
AnimationClip Smash() {
    AnimationClip c(0.5f, false);
    c.Key("root", 0.0f, kNone, kNone);
    c.Key("root", 0.15f, {0.05f, 0.05f, 0}, {0, 0, 35});
    c.Key("root", 0.35f, {0.25f, 0.3f, 0}, {0, 0, 90});
    c.Key("root", 0.42f, {0.25f, 0.34f, 0}, {0, 0, 80});
    c.Key("root", 0.5f, {0.25f, 0.3f, 0}, {0, 0, 90});
    // Legs at +90 about z point along the body's +x, which the fall turns straight up.
    c.Key("leg_l", 0.0f, kNone, kNone);
    c.Key("leg_l", 0.35f, kNone, {0, 0, 90});
    c.Key("leg_r", 0.0f, kNone, kNone);
    c.Key("leg_r", 0.35f, kNone, {0, 0, 80});
    Wings(c, 0.0f, 0, 0);
    Wings(c, 0.2f, 60, 60);
    Wings(c, 0.35f, 20, 100);
    c.Key("head", 0.0f, kNone, kNone);
    c.Key("head", 0.35f, kNone, {-10, 15, 25});
    return c;
}

// Carried by the rocket pack: wings spread wide, legs trailing back, body pitched into the
// flight and bobbing gently.
void FlightPose(AnimationClip& c, float t) {
    Legs(c, t, kNone, 70, 70);
    c.Key("head", t, kNone, {-12, 0, 0});
}

AnimationClip Flight() {
    AnimationClip c(0.5f, true);
    Wings(c, 0.0f, 85, 85);
    Wings(c, 0.25f, 72, 72);
    c.Key("body", 0.0f, kNone, {15, 0, 0});
    c.Key("body", 0.25f, {0, 0.04f, 0}, {15, 0, 0});
    FlightPose(c, 0.0f);
    return c;
}

// Banking into a lane change in flight: the body rolls and turns toward `side`, the head looks
// into the turn.
AnimationClip Fly(float side) {
    AnimationClip c(0.26f, false);
    Wings(c, 0.0f, 85, 85);
    c.Key("body", 0.0f, kNone, {15, 0, 0});
    c.Key("body", 0.12f, {0, 0.02f, 0}, {15, 8 * side, -28 * side});
    FlightPose(c, 0.0f);
    c.Key("head", 0.12f, kNone, {-12, 12 * side, 0});
    return c;
}

// The rockets ran out: wings flailing out of step, legs kicking, head thrown back.
AnimationClip Surprise() {
    AnimationClip c(0.2f, true);
    Wings(c, 0.0f, 30, 150);
    Wings(c, 0.1f, 150, 30);
    Legs(c, 0.0f, kNone, -40, 20);
    Legs(c, 0.1f, kNone, 20, -40);
    c.Key("head", 0.0f, kNone, {-30, 8, 0});
    c.Key("head", 0.1f, kNone, {-30, -8, 0});
    c.Key("body", 0.0f, kNone, {-15, 0, 0});
    return c;
}

// Gliding down: wings held out and swaying slowly, legs forward ready for the ground.
AnimationClip Landing() {
    AnimationClip c(0.8f, true);
    Wings(c, 0.0f, 90, 90);
    Wings(c, 0.4f, 80, 80);
    Legs(c, 0.0f, kNone, -35, -35);
    c.Key("body", 0.0f, kNone, {-8, 0, 4});
    c.Key("body", 0.4f, kNone, {-8, 0, -4});
    c.Key("head", 0.0f, kNone, {-5, 0, 0});
    return c;
}

// Each state of the controller and the clip it plays, registered as "chicken_<state>".
struct StateClip {
    const char* state;
    AnimationClip (*build)();
};
constexpr StateClip kStateClips[] = {
    {"run", Run},
    {"jump", Jump},
    {"fast_fall", FastFall},
    {"hop_left", [] { return Hop(-1); }},
    {"hop_right", [] { return Hop(1); }},
    {"slide", Slide},
    {"hit", Hit},
    {"smash", Smash},
    {"flight", Flight},
    {"fly_left", [] { return Fly(-1); }},
    {"fly_right", [] { return Fly(1); }},
    {"surprise", Surprise},
    {"landing", Landing},
};

std::string ClipName(const char* state) { return std::string("chicken_") + state; }

}  // namespace

void Wings(AnimationClip& c, float t, float left, float right) {
    c.Key("wing_l", t, kNone, {0, 0, -left});
    c.Key("wing_r", t, kNone, {0, 0, right});
}

std::vector<Transform*> AddChickenBones(GameObject& model) {
    static const Skeleton skeleton = BuildChicken().skeleton;
    std::vector<Transform*> bones;
    for (const Bone& bone : skeleton.Bones()) {
        Transform& parent = bone.parent < 0 ? model.transform() : *bones[static_cast<size_t>(bone.parent)];
        GameObject& child = parent.gameObject().CreateChild(bone.name);
        child.transform().SetLocalPosition(DVec3(bone.restLocal[3]));
        bones.push_back(&child.transform());
    }
    return bones;
}

std::shared_ptr<const AnimatorController> ChickenController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        // Nothing leaves smash: every transition from any state ("*") also asks for !isSmash.
        const AnimatorCondition alive = IfNot("isSmash");
        const AnimatorCondition notInFlight = IfNot("isFlight"), notSurprised = IfNot("isSurprise"),
                                notLanding = IfNot("isLanding");
        ControllerBuilder b("run");
        for (const StateClip& s : kStateClips) b.State(s.state, ClipName(s.state));
        // From any state, in priority order; each asks for the flags above it to be off so two
        // states never both hold and hand over to each other every frame.
        b.Go("*", "smash", {If("isSmash")})
            .Go("*", "surprise", {If("isSurprise"), alive})
            .Go("*", "landing", {If("isLanding"), notSurprised, alive})
            .Go("*", "fly_left", {If("isFlight"), If("isFlyLeft"), notSurprised, notLanding, alive})
            .Go("*", "fly_right",
                {If("isFlight"), If("isFlyRight"), IfNot("isFlyLeft"), notSurprised, notLanding, alive})
            .Go("*", "flight",
                {If("isFlight"), IfNot("isFlyLeft"), IfNot("isFlyRight"), notSurprised, notLanding, alive})
            .Go("*", "hit", {If("isHit"), notInFlight, notSurprised, notLanding, alive});
        // Back on the ground after flight, and out of a hit.
        b.Go({"flight", "fly_left", "fly_right", "surprise", "landing"}, "run", {notInFlight, notSurprised, notLanding})
            .Go("hit", "run", {IfNot("isHit")});
        // Lane-change hops, also in the air, and one hop turning straight into the other.
        b.Go({"run", "jump", "fast_fall", "hop_right"}, "hop_left", {OnTrigger("isTjumpLeft")})
            .Go({"run", "jump", "fast_fall", "hop_left"}, "hop_right", {OnTrigger("isTjumpRight")})
            .Go({"run", "jump", "fast_fall", "hop_left", "hop_right"}, "slide", {OnTrigger("TrSliding")});
        // A hop ends once the runner's hop is over (and has at least started to show).
        b.Go("hop_left", "run", {IfNot("isJumpLeft"), If("isGrounded")}, 0.1f)
            .Go("hop_left", "jump", {IfNot("isJumpLeft"), IfNot("isGrounded")}, 0.1f)
            .Go("hop_right", "run", {IfNot("isJumpRight"), If("isGrounded")}, 0.1f)
            .Go("hop_right", "jump", {IfNot("isJumpRight"), IfNot("isGrounded")}, 0.1f);
        b.Go({"run", "slide"}, "jump", {IfNot("isGrounded")})
            .Go("slide", "run", {IfNot("isSliding")})
            .Go("jump", "fast_fall", {IfNot("isGrounded")}, 0.32f)  // past the top of a jump
            .Go({"jump", "fast_fall"}, "run", {If("isGrounded")});
        return b.Build();
    }();
    return controller;
}

void RegisterChickenClips() {
    for (const StateClip& s : kStateClips) AnimationClips::Register(ClipName(s.state), s.build());
}

}  // namespace rr
