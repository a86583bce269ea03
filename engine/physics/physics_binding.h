// Binds box colliders and character controllers on scene objects to the collision world:
// keeps each collider's world box in step with its transform, runs controller moves with their
// contact callbacks, and delivers trigger entries at the frame's trigger step.
#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/collision_world.h"
#include "platform/engine_physics.h"

namespace rr {

class PhysicsBinding {
public:
    void Add(BoxCollider& c);
    void Remove(BoxCollider& c);
    void Refresh(BoxCollider& c);
    // The object's transform (or layer) changed: its colliders refresh before the next query.
    void TransformChanged(GameObject& object);

    uint32_t MoveController(CharacterController& cc, const Vec3& motion, bool* grounded);
    bool Raycast(const DVec3& origin, const Vec3& direction, float maxDistance, LayerMask mask);

    // Frame step 5.
    void DeliverTriggers();
    void Clear();

    CollisionWorld& world() { return world_; }
    size_t colliderCount() const { return colliders_.size(); }

private:
    void Sync();
    Aabb WorldBox(const BoxCollider& c) const;

    CollisionWorld world_;
    std::vector<BoxCollider*> colliders_;  // by slot; see BoxCollider::id_
    std::vector<Ref<GameObject>> dirty_;
    // Pairs (controller object, trigger collider id) overlapping after the last move; an entry is
    // a pair that was not overlapping before.
    std::set<std::pair<const GameObject*, uint64_t>> overlapping_;
    struct Entry {
        Ref<GameObject> controller;
        Ref<GameObject> trigger;
    };
    std::vector<Entry> entries_;
    MoveResult moveScratch_;
    std::vector<Ref<GameObject>> touchedScratch_;
};

}  // namespace rr
