// Frustum and distance culling; see view_volume.h.
#include "engine/backends/gl/view_volume.h"

#include <algorithm>
#include <cmath>

namespace rr {

ViewVolume::ViewVolume(const RenderCamera& camera, float aspect, float maxDistance, glm::vec2 bend)
    : eye_(camera.position),
      toView_(glm::transpose(glm::mat3_cast(glm::normalize(camera.rotation)))),
      nearPlane_(std::max(camera.nearPlane, 1e-4f)),
      maxDistance_(maxDistance),
      bend_(bend.x, std::clamp(bend.y, 0.0f, 1.0f)) {
    const float tanY = std::tan(glm::radians(std::clamp(camera.fovYDegrees, 1.0f, 170.0f)) * 0.5f);
    tanHalf_ = {tanY * std::max(aspect, 1e-3f), tanY};
}

bool ViewVolume::Visible(const Aabb& box) const {
    glm::vec3 lo(box.min - eye_);
    glm::vec3 hi(box.max - eye_);
    const glm::vec3 nearest = glm::clamp(glm::vec3(0.0f), lo, hi);
    if (glm::length(nearest) > maxDistance_) return false;
    // The bend lowers a point by 0.001 c d^2 with d its depth past the trimmed stretch; widen the
    // box by the most any of it moves.
    const float depth = std::max(std::max(std::abs(lo.z), std::abs(hi.z)) - bend_.y * 100.0f, 0.0f);
    const float drop = bend_.x * 0.001f * depth * depth;
    if (drop > 0.0f) lo.y -= drop;
    if (drop < 0.0f) hi.y -= drop;
    // Outside when every corner is beyond the same side plane or the near plane.
    int outside[5] = {0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
        const glm::vec3 v = toView_ * corner;
        outside[0] += v.x < -v.z * tanHalf_.x;
        outside[1] += v.x > v.z * tanHalf_.x;
        outside[2] += v.y < -v.z * tanHalf_.y;
        outside[3] += v.y > v.z * tanHalf_.y;
        outside[4] += v.z < nearPlane_;
    }
    return std::none_of(std::begin(outside), std::end(outside), [](int n) { return n == 8; });
}

bool ViewVolume::Visible(const glm::dvec3& point, float radius) const {
    const glm::dvec3 r(radius);
    return Visible(Aabb{point - r, point + r});
}

Aabb ViewVolume::WorldBox(const ModelBounds& local, const glm::dmat4& world) {
    Aabb box{glm::dvec3(INFINITY), glm::dvec3(-INFINITY)};
    for (int i = 0; i < 8; ++i) {
        const glm::dvec3 corner(i & 1 ? local.max.x : local.min.x, i & 2 ? local.max.y : local.min.y,
                                i & 4 ? local.max.z : local.min.z);
        const glm::dvec3 w(world * glm::dvec4(corner, 1.0));
        box.min = glm::min(box.min, w);
        box.max = glm::max(box.max, w);
    }
    return box;
}

}  // namespace rr
