// Collects the debug shapes components draw for the debug view.
#include "engine/core/engine.h"
#include "platform/engine_gizmos.h"

namespace rr {

const std::vector<GizmoRay>& Engine::CollectGizmos() {
    gizmoRays_.clear();
    lifecycle.BroadcastDrawGizmos();
    return gizmoRays_;
}

namespace Gizmos {
void DrawRay(const DVec3& from, const Vec3& direction, Color color) {
    Engine::Get().AddGizmoRay({from, direction, color});
}
}  // namespace Gizmos

}  // namespace rr
