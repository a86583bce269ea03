// The collider components and physics queries of platform/engine_physics.h, on the engine's
// physics binding.
#include "engine/core/engine.h"
#include "platform/engine_physics.h"

namespace rr {

void BoxCollider::OnEnable() { Engine::Get().physics.Add(*this); }
void BoxCollider::OnDisable() { Engine::Get().physics.Remove(*this); }
// Without an engine there is nothing to update, so changing a collider then is harmless.
void BoxCollider::Refresh() {
    if (Engine::exists()) Engine::Get().physics.Refresh(*this);
}
// Removes again after OnDisable may already have done so, so the binding has to accept a collider
// it no longer holds. The check covers a collider that outlives the engine.
BoxCollider::~BoxCollider() {
    if (Engine::exists()) Engine::Get().physics.Remove(*this);
}

// Keyed by the game object, not by this component as the box colliders are.
void CharacterController::OnDisable() { Engine::Get().physics.ForgetController(gameObject()); }

// The binding writes grounded_ through the pointer during the move, so it describes the latest
// Move.
uint32_t CharacterController::Move(const Vec3& motion) {
    return Engine::Get().physics.MoveController(*this, motion, &grounded_);
}

namespace Physics {
bool Raycast(const DVec3& origin, const Vec3& direction, float maxDistance, LayerMask mask, float* hitDistance) {
    return Engine::Get().physics.Raycast(origin, direction, maxDistance, mask, hitDistance);
}
void RaycastEach(std::span<const DVec3> origins, const Vec3& direction, float maxDistance, LayerMask mask,
                 std::span<float> hitDistances) {
    Engine::Get().physics.RaycastEach(origins, direction, maxDistance, mask, hitDistances);
}
}  // namespace Physics

}  // namespace rr
