// Collision world: collider bookkeeping, the z-sorted broadphase, raycasts and the swept
// character controller (see collision_world.h for the broadphase layout).
#include "engine/physics/collision_world.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include "platform/log.h"

namespace rr {
namespace {

constexpr int kAxisY = 1;
constexpr int kMaxSlides = 5;    // one per blocked axis plus a step and a spare
constexpr int kMaxPushOuts = 4;  // solids a controller may start inside of
constexpr double kMinGroundProbe = 1e-3;

bool IsFinite(const glm::dvec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Aabb Grown(const Aabb& box, const glm::dvec3& by) { return {box.min - by, box.max + by}; }

struct Span {
    double enter;
    double exit;
    int axis;  // axis whose slab is entered last, -1 when the motion is zero
};

// Parameters t for which p + t * d lies inside the box (closed, or open so that touching the
// surface does not count). False when the line never is inside.
bool LineSpan(const glm::dvec3& p, const glm::dvec3& d, const Aabb& box, bool closed, Span& span) {
    span = {-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), -1};
    for (int a = 0; a < 3; ++a) {
        if (d[a] == 0.0) {
            const bool inside =
                closed ? (p[a] >= box.min[a] && p[a] <= box.max[a]) : (p[a] > box.min[a] && p[a] < box.max[a]);
            if (!inside) return false;
            continue;
        }
        double t1 = (box.min[a] - p[a]) / d[a];
        double t2 = (box.max[a] - p[a]) / d[a];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > span.enter) {
            span.enter = t1;
            span.axis = a;
        }
        span.exit = std::min(span.exit, t2);
    }
    return closed ? span.enter <= span.exit : span.enter < span.exit;
}

bool StrictlyInside(const glm::dvec3& p, const Aabb& box) {
    Span span;
    return LineSpan(p, glm::dvec3(0.0), box, false, span);
}

// Motion fraction in [0, 1) at which p + t * d enters the band of thickness skin in front of the
// face of core that the motion approaches along axis (closed on that axis, open across it).
bool BandEntry(const glm::dvec3& p, const glm::dvec3& d, const Aabb& core, int axis, double skin, double& t) {
    if (d[axis] == 0.0) return false;
    const double near = d[axis] > 0.0 ? core.min[axis] - skin : core.max[axis] + skin;
    const double face = d[axis] > 0.0 ? core.min[axis] : core.max[axis];
    const double bandEnter = (near - p[axis]) / d[axis];
    const double bandExit = (face - p[axis]) / d[axis];
    double enter = -std::numeric_limits<double>::infinity();
    double exit = std::numeric_limits<double>::infinity();
    for (int b = 0; b < 3; ++b) {
        if (b == axis) continue;
        if (d[b] == 0.0) {
            if (!(p[b] > core.min[b] && p[b] < core.max[b])) return false;
            continue;
        }
        const double t1 = (core.min[b] - p[b]) / d[b];
        const double t2 = (core.max[b] - p[b]) / d[b];
        enter = std::max(enter, std::min(t1, t2));
        exit = std::min(exit, std::max(t1, t2));
    }
    if (!(enter < exit && enter < bandExit && bandEnter < exit && bandExit >= 0.0 && exit > 0.0)) {
        return false;
    }
    t = std::max({bandEnter, enter, 0.0});
    return t < 1.0;
}

double ZWindow(int zClass) { return std::ldexp(1.0, zClass); }

int ZClassOf(const Aabb& box, int classes) {
    const double length = box.max.z - box.min.z;
    if (!(length <= ZWindow(classes - 2))) return classes - 1;
    int exponent = 0;
    std::frexp(length, &exponent);  // length <= 2^exponent
    return std::clamp(exponent, 0, classes - 2);
}

glm::dvec3 AxisVector(int axis, double sign) {
    glm::dvec3 v(0.0);
    v[axis] = sign;
    return v;
}

}  // namespace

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
    if (slot->indexed && finite && ZClassOf(sorted, kZClasses) == slot->zClass) {
        Reposition(id.index, sorted);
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

namespace {
// Entries are ordered by (minZ, slot) so an entry can be found again by binary search.
template <class Entry>
bool EntryBefore(const Entry& a, const Entry& b) {
    return a.minZ < b.minZ || (a.minZ == b.minZ && a.slot < b.slot);
}
}  // namespace

void CollisionWorld::Insert(uint32_t index) {
    Slot& slot = slots_.At(index);
    slot.zClass = static_cast<uint8_t>(ZClassOf(slot.box, kZClasses));
    ZIndex& zIndex = IndexOf(slot);
    auto& entries = zIndex.classes[slot.zClass];
    const ZEntry entry{slot.box.min.z, slot.box.max.z, index};
    entries.insert(std::lower_bound(entries.begin(), entries.end(), entry, EntryBefore<ZEntry>), entry);
    zIndex.nonEmpty |= 1u << slot.zClass;
    slot.indexed = true;
}

void CollisionWorld::Erase(uint32_t index) {
    Slot& slot = slots_.At(index);
    ZIndex& zIndex = IndexOf(slot);
    auto& entries = zIndex.classes[slot.zClass];
    const ZEntry key{slot.box.min.z, slot.box.max.z, index};
    entries.erase(std::lower_bound(entries.begin(), entries.end(), key, EntryBefore<ZEntry>));
    if (entries.empty()) zIndex.nonEmpty &= ~(1u << slot.zClass);
    slot.indexed = false;
}

// Same z class: rotate the entry to its new place, which costs only the ranks it passes.
void CollisionWorld::Reposition(uint32_t index, const Aabb& box) {
    Slot& slot = slots_.At(index);
    auto& entries = IndexOf(slot).classes[slot.zClass];
    const ZEntry key{slot.box.min.z, slot.box.max.z, index};
    const auto at = std::lower_bound(entries.begin(), entries.end(), key, EntryBefore<ZEntry>);
    const ZEntry moved{box.min.z, box.max.z, index};
    if (EntryBefore(*at, moved)) {
        const auto to = std::lower_bound(at + 1, entries.end(), moved, EntryBefore<ZEntry>);
        std::rotate(at, at + 1, to);
        *(to - 1) = moved;
    } else {
        const auto to = std::lower_bound(entries.begin(), at, moved, EntryBefore<ZEntry>);
        std::rotate(to, at, at + 1);
        *to = moved;
    }
    slot.box = box;
}

template <class Visit>
void CollisionWorld::ForEachInZ(const ZIndex& zIndex, double z0, double z1, Visit&& visit) const {
    for (uint32_t bits = zIndex.nonEmpty; bits != 0; bits &= bits - 1) {
        const int zClass = std::countr_zero(bits);
        const auto& entries = zIndex.classes[zClass];
        auto it = entries.begin();
        if (zClass != kZClasses - 1) {
            it = std::lower_bound(entries.begin(), entries.end(), z0 - ZWindow(zClass),
                                  [](const ZEntry& e, double z) { return e.minZ < z; });
        }
        for (; it != entries.end() && it->minZ <= z1; ++it) {
            if (it->maxZ >= z0) visit(it->slot);
        }
    }
}

bool CollisionWorld::Raycast(glm::dvec3 origin, glm::dvec3 unitDirection, double maxDistance, uint32_t layerMask,
                             RayHit* hit) const {
    const double length = glm::length(unitDirection);
    if (!IsFinite(origin) || !std::isfinite(length) || length <= 0.0 || std::isnan(maxDistance) || maxDistance < 0.0) {
        log::WarnOnce("physics: raycast with a non-finite origin, zero direction or negative length; no hit");
        return false;
    }
    const glm::dvec3 dir = unitDirection / length;
    const double zEnd = dir.z == 0.0 ? origin.z : origin.z + dir.z * maxDistance;
    double best = std::numeric_limits<double>::infinity();
    Span bestSpan{};
    uint32_t bestSlot = 0;
    ForEachInZ(solids_, std::min(origin.z, zEnd), std::max(origin.z, zEnd), [&](uint32_t index) {
        const Slot& slot = slots_.At(index);
        if (!(slot.layerBit & layerMask)) return;
        Span span;
        if (!LineSpan(origin, dir, slot.box, true, span)) return;
        if (span.exit < 0.0 || span.enter > maxDistance) return;
        const double distance = std::max(span.enter, 0.0);
        if (distance < best) {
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
    ForEachInZ(solids_, z0, z1, [&](uint32_t index) {
        const Slot& slot = slots_.At(index);
        if (!(slot.layerBit & solidMask)) return;
        const Aabb core = Grown(slot.box, half);
        for (int axis = 0; axis < 3; ++axis) {
            double t;
            if (!BandEntry(center, motion, core, axis, skin, t) || (found && t >= contact.t)) continue;
            contact = {t, axis, index};
            found = true;
        }
    });
    return found;
}

void CollisionWorld::CollectTriggers(const glm::dvec3& from, const glm::dvec3& to, const glm::dvec3& half,
                                     uint32_t triggerMask, std::vector<ColliderId>& triggers) const {
    const glm::dvec3 motion = to - from;
    ForEachInZ(triggers_, std::min(from.z, to.z) - half.z, std::max(from.z, to.z) + half.z, [&](uint32_t index) {
        const Slot& slot = slots_.At(index);
        if (!(slot.layerBit & triggerMask)) return;
        Span span;
        if (!LineSpan(from, motion, Grown(slot.box, half), false, span) || span.enter >= 1.0 || span.exit <= 0.0) {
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
    const glm::dvec3 half(shape.radius, shape.height * 0.5, shape.radius);
    const double skin = shape.skin;
    glm::dvec3 center = position + shape.center;
    bool travelled = false;

    auto travel = [&](const glm::dvec3& to) {
        CollectTriggers(center, to, half, triggerMask, out.triggers);
        center = to;
        travelled = true;
    };
    auto touch = [&](uint32_t index, int axis, double sign) {
        const ColliderId id = slots_.HandleAt(index);
        const auto same = [&](const ControllerContact& c) { return c.collider == id; };
        if (std::none_of(out.touched.begin(), out.touched.end(), same)) {
            out.touched.push_back({id, AxisVector(axis, sign)});
        }
        if (axis == kAxisY && sign > 0.0) out.grounded = true;
    };

    // Starting inside a solid (a box moved onto the controller): push out along the shallowest axis.
    for (int pass = 0; pass < kMaxPushOuts; ++pass) {
        double bestPush = std::numeric_limits<double>::infinity();
        int bestAxis = 0;
        double bestSign = 1.0;
        uint32_t bestSlot = 0;
        ForEachInZ(solids_, center.z - half.z, center.z + half.z, [&](uint32_t index) {
            const Slot& slot = slots_.At(index);
            if (!(slot.layerBit & solidMask)) return;
            const Aabb core = Grown(slot.box, half);
            if (!StrictlyInside(center, core)) return;
            for (int a = 0; a < 3; ++a) {
                if (core.max[a] - center[a] < bestPush) {
                    bestPush = core.max[a] - center[a];
                    bestAxis = a;
                    bestSign = 1.0;
                    bestSlot = index;
                }
                if (center[a] - core.min[a] < bestPush) {
                    bestPush = center[a] - core.min[a];
                    bestAxis = a;
                    bestSign = -1.0;
                    bestSlot = index;
                }
            }
        });
        if (bestPush == std::numeric_limits<double>::infinity()) break;
        travel(center + AxisVector(bestAxis, bestSign * (bestPush + skin)));
        touch(bestSlot, bestAxis, bestSign);
    }

    glm::dvec3 rest = motion;
    bool stepped = false;
    double stepDrop = 0.0;
    for (int slide = 0; slide < kMaxSlides && rest != glm::dvec3(0.0); ++slide) {
        Contact hit;
        if (!FirstContact(center, rest, half, skin, solidMask, hit)) {
            travel(center + rest);
            break;
        }
        if (hit.t > 0.0) travel(center + rest * hit.t);
        rest *= 1.0 - hit.t;
        touch(hit.slot, hit.axis, rest[hit.axis] > 0.0 ? -1.0 : 1.0);

        if (hit.axis != kAxisY && !stepped) {
            // Climb a low ledge: rise until the bottom is skin above its top, go on horizontally, and
            // come down again once the rest of the move is done.
            const double rise = slots_.At(hit.slot).box.max.y - (center.y - half.y);
            Contact above;
            const glm::dvec3 lift(0.0, std::max(rise, 0.0) + skin, 0.0);
            if (rise <= shape.stepHeight && !FirstContact(center, lift, half, skin, solidMask, above)) {
                travel(center + lift);
                stepped = true;
                stepDrop = lift.y + std::max(-rest.y, 0.0);
                rest.y = std::max(rest.y, 0.0);
                continue;
            }
        }
        rest[hit.axis] = 0.0;
    }
    if (stepped) {
        const glm::dvec3 drop(0.0, -stepDrop, 0.0);
        Contact floor;
        if (FirstContact(center, drop, half, skin, solidMask, floor)) {
            if (floor.t > 0.0) travel(center + drop * floor.t);
            touch(floor.slot, kAxisY, 1.0);
        } else {
            travel(center + drop);
        }
    }
    if (!out.grounded) {
        Contact below;
        const glm::dvec3 probe(0.0, -std::max(skin, kMinGroundProbe), 0.0);
        out.grounded = FirstContact(center, probe, half, skin, solidMask, below);
    }
    if (!travelled) CollectTriggers(center, center, half, triggerMask, out.triggers);
    out.position = center - shape.center;
}

}  // namespace rr
