// What the renderer draws this frame, in the order it draws it: meshes queued in any order are
// split into opaque and blended lists, placed relative to the camera (so far-away worlds keep
// their precision) and sorted for drawing. Holds the bone matrices of the frame's skinned draws.
// No GL: the GL backend walks the sorted lists.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "../engine_only.h"
#include "engine/render/render_types.h"

namespace rr {

struct QueuedDraw {
    uint32_t mesh = 0;  // slot index of a live mesh
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;  // 0: the whole mesh
    glm::mat4 model{1.0f};
    glm::mat3 normalMatrix{1.0f};
    glm::vec4 tint{1.0f};
    int boneOffset = -1;  // into bones(); -1 for unskinned
    int boneCount = 0;
    bool mirrored = false;
    float distance2 = 0.0f;
};

class FrameQueue {
public:
    // Empties the queue for a frame seen from `cameraPosition`.
    void Begin(const glm::dvec3& cameraPosition);
    // Queues `item` drawing the mesh in slot `mesh`, skinned when `skin` holds bone matrices.
    // False when a zero scale leaves nothing to draw.
    bool Add(const DrawItem& item, uint32_t mesh, std::span<const glm::mat4> skin = {});
    // Opaque items near to far, so the depth test rejects what is hidden before it is shaded
    // (equal distances by mesh); blended ones back to front.
    void Sort();

    const std::vector<QueuedDraw>& opaque() const { return opaque_; }
    const std::vector<QueuedDraw>& blended() const { return blended_; }
    const std::vector<glm::mat4>& bones() const { return bones_; }

private:
    glm::dvec3 camera_{0.0};
    std::vector<QueuedDraw> opaque_;
    std::vector<QueuedDraw> blended_;
    std::vector<glm::mat4> bones_;
};

}  // namespace rr
