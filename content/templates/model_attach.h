// Gives an object the look of a named model fitted to its collider's box.
#pragma once

#include "platform/engine_render.h"

namespace rr {

inline MeshRenderer& AttachModel(GameObject& o, const char* model, Vec3 size, bool isStatic = true) {
    auto& r = o.AddComponent<MeshRenderer>();
    r.model = model;
    r.size = size;
    r.isStatic = isStatic;
    return r;
}

}  // namespace rr
