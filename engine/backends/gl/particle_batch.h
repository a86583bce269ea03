// Billboard particles: every queued particle becomes a camera-facing quad, sorted far to near and
// drawn in one call with premultiplied blending (so alpha and additive particles mix in one batch).
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "../../engine_only.h"
#include "engine/backends/gl/gl_shader.h"
#include "engine/backends/gl/stream_buffer.h"
#include "engine/render/render_types.h"

namespace rr {

struct ParticleUniforms {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec2 bend{0.0f};  // curvature, trimming
    glm::vec3 fogColor{1.0f};
    glm::vec2 fog{0.0f};  // start, 1 / (end - start)
};

class ParticleBatch {
public:
    ParticleBatch() = default;
    ParticleBatch(const ParticleBatch&) = delete;
    ParticleBatch& operator=(const ParticleBatch&) = delete;

    bool Init();
    // Positions become camera-relative here, in double.
    void Add(std::span<const Particle> particles, const glm::dvec3& cameraPosition);
    // Draws and empties the queue.
    void Flush(const ParticleUniforms& uniforms, RenderStats& stats);

private:
    struct Queued {
        glm::vec3 center;
        glm::vec4 color;
        glm::vec4 params;  // size, shape, additive, rotation
    };
    struct ParticleVertex {
        glm::vec3 center;
        glm::vec2 corner;
        glm::vec4 color;
        glm::vec4 params;
    };

    GlShader shader_;
    StreamBuffer buffer_;
    std::vector<Queued> queued_;
    std::vector<ParticleVertex> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace rr
