// The runner's motion, one frame at a time: the figures and the step that the game's runner
// takes and that the tools proving the road and the jump's figures take with it.
//
// A frame first moves the chicken through the world by the velocity the last frame left, then
// takes the swipes (a lane change, a slide, a fast fall), arrives in a lane once past its centre,
// and lets gravity and a jump set the next vertical speed.
#pragma once

#include "platform/math.h"

namespace rr::motion {

inline constexpr float kForwardSpeed = 16;     // on the ground
inline constexpr float kLaneChangeSpeed = 16;  // across the lanes
inline constexpr float kJumpSpeed = 9.5f;      // upward speed a jump leaves the ground with
inline constexpr float kGravity = -30;         // on the ground and in an ordinary jump
inline constexpr float kFastFallGravity = -250;
inline constexpr float kSlideSeconds = 0.7f;

inline constexpr double kLaneSpacing = 2;
// Lane 0 (left), 1 (middle), 2 (right).
constexpr double LaneX(int lane) { return kLaneSpacing * (lane - 1); }
// Heading for an outer lane, the side boxes stand this far out from its centre and the middle's.
inline constexpr double kSideBoxOuterX = 2.68;
inline constexpr double kSideBoxInnerX = 0.68;

// The controller's box: this wide either side of the feet, and above them, standing and sliding;
// its moves stop kSkin short of solids and climb ledges up to kStepOffset.
inline constexpr float kRadius = 0.1f;
inline constexpr float kSkin = 0.02f;
inline constexpr float kStepOffset = 0.1f;  // below the low barrier: it must be jumped, not climbed
struct Shape {
    Vec3 center;
    float height;
};
inline constexpr Shape kStanding{{0, 0.75f, 0.15f}, 1.5f};
inline constexpr Shape kSliding{{0, 0.375f, 0.15f}, 0.75f};

struct Swipes {
    bool left = false, right = false, up = false, down = false;
};

// Whether a chicken at `x` changing from `line` to `target` has reached the target's centre.
constexpr bool Arrived(double x, int line, int target) { return target > line ? x > LaneX(target) : x < LaneX(target); }

// The frame's four movement steps, in the runner's order. `Body` holds the runner's state under
// the runner's names (direction, line, targetLine, canMove, globalCanMove, forwardSpeed,
// jumpHeight, gravity, verticalVelocity, isSliding, isFlight, isSurprise, isLanding). `Hooks`
// starts a lane change (MoveLeft, MoveRight: StartLaneChange and whatever else goes with it)
// and a slide (Sliding), and hears a jump (Jumped). `World` moves the chicken: Move(motion), and
// X(), SetX(x) and Grounded() after the move.

// Moves the chicken by the velocity the last frame left.
template <class Body, class World>
constexpr void ForwardMoving(Body& r, World& world, float dt) {
    world.Move(Vec3{r.direction.x * dt, r.direction.y * dt, r.direction.z * dt});
    r.direction.z = r.forwardSpeed;
}

// The body's share of a lane change one lane left (step -1) or right (+1).
template <class Body>
constexpr void StartLaneChange(Body& r, int step) {
    r.targetLine += step;
    r.direction.x = static_cast<float>(step) * kLaneChangeSpeed;
    r.canMove = false;
}

template <class Body, class Hooks, class World>
constexpr void InputManager(Body& r, Hooks& hooks, const World& world, const Swipes& in) {
    if (!r.globalCanMove) return;
    if (in.left && r.canMove && r.line > 0)
        hooks.MoveLeft();
    else if (in.right && r.canMove && r.line < 2)
        hooks.MoveRight();
    if (in.down && world.Grounded() && !r.isSliding) hooks.Sliding();
    if (in.down && !world.Grounded() && r.gravity == kGravity) r.gravity = kFastFallGravity;
}

template <class Body, class World>
constexpr void MovingBetweenLines(Body& r, World& world) {
    if (r.line == r.targetLine || !Arrived(world.X(), r.line, r.targetLine)) return;
    world.SetX(LaneX(r.targetLine));
    r.direction.x = 0;
    r.canMove = true;
    r.line = r.targetLine;
}

template <class Body, class Hooks, class World>
constexpr void GravitationAndJump(Body& r, Hooks& hooks, const World& world, const Swipes& in, float dt) {
    if (world.Grounded()) {
        r.gravity = kGravity;
        r.verticalVelocity = kGravity * dt;
        if (r.globalCanMove && r.canMove && in.up) {
            hooks.Jumped();
            r.verticalVelocity = r.jumpHeight;
        }
        r.isLanding = false;
    } else {
        r.verticalVelocity += r.gravity * dt;
    }
    if (!r.isFlight && !r.isSurprise) r.direction.y = r.verticalVelocity;
}

// One frame's movement.
template <class Body, class Hooks, class World>
constexpr void Step(Body& r, Hooks& hooks, World& world, const Swipes& in, float dt) {
    ForwardMoving(r, world, dt);
    InputManager(r, hooks, world, in);
    MovingBetweenLines(r, world);
    GravitationAndJump(r, hooks, world, in, dt);
}

// A runner's state by itself, for the tools that step the motion without the game: the jump's
// figures and the road's fairness prover. Its z is left to them.
struct Body {
    static constexpr bool globalCanMove = true, isFlight = false, isSurprise = false;
    static constexpr float forwardSpeed = kForwardSpeed, jumpHeight = kJumpSpeed;
    double x = 0, y = 0;
    Vec3 direction{0, 0, kForwardSpeed};
    int line = 1, targetLine = 1;
    bool canMove = true, grounded = true, isSliding = false, isLanding = false;
    float gravity = kGravity, verticalVelocity = 0;
    double slid = 0;  // game time since the slide began
};

// The open road as the motion's world and hooks: a flat surface at 0 and nothing on it.
struct OpenRoad {
    Body& r;
    constexpr void Move(const Vec3& motion) {
        r.x += motion.x;
        r.y += motion.y;
        r.grounded = r.y <= 0;
        if (r.y < 0) r.y = 0;
    }
    constexpr double X() const { return r.x; }
    constexpr void SetX(double x) { r.x = x; }
    constexpr bool Grounded() const { return r.grounded; }
    constexpr void MoveLeft() { StartLaneChange(r, -1); }
    constexpr void MoveRight() { StartLaneChange(r, 1); }
    constexpr void Sliding() {
        r.isSliding = true;
        r.slid = 0;
    }
    constexpr void Jumped() {}
};

// One frame of a body on `world` (OpenRoad or one like it); the slide ends as the runner's wait
// for it does, after the frame in which its time is up.
template <class World>
constexpr void Step(Body& r, World& world, const Swipes& in, float dt) {
    const bool wasSliding = r.isSliding;
    Step(r, world, world, in, dt);
    if (wasSliding) {
        r.slid += dt;
        if (r.slid >= kSlideSeconds) r.isSliding = false;
    }
}

}  // namespace rr::motion
