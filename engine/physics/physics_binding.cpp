/*
 * Keeps box colliders on game objects mirrored in the collision world and turns the world's
 * answers into controller flags, contact hooks and trigger entries. Transform changes are only
 * queued; Sync applies them, and controller moves, raycasts and trigger delivery each call it
 * first so that they see current boxes. A controller move records what it overlaps and compares
 * that with its previous move, so staying inside a trigger yields one entry. Contact hooks run at
 * the end of the move itself, while trigger entries wait for DeliverTriggers.
 */
#include "engine/physics/physics_binding.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rr {

namespace {
ColliderId Unpack(uint64_t v) { return {static_cast<uint32_t>(v & 0xffffffffu), static_cast<uint32_t>(v >> 32)}; }
// Generation goes in the high 32 bits and index in the low: index 5, generation 2 packs to
// 0x200000005. Since generation 0 is never handed out, a packed id is never 0, which leaves 0 free
// to mean "not in the world" in id_.
uint64_t Pack(ColliderId id) { return (static_cast<uint64_t>(id.generation) << 32) | id.index; }
// The user data is the collider's own address, stored by Add; a stale id gives 0 and so a null
// pointer.
BoxCollider* ColliderOf(const CollisionWorld& w, ColliderId id) {
    return reinterpret_cast<BoxCollider*>(static_cast<uintptr_t>(w.UserData(id)));
}
}  // namespace

// Transforms all eight corners because a rotated box needs a larger axis-aligned one: a unit cube
// turned 45 degrees about y becomes about 1.414 wide in x and z.
Aabb PhysicsBinding::WorldBox(const BoxCollider& c) const {
    const glm::dmat4& m = c.gameObject().transform().localToWorld();
    const glm::dvec3 centre(c.center);
    const glm::dvec3 half = glm::abs(glm::dvec3(c.size)) * 0.5;
    // Starts inverted so that the first corner sets both min and max.
    Aabb box{glm::dvec3(INFINITY), glm::dvec3(-INFINITY)};
    for (int i = 0; i < 8; ++i) {
        // The low three bits of i pick the signs: i = 5 gives +x, -y, +z.
        const glm::dvec3 corner =
            centre + glm::dvec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
        const glm::dvec3 w(m * glm::dvec4(corner, 1.0));
        box.min = glm::min(box.min, w);
        box.max = glm::max(box.max, w);
    }
    return box;
}

void PhysicsBinding::Add(BoxCollider& c) {
    if (c.id_) return;
    GameObject& o = c.gameObject();
    o.hasColliders_ = true;
    c.id_ = Pack(world_.Add(WorldBox(c), o.layer(), c.isTrigger, reinterpret_cast<uintptr_t>(&c)));
    // Records the transform version this box was built from, so Sync skips it until the transform
    // changes again.
    c.syncedVersion_ = o.transform().worldVersion();
}

void PhysicsBinding::Remove(BoxCollider& c) {
    if (!c.id_) return;
    world_.Remove(Unpack(c.id_));
    std::erase_if(overlapping_, [&](const Overlap& o) { return o.trigger == c.id_; });
    c.id_ = 0;
}

void PhysicsBinding::Refresh(BoxCollider& c) {
    // The kind or layer may have changed: put it in afresh, keeping what it overlaps, so a
    // controller inside a trigger that is resized does not enter it again.
    if (!c.id_) return;
    const uint64_t old = c.id_;
    // Goes to the world directly, since this class's Remove would also erase the overlaps that are
    // renamed to the new id below.
    world_.Remove(Unpack(old));
    c.id_ = 0;
    Add(c);
    for (Overlap& o : overlapping_)
        if (o.trigger == old) o.trigger = c.id_;
}

// Also sweeps out overlaps whose controller no longer exists.
void PhysicsBinding::ForgetController(const GameObject& controller) {
    std::erase_if(overlapping_, [&](const Overlap& o) {
        const GameObject* c = o.controller.get();
        return !c || c == &controller;
    });
}

bool PhysicsBinding::Overlapping(const GameObject& controller, uint64_t trigger) const {
    for (const Overlap& o : overlapping_)
        if (o.trigger == trigger && o.controller.get() == &controller) return true;
    return false;
}

void PhysicsBinding::SetOwnCollidersEnabled(GameObject& object, bool enabled) {
    if (!object.hasColliders_) return;
    for (auto& comp : object.components())
        if (auto* box = dynamic_cast<BoxCollider*>(comp.get()); box && box->id_)
            world_.SetEnabled(Unpack(box->id_), enabled);
}

void PhysicsBinding::TransformChanged(GameObject& object) { dirty_.emplace_back(&object); }

void PhysicsBinding::Sync() {
    for (auto& ref : dirty_) {
        GameObject* o = ref.get();
        if (!o) continue;
        for (auto& comp : o->components()) {
            auto* c = dynamic_cast<BoxCollider*>(comp.get());
            if (!c || !c->id_) continue;
            // An object queued several times is moved once: after the first pass the versions
            // match.
            if (world_.UserData(Unpack(c->id_)) && c->syncedVersion_ != o->transform().worldVersion()) {
                world_.Move(Unpack(c->id_), WorldBox(*c));
                c->syncedVersion_ = o->transform().worldVersion();
            }
        }
    }
    dirty_.clear();
}

uint32_t PhysicsBinding::MoveController(CharacterController& cc, const Vec3& motion, bool* grounded) {
    Sync();
    GameObject& self = cc.gameObject();
    ControllerShape shape;
    shape.height = cc.height;
    shape.center = glm::dvec3(cc.center);
    shape.radius = cc.radius;
    shape.skin = cc.skinWidth;
    shape.stepHeight = cc.stepOffset;
    glm::dvec3 m(motion);
    // A non-finite motion becomes zero, so the move still pushes out, probes for ground and
    // gathers triggers.
    if (!std::isfinite(m.x) || !std::isfinite(m.y) || !std::isfinite(m.z)) m = glm::dvec3(0.0);
    MoveResult nestedResult;
    std::vector<Ref<GameObject>> nestedTouched;
    // A contact hook may start another move while the outer one is still looping over
    // touchedScratch_, so nested moves use local storage.
    MoveResult& result = moving_ ? nestedResult : moveScratch_;
    std::vector<Ref<GameObject>>& touched = moving_ ? nestedTouched : touchedScratch_;

    // The controller's own colliders neither stop it nor count as entered.
    SetOwnCollidersEnabled(self, false);
    world_.MoveController(shape, self.transform().position(), m, cc.collisionMask, CollisionWorld::kAllLayers, result);
    SetOwnCollidersEnabled(self, true);
    self.transform().SetPosition(result.position);
    *grounded = result.grounded;

    uint32_t flags = CharacterController::None;
    touched.clear();
    for (const ControllerContact& c : result.touched) {
        // Contact normals are unit vectors along one axis, so y is exactly -1, 0 or 1 here.
        if (c.normal.y > 0.5)
            flags |= CharacterController::Below;
        else if (c.normal.y < -0.5)
            flags |= CharacterController::Above;
        else
            flags |= CharacterController::Sides;
        if (BoxCollider* box = ColliderOf(world_, c.collider)) touched.emplace_back(&box->gameObject());
    }
    // The ground probe can find a floor without recording a contact, as when standing still.
    if (result.grounded) flags |= CharacterController::Below;

    // Entries: triggers overlapped in this move that were not overlapped after the last one.
    for (ColliderId id : result.triggers)
        if (!Overlapping(self, Pack(id)))
            if (BoxCollider* box = ColliderOf(world_, id)) entries_.push_back({&self, &box->gameObject()});
    // Must follow the entry check above, which compares against the overlaps of the previous move.
    ForgetController(self);
    for (ColliderId id : result.triggers) overlapping_.push_back({&self, Pack(id)});

    // Contact callbacks last: a handler may move or destroy things.
    ++moving_;
    // Checked afresh for each contact, because an earlier handler may have destroyed the other
    // object or deactivated this one.
    for (auto& ref : touched)
        if (GameObject* other = ref.get(); other && self.activeInHierarchy()) hooks_.controllerHit(self, *other);
    --moving_;
    return flags;
}

bool PhysicsBinding::Raycast(const DVec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                             float* hitDistance) {
    const glm::dvec3 d(direction);
    const double len = glm::length(d);
    // Written as negated comparisons so that NaN is rejected too.
    if (!(len > 0) || !(maxDistance >= 0)) return false;
    Sync();
    // A ray that starts inside a solid sees nothing: the side rays must not fire on the obstacle
    // the chicken has just run into head first.
    RayHit hit;
    // Only the nearest hit counts, so distance 0 also hides solids farther along the ray.
    // hitDistance is left untouched on a miss.
    if (!world_.Raycast(origin, d / len, maxDistance, mask, &hit) || !(hit.distance > 0)) return false;
    if (hitDistance) *hitDistance = static_cast<float>(hit.distance);
    return true;
}

void PhysicsBinding::RaycastEach(std::span<const DVec3> origins, const Vec3& direction, float maxDistance,
                                 LayerMask mask, std::span<float> hitDistances) {
    // Filled before the early return, so rejected arguments read as misses.
    std::fill(hitDistances.begin(), hitDistances.end(), std::numeric_limits<float>::infinity());
    const glm::dvec3 d(direction);
    const double len = glm::length(d);
    if (!(len > 0) || !(maxDistance >= 0)) return;
    Sync();
    rayScratch_.resize(std::min(origins.size(), hitDistances.size()));
    world_.RaycastEach(origins, d / len, maxDistance, mask, rayScratch_);
    // As Raycast: a ray that starts inside a solid sees nothing.
    for (size_t i = 0; i < rayScratch_.size(); ++i)
        if (rayScratch_[i] > 0 && rayScratch_[i] != std::numeric_limits<double>::infinity())
            hitDistances[i] = static_cast<float>(rayScratch_[i]);
}

void PhysicsBinding::DeliverTriggers() {
    Sync();  // once a frame at least, so boxes that moved without a query do not pile up
    std::vector<Entry> batch;
    // Swapped out first, so entries queued by a handler wait for the next delivery and do not
    // disturb this loop.
    batch.swap(entries_);
    for (Entry& e : batch) {
        GameObject* a = e.controller.get();
        GameObject* b = e.trigger.get();
        if (!a || !b) continue;
        hooks_.triggerEnter(*a, *b);
        hooks_.triggerEnter(*b, *a);
    }
}

// Colliders stay in the world. With the overlaps forgotten, a trigger a controller is still inside
// counts as entered again on its next move.
void PhysicsBinding::Clear() {
    dirty_.clear();
    overlapping_.clear();
    entries_.clear();
}

}  // namespace rr
