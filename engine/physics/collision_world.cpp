// Collision world: collider bookkeeping, raycasts and the queries a controller move is made of.
#include "engine/physics/collision_world.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

#include "engine/physics/box_sweep.h"
#include "engine/physics/controller_move.h"
#include "platform/log.h"

namespace rr {

using box_sweep::AxisVector;
using box_sweep::Grown;
using box_sweep::IsFinite;
using box_sweep::Span;

ColliderId CollisionWorld::Add(const Aabb& box, int layer, bool isTrigger, uint64_t userData) {
    if (layer < 0 || layer > 31) {
        log::WarnOnce("physics: collider layer outside 0..31; clamped");
        layer = std::clamp(layer, 0, 31);
    }
    Slot slot;
    slot.userData = userData;
    slot.layerBit = 1u << layer;
    slot.trigger = isTrigger;
    const ColliderId id = slots_.Add(slot);
    Move(id, box);
    return id;
}

void CollisionWorld::Move(ColliderId id, const Aabb& box) {
    Slot* slot = slots_.Find(id);
    if (!slot) {
        log::WarnOnce("physics: Move on a stale collider id ignored");
        return;
    }
    Aabb sorted = box;
    for (int a = 0; a < 3; ++a) {
        if (sorted.min[a] > sorted.max[a]) {
            log::WarnOnce("physics: collider box with min > max; reordered");
            std::swap(sorted.min[a], sorted.max[a]);
        }
    }
    const bool finite = IsFinite(sorted.min) && IsFinite(sorted.max);
    if (!finite) log::WarnOnce("physics: non-finite collider box; it will not collide");
    if (slot->indexed && finite && ZIndex::ClassOf(sorted) == slot->zClass) {
        IndexOf(*slot).Reposition(id.index, slot->zClass, slot->box, sorted);
        slot->box = sorted;
        return;
    }
    if (slot->indexed) Erase(id.index);
    slot->box = sorted;
    slot->finite = finite;
    SyncIndexed(id.index);
}

void CollisionWorld::SetEnabled(ColliderId id, bool enabled) {
    Slot* slot = slots_.Find(id);
    if (!slot) {
        log::WarnOnce("physics: SetEnabled on a stale collider id ignored");
        return;
    }
    slot->enabled = enabled;
    SyncIndexed(id.index);
}

void CollisionWorld::Remove(ColliderId id) {
    Slot* slot = slots_.Find(id);
    if (!slot) {
        log::WarnOnce("physics: Remove on a stale collider id ignored");
        return;
    }
    slots_.Remove(id);
    SyncIndexed(id.index);
}

bool CollisionWorld::IsAlive(ColliderId id) const { return slots_.Find(id) != nullptr; }

Aabb CollisionWorld::Box(ColliderId id) const {
    const Slot* slot = slots_.Find(id);
    return slot ? slot->box : Aabb{};
}

uint64_t CollisionWorld::UserData(ColliderId id) const {
    const Slot* slot = slots_.Find(id);
    return slot ? slot->userData : 0;
}

// Only alive, enabled, finite colliders are in the broadphase, so queries never see the others.
void CollisionWorld::SyncIndexed(uint32_t index) {
    const Slot& slot = slots_.At(index);
    const bool wanted = slots_.LiveAt(index) && slot.enabled && slot.finite;
    if (wanted && !slot.indexed) Insert(index);
    if (!wanted && slot.indexed) Erase(index);
}

void CollisionWorld::Insert(uint32_t index) {
    Slot& slot = slots_.At(index);
    slot.zClass = static_cast<uint8_t>(ZIndex::ClassOf(slot.box));
    IndexOf(slot).Insert(index, slot.zClass, slot.box);
    slot.indexed = true;
}

void CollisionWorld::Erase(uint32_t index) {
    Slot& slot = slots_.At(index);
    IndexOf(slot).Erase(index, slot.zClass, slot.box);
    slot.indexed = false;
}

namespace {
// The direction made a unit vector; false, with a warning, for arguments that make no ray.
bool RayDirection(const glm::dvec3& unitDirection, double maxDistance, glm::dvec3& dir) {
    const double length = glm::length(unitDirection);
    if (!std::isfinite(length) || length <= 0.0 || std::isnan(maxDistance) || maxDistance < 0.0) {
        log::WarnOnce("physics: raycast with a non-finite origin, zero direction or negative length; no hit");
        return false;
    }
    dir = unitDirection / length;
    return true;
}

bool RayOrigin(const glm::dvec3& origin) {
    if (IsFinite(origin)) return true;
    log::WarnOnce("physics: raycast with a non-finite origin, zero direction or negative length; no hit");
    return false;
}

// The stretch of z a ray covers, which the broadphase is asked for.
struct ZRange {
    double low, high;
};
ZRange RayZ(const glm::dvec3& origin, const glm::dvec3& dir, double maxDistance) {
    const double zEnd = dir.z == 0.0 ? origin.z : origin.z + dir.z * maxDistance;
    return {std::min(origin.z, zEnd), std::max(origin.z, zEnd)};
}

// Where the ray meets the box within its length: `span`, and the distance to it (0 from inside).
bool RayMeets(const glm::dvec3& origin, const glm::dvec3& dir, double maxDistance, const Aabb& box, Span& span,
              double& distance) {
    if (!box_sweep::LineSpan(origin, dir, box, true, span)) return false;
    if (span.exit < 0.0 || span.enter > maxDistance) return false;
    distance = std::max(span.enter, 0.0);
    return true;
}
}  // namespace

bool CollisionWorld::Raycast(glm::dvec3 origin, glm::dvec3 unitDirection, double maxDistance, uint32_t layerMask,
                             RayHit* hit) const {
    glm::dvec3 dir;
    if (!RayOrigin(origin) || !RayDirection(unitDirection, maxDistance, dir)) return false;
    const ZRange z = RayZ(origin, dir, maxDistance);
    double best = std::numeric_limits<double>::infinity();
    Span bestSpan{};
    uint32_t bestSlot = 0;
    solids_.ForEach(z.low, z.high, [&](uint32_t index) {
        const Slot& slot = slots_.At(index);
        if (!(slot.layerBit & layerMask)) return;
        Span span;
        double distance;
        if (RayMeets(origin, dir, maxDistance, slot.box, span, distance) && distance < best) {
            best = distance;
            bestSpan = span;
            bestSlot = index;
        }
    });
    if (best == std::numeric_limits<double>::infinity()) return false;
    if (hit) {
        hit->distance = best;
        hit->point = origin + dir * best;
        hit->normal = bestSpan.enter >= 0.0 ? AxisVector(bestSpan.axis, dir[bestSpan.axis] > 0.0 ? -1.0 : 1.0) : -dir;
        hit->collider = slots_.HandleAt(bestSlot);
    }
    return true;
}

// One walk of the broadphase over the stretch a batch of rays covers; each ray then looks only
// at the boxes its own Raycast would walk, so each answer is the one Raycast gives.
void CollisionWorld::RaycastEach(std::span<const glm::dvec3> origins, glm::dvec3 unitDirection, double maxDistance,
                                 uint32_t layerMask, std::span<double> nearest) const {
    std::fill(nearest.begin(), nearest.end(), std::numeric_limits<double>::infinity());
    const size_t rays = std::min(origins.size(), nearest.size());
    glm::dvec3 dir;
    if (rays == 0 || !RayDirection(unitDirection, maxDistance, dir)) return;
    struct Ray {
        size_t index;
        ZRange z;
    };
    constexpr size_t kBatch = 16;
    for (size_t first = 0; first < rays; first += kBatch) {
        std::array<Ray, kBatch> batch;
        size_t n = 0;
        ZRange all{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
        for (size_t i = first; i < std::min(rays, first + kBatch); ++i) {
            if (!RayOrigin(origins[i])) continue;
            batch[n] = {i, RayZ(origins[i], dir, maxDistance)};
            all = {std::min(all.low, batch[n].z.low), std::max(all.high, batch[n].z.high)};
            ++n;
        }
        if (n == 0) continue;
        solids_.ForEach(all.low, all.high, [&](uint32_t index) {
            const Slot& slot = slots_.At(index);
            if (!(slot.layerBit & layerMask)) return;
            for (size_t k = 0; k < n; ++k) {
                const Ray& ray = batch[k];
                if (slot.box.min.z > ray.z.high || slot.box.max.z < ray.z.low) continue;
                Span span;
                double distance;
                if (RayMeets(origins[ray.index], dir, maxDistance, slot.box, span, distance) &&
                    distance < nearest[ray.index])
                    nearest[ray.index] = distance;
            }
        });
    }
}

// A solid blocks a sweep where the controller first comes within skin of one of its faces while
// moving towards it and overlapping the face's extent, that is where the line of motion enters
// the skin-thick band in front of that face. Stopping there keeps the skin gap; any move that
// would reach the face crosses its band first, so nothing tunnels; and a seam between two road
// boxes whose tops meet is never a wall, since the band in front of a side face lies below the
// tops. A controller already inside a box is inside no band of it and can leave freely.
bool CollisionWorld::FirstContact(const glm::dvec3& center, const glm::dvec3& motion, const glm::dvec3& half,
                                  double skin, uint32_t solidMask, Contact& contact) const {
    const double z0 = std::min(center.z, center.z + motion.z) - half.z - skin;
    const double z1 = std::max(center.z, center.z + motion.z) + half.z + skin;
    bool found = false;
    solids_.ForEach(z0, z1, [&](uint32_t index) {
        const Slot& slot = slots_.At(index);
        if (!(slot.layerBit & solidMask)) return;
        const Aabb core = Grown(slot.box, half);
        for (int axis = 0; axis < 3; ++axis) {
            double t;
            if (!box_sweep::BandEntry(center, motion, core, axis, skin, t) || (found && t >= contact.t)) continue;
            contact = {t, axis, index};
            found = true;
        }
    });
    return found;
}

// Standing inside a solid (a box moved onto the controller): the shallowest axis to leave by.
bool CollisionWorld::ShallowestExit(const glm::dvec3& center, const glm::dvec3& half, uint32_t solidMask,
                                    Exit& exit) const {
    exit = {std::numeric_limits<double>::infinity(), 0, 1.0, 0};
    solids_.ForEach(center.z - half.z, center.z + half.z, [&](uint32_t index) {
        const Slot& slot = slots_.At(index);
        if (!(slot.layerBit & solidMask)) return;
        const Aabb core = Grown(slot.box, half);
        if (!box_sweep::StrictlyInside(center, core)) return;
        for (int a = 0; a < 3; ++a) {
            if (core.max[a] - center[a] < exit.distance) exit = {core.max[a] - center[a], a, 1.0, index};
            if (center[a] - core.min[a] < exit.distance) exit = {center[a] - core.min[a], a, -1.0, index};
        }
    });
    return exit.distance != std::numeric_limits<double>::infinity();
}

void CollisionWorld::CollectTriggers(const glm::dvec3& from, const glm::dvec3& to, const glm::dvec3& half,
                                     uint32_t triggerMask, std::vector<ColliderId>& triggers) const {
    const glm::dvec3 motion = to - from;
    triggers_.ForEach(std::min(from.z, to.z) - half.z, std::max(from.z, to.z) + half.z, [&](uint32_t index) {
        const Slot& slot = slots_.At(index);
        if (!(slot.layerBit & triggerMask)) return;
        Span span;
        if (!box_sweep::LineSpan(from, motion, Grown(slot.box, half), false, span) || span.enter >= 1.0 ||
            span.exit <= 0.0) {
            return;
        }
        const ColliderId id = slots_.HandleAt(index);
        if (std::find(triggers.begin(), triggers.end(), id) == triggers.end()) {
            triggers.push_back(id);
        }
    });
}

MoveResult CollisionWorld::MoveController(const ControllerShape& shape, glm::dvec3 position, glm::dvec3 motion,
                                          uint32_t solidMask, uint32_t triggerMask) const {
    MoveResult result;
    MoveController(shape, position, motion, solidMask, triggerMask, result);
    return result;
}

void CollisionWorld::MoveController(const ControllerShape& shape, glm::dvec3 position, glm::dvec3 motion,
                                    uint32_t solidMask, uint32_t triggerMask, MoveResult& out) const {
    out.position = position;
    out.grounded = false;
    out.touched.clear();
    out.triggers.clear();
    const bool shapeOk = std::isfinite(shape.height) && shape.height >= 0.0 && std::isfinite(shape.radius) &&
                         shape.radius >= 0.0 && std::isfinite(shape.skin) && shape.skin >= 0.0 &&
                         std::isfinite(shape.stepHeight) && IsFinite(shape.center);
    if (!shapeOk || !IsFinite(position) || !IsFinite(motion)) {
        log::WarnOnce("physics: controller move with a bad shape or non-finite position/motion; not moved");
        return;
    }
    ControllerMove(*this, shape, position, solidMask, triggerMask, out).Run(motion);
}

}  // namespace rr
