// The collision world as game code sees it: box colliders (solid or trigger) on layers, the
// character controller and ray casts against a layer mask.
#pragma once

#include <cstdint>
#include <span>

#include "platform/engine_object.h"

namespace rr {

using LayerMask = uint32_t;
inline constexpr LayerMask LayerBit(int layer) { return 1u << layer; }

// A box in the object's local space; its world box follows the transform.
class BoxCollider : public Component {
public:
    Vec3 center{0};
    Vec3 size{1};
    bool isTrigger = false;

    // Call after changing center, size or isTrigger at run time.
    void Refresh();
    ~BoxCollider() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsBinding;
    uint64_t id_ = 0;
    uint32_t syncedVersion_ = 0;
};

class CharacterController : public Component {
public:
    float height = 1.5f;
    Vec3 center{0, 0.75f, 0.15f};
    float radius = 0.1f;
    float skinWidth = 0.02f;
    float stepOffset = 0.1f;
    float slopeLimit = 45;  // kept for scenes; the box controller has no slopes to limit
    LayerMask collisionMask = ~0u;

    enum Flags : uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };
    // Moves by `motion` (world units), colliding with and sliding along solids. Calls
    // OnControllerColliderHit on this object's components once per touched collider, and
    // registers trigger entries along the way.
    uint32_t Move(const Vec3& motion);
    bool isGrounded() const { return grounded_; }

protected:
    void OnDisable() override;

private:
    bool grounded_ = false;
};

namespace Physics {
// Whether a ray hits a solid collider on the layers of `mask` within `maxDistance`; the distance
// to it goes to `hitDistance` when given. A ray that starts inside a solid sees nothing.
bool Raycast(const DVec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
             float* hitDistance = nullptr);
// Rays of one direction and length, each answered as Raycast answers it, for one walk of the
// colliders: hitDistances[i] is the distance from origins[i] to what it hits, infinity where it
// hits nothing.
void RaycastEach(std::span<const DVec3> origins, const Vec3& direction, float maxDistance, LayerMask mask,
                 std::span<float> hitDistances);
}  // namespace Physics

}  // namespace rr
