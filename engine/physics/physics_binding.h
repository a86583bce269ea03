// Binds box colliders and character controllers on scene objects to the collision world:
// keeps each collider's world box in step with its transform, runs controller moves with their
// contact callbacks, and delivers trigger entries at the frame's trigger step.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "../engine_only.h"
#include "engine/physics/collision_world.h"
#include "platform/engine_physics.h"

namespace rr {

class PhysicsBinding {
public:
    // How contacts reach the components of the objects involved.
    struct ContactHooks {
        void (*triggerEnter)(GameObject& on, GameObject& other);
        void (*controllerHit)(GameObject& on, GameObject& other);
    };
    explicit PhysicsBinding(ContactHooks hooks) : hooks_(hooks) {}

    void Add(BoxCollider& c);
    void Remove(BoxCollider& c);
    void Refresh(BoxCollider& c);
    // The controller left the game (switched off or destroyed): it overlaps nothing any more.
    void ForgetController(const GameObject& controller);
    // The object's transform (or layer) changed: its colliders refresh before the next query.
    void TransformChanged(GameObject& object);

    uint32_t MoveController(CharacterController& cc, const Vec3& motion, bool* grounded);
    bool Raycast(const DVec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                 float* hitDistance = nullptr);
    void RaycastEach(std::span<const DVec3> origins, const Vec3& direction, float maxDistance, LayerMask mask,
                     std::span<float> hitDistances);

    // Frame step 5.
    void DeliverTriggers();
    void Clear();

    CollisionWorld& world() { return world_; }

private:
    void Sync();
    Aabb WorldBox(const BoxCollider& c) const;
    void SetOwnCollidersEnabled(GameObject& object, bool enabled);
    bool Overlapping(const GameObject& controller, uint64_t trigger) const;

    ContactHooks hooks_;
    CollisionWorld world_;
    std::vector<Ref<GameObject>> dirty_;
    // A controller and a trigger collider that overlapped after the controller's last move; an
    // entry is a pair that did not overlap before.
    struct Overlap {
        Ref<GameObject> controller;
        uint64_t trigger;
    };
    std::vector<Overlap> overlapping_;
    struct Entry {
        Ref<GameObject> controller;
        Ref<GameObject> trigger;
    };
    std::vector<Entry> entries_;
    // Buffers of the outermost move; a move made from inside a contact callback uses its own.
    int moving_ = 0;
    MoveResult moveScratch_;
    std::vector<Ref<GameObject>> touchedScratch_;
    std::vector<double> rayScratch_;  // the collision world's answers to the last RaycastEach
};

}  // namespace rr
