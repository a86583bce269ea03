// Debug shapes a component draws when the debug view asks for them (OnDrawGizmos).
#pragma once

#include "platform/engine_ui.h"

namespace rr::Gizmos {

// A ray from `from` along `direction`, whose length is the ray's.
void DrawRay(const DVec3& from, const Vec3& direction, Color color);

}  // namespace rr::Gizmos
