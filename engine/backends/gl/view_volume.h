// What the camera can see this frame, for culling before anything is queued: the view frustum,
// cut off at a distance (where the fog has swallowed everything), with boxes first dropped by the
// world's bend so distant things bent down into view are kept. World boxes are doubles.
#pragma once

#include <glm/glm.hpp>

#include "../../engine_only.h"
#include "engine/physics/aabb.h"
#include "engine/render/render_types.h"
#include "platform/assets/model_library.h"

namespace rr {

class ViewVolume {
public:
    ViewVolume() = default;
    // `bend` is (curvature, trimming) as the shaders read them.
    ViewVolume(const RenderCamera& camera, float aspect, float maxDistance, glm::vec2 bend);

    bool Visible(const Aabb& box) const;
    bool Visible(const glm::dvec3& point, float radius) const;
    const glm::dvec3& eye() const { return eye_; }
    float maxDistance() const { return maxDistance_; }

    // The world box around a local box placed by `world`.
    static Aabb WorldBox(const ModelBounds& local, const glm::dmat4& world);

private:
    glm::dvec3 eye_{0.0};
    glm::mat3 toView_{1.0f};  // world axes to camera axes
    glm::vec2 tanHalf_{1.0f};
    float nearPlane_ = 0.1f;
    float maxDistance_ = 100.0f;
    glm::vec2 bend_{0.0f};
};

}  // namespace rr
