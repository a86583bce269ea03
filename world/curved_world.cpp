/*
 * Publishes the bend as global shader floats, so the latest call replaces the values for every
 * shader reading them.
 */
#include "world/curved_world.h"

#include <algorithm>

#include "platform/engine_shader.h"

namespace rr {

void CurvedWorld::SetValues(float curvature, float trimming) {
    Shader::SetGlobalFloat("_Curvature", curvature);
    Shader::SetGlobalFloat("_Trimming", std::clamp(trimming, 0.0f, 1.0f));
}

}  // namespace rr
