// The frame's draw lists; see frame_queue.h.
#include "engine/render/frame_queue.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace rr {

// Collects a frame's mesh draws with their matrices worked out relative to the camera. Add
// measures from the position Begin stored, so Begin must run first each frame. Skin matrices of
// different draws share one vector, and a draw keeps an offset into it, since growth may move the
// vector. Sort follows the last Add and leaves the bones in place, so offsets stay right.
void FrameQueue::Begin(const glm::dvec3& cameraPosition) {
    camera_ = cameraPosition;
    opaque_.clear();
    blended_.clear();
    bones_.clear();
}

bool FrameQueue::Add(const DrawItem& item, uint32_t mesh, std::span<const glm::mat4> skin) {
    if (item.scale.x == 0.0f || item.scale.y == 0.0f || item.scale.z == 0.0f) return false;
    const glm::vec3 relative(item.position - camera_);
    QueuedDraw q;
    q.mesh = mesh;
    q.firstIndex = item.firstIndex;
    q.indexCount = item.indexCount;
    q.model = glm::translate(glm::mat4(1.0f), relative) * glm::mat4_cast(glm::normalize(item.rotation)) *
              glm::scale(glm::mat4(1.0f), item.scale);
    q.normalMatrix = glm::transpose(glm::inverse(glm::mat3(q.model)));
    q.tint = item.tint;
    if (!skin.empty()) {
        q.boneOffset = static_cast<int>(bones_.size());
        q.boneCount = static_cast<int>(skin.size());
        bones_.insert(bones_.end(), skin.begin(), skin.end());
    }
    // An odd number of negative axes turns the winding over: (-1, 1, 1) is mirrored, (-1, -1, 1)
    // is not.
    q.mirrored = item.scale.x * item.scale.y * item.scale.z < 0.0f;
    q.distance2 = glm::dot(relative, relative);
    (item.tint.a < 1.0f ? blended_ : opaque_).push_back(q);
    return true;
}

void FrameQueue::Sort() {
    // Front to back: what is near hides what is behind it before that is shaded.
    std::sort(opaque_.begin(), opaque_.end(), [](const QueuedDraw& a, const QueuedDraw& b) {
        if (a.distance2 != b.distance2) return a.distance2 < b.distance2;
        return a.mesh < b.mesh;
    });
    std::sort(blended_.begin(), blended_.end(),
              [](const QueuedDraw& a, const QueuedDraw& b) { return a.distance2 > b.distance2; });
}

}  // namespace rr
