// Mesh data shared by the model builders and the renderer: flat-shaded, vertex-coloured triangles
// whose vertices may carry one bone index each. No GL here, so content and tests use it freely.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace rr {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec4 color{1.0f};
    // Index into the bone matrices a skinned draw supplies; ignored by unskinned draws.
    uint8_t bone = 0;
};

// Indexed triangle list; every face owns its vertices so normals stay flat.
struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;

    size_t TriangleCount() const { return indices.size() / 3; }
    bool Empty() const { return indices.empty(); }
};

// 0xRRGGBB to a colour with components in 0..1.
constexpr glm::vec4 ColorHex(uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFFu) / 255.0f, static_cast<float>((rgb >> 8) & 0xFFu) / 255.0f,
            static_cast<float>(rgb & 0xFFu) / 255.0f, alpha};
}

}  // namespace rr
