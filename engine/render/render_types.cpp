// Helpers of the per-frame render data; see render_types.h.
#include "engine/render/render_types.h"

#include <cmath>

namespace rr {

// Builds rotations for the renderer from two kinds of input, a viewing direction and a world
// matrix. LookRotation returns identity when eye and target coincide, and swaps its up axis near
// the vertical, where the cross product would vanish.
glm::quat RenderCamera::LookRotation(const glm::dvec3& eye, const glm::dvec3& target) {
    glm::vec3 forward = glm::vec3(target - eye);
    if (glm::length(forward) < 1e-9f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    forward = glm::normalize(forward);
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    if (std::abs(glm::dot(forward, up)) > 0.999f) up = glm::vec3(0.0f, 0.0f, 1.0f);
    // Left-handed: right = up x forward.
    const glm::vec3 right = glm::normalize(glm::cross(up, forward));
    const glm::vec3 trueUp = glm::cross(forward, right);
    return glm::quat_cast(glm::mat3(right, trueUp, forward));
}

DrawItem DrawItem::FromMatrix(MeshHandle mesh, const glm::dmat4& world, const glm::vec4& tint) {
    DrawItem item;
    item.mesh = mesh;
    item.tint = tint;
    item.position = glm::dvec3(world[3]);
    glm::mat3 linear(world);
    glm::vec3 scale(glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2]));
    // A quaternion cannot hold a reflection, so the sign moves to scale: x column (-2, 0, 0) gives
    // scale -2 and becomes (1, 0, 0).
    if (glm::determinant(linear) < 0.0f) scale.x = -scale.x;
    for (int i = 0; i < 3; ++i) {
        if (scale[i] != 0.0f) linear[i] /= scale[i];
    }
    item.scale = scale;
    item.rotation = glm::normalize(glm::quat_cast(linear));
    return item;
}

}  // namespace rr
