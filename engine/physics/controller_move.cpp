#include "engine/physics/controller_move.h"

#include <algorithm>

#include "engine/physics/box_sweep.h"

namespace rr {
namespace {
constexpr int kAxisY = 1;
constexpr int kMaxSlides = 5;    // one per blocked axis plus a step and a spare
constexpr int kMaxPushOuts = 4;  // solids a controller may start inside of
constexpr double kMinGroundProbe = 1e-3;
}  // namespace

ControllerMove::ControllerMove(const CollisionWorld& world, const ControllerShape& shape, const glm::dvec3& position,
                               uint32_t solidMask, uint32_t triggerMask, MoveResult& out)
    : world_(world),
      shape_(shape),
      solidMask_(solidMask),
      triggerMask_(triggerMask),
      out_(out),
      half_(shape.radius, shape.height * 0.5, shape.radius),
      skin_(shape.skin),
      center_(position + shape.center) {}

void ControllerMove::Run(const glm::dvec3& motion) {
    PushOut();
    Slide(motion);
    if (stepped_) StepDown();
    // A move that rises has left the ground, however little it rose: a jump's first frame at a
    // high frame rate stays within the probe's reach and must not read as standing.
    if (!out_.grounded && motion.y <= 0.0) ProbeGround();
    if (!travelled_) world_.CollectTriggers(center_, center_, half_, triggerMask_, out_.triggers);
    out_.position = center_ - shape_.center;
}

void ControllerMove::Travel(const glm::dvec3& to) {
    world_.CollectTriggers(center_, to, half_, triggerMask_, out_.triggers);
    center_ = to;
    travelled_ = true;
}

void ControllerMove::Touch(uint32_t slot, int axis, double sign) {
    const ColliderId id = world_.slots_.HandleAt(slot);
    const auto same = [&](const ControllerContact& c) { return c.collider == id; };
    if (std::none_of(out_.touched.begin(), out_.touched.end(), same)) {
        out_.touched.push_back({id, box_sweep::AxisVector(axis, sign)});
    }
    if (axis == kAxisY && sign > 0.0) out_.grounded = true;
}

// Starting inside a solid (a box moved onto the controller): out along the shallowest axis.
void ControllerMove::PushOut() {
    CollisionWorld::Exit exit;
    for (int pass = 0; pass < kMaxPushOuts && world_.ShallowestExit(center_, half_, solidMask_, exit); ++pass) {
        Travel(center_ + box_sweep::AxisVector(exit.axis, exit.sign * (exit.distance + skin_)));
        Touch(exit.slot, exit.axis, exit.sign);
    }
}

void ControllerMove::Slide(glm::dvec3 rest) {
    for (int slide = 0; slide < kMaxSlides && rest != glm::dvec3(0.0); ++slide) {
        CollisionWorld::Contact hit;
        if (!world_.FirstContact(center_, rest, half_, skin_, solidMask_, hit)) {
            Travel(center_ + rest);
            break;
        }
        if (hit.t > 0.0) Travel(center_ + rest * hit.t);
        rest *= 1.0 - hit.t;
        Touch(hit.slot, hit.axis, rest[hit.axis] > 0.0 ? -1.0 : 1.0);

        if (hit.axis != kAxisY && !stepped_) {
            // Climb a low ledge: rise until the bottom is skin above its top, go on horizontally, and
            // come down again once the rest of the move is done.
            const double rise = world_.slots_.At(hit.slot).box.max.y - (center_.y - half_.y);
            CollisionWorld::Contact above;
            const glm::dvec3 lift(0.0, std::max(rise, 0.0) + skin_, 0.0);
            if (rise <= shape_.stepHeight && !world_.FirstContact(center_, lift, half_, skin_, solidMask_, above)) {
                Travel(center_ + lift);
                stepped_ = true;
                stepDrop_ = lift.y + std::max(-rest.y, 0.0);
                rest.y = std::max(rest.y, 0.0);
                continue;
            }
        }
        rest[hit.axis] = 0.0;
    }
}

void ControllerMove::StepDown() {
    const glm::dvec3 drop(0.0, -stepDrop_, 0.0);
    CollisionWorld::Contact floor;
    if (world_.FirstContact(center_, drop, half_, skin_, solidMask_, floor)) {
        if (floor.t > 0.0) Travel(center_ + drop * floor.t);
        Touch(floor.slot, kAxisY, 1.0);
    } else {
        Travel(center_ + drop);
    }
}

void ControllerMove::ProbeGround() {
    CollisionWorld::Contact below;
    const glm::dvec3 probe(0.0, -std::max(skin_, kMinGroundProbe), 0.0);
    out_.grounded = world_.FirstContact(center_, probe, half_, skin_, solidMask_, below);
}

}  // namespace rr
