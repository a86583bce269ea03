// Billboard particle batching; see particle_batch.h.
#include "engine/backends/gl/particle_batch.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "engine/backends/gl/shader_sources.h"

namespace rr {

bool ParticleBatch::Init() {
    if (!shader_.Build("particles", {shaders::kBend, shaders::kParticleVertex}, {shaders::kParticleFragment})) {
        return false;
    }
    // Component count and offset of each attribute, in the order of ParticleVertex's fields; the
    // list, the struct and the shader's inputs must change together.
    buffer_.Init(sizeof(ParticleVertex), {{3, offsetof(ParticleVertex, center)},
                                          {2, offsetof(ParticleVertex, corner)},
                                          {4, offsetof(ParticleVertex, color)},
                                          {4, offsetof(ParticleVertex, params)}});
    return true;
}

void ParticleBatch::Add(std::span<const Particle> particles, const glm::dvec3& cameraPosition) {
    for (const Particle& p : particles) {
        // Written as negated comparisons so that NaN sizes and alphas are skipped too.
        if (!(p.size > 0.0f) || !(p.color.a > 0.0f)) continue;
        // The subtraction is done in double before narrowing: at a coordinate of 100000 a float
        // moves in steps of 1/128, which would make particles jitter.
        queued_.push_back(
            {glm::vec3(p.position - cameraPosition), p.color,
             glm::vec4(p.size, static_cast<float>(p.shape), std::clamp(p.additive, 0.0f, 1.0f), p.rotation)});
    }
}

void ParticleBatch::Flush(const ParticleUniforms& uniforms, RenderStats& stats) {
    // The queue is emptied even when nothing can be drawn, otherwise it would grow with every Add.
    if (queued_.empty() || !shader_.Valid()) {
        queued_.clear();
        return;
    }
    // Centres are relative to the camera, so the dot product is the squared distance, enough for
    // ordering. Farthest go first because each quad blends over what is already drawn.
    std::sort(queued_.begin(), queued_.end(), [](const Queued& a, const Queued& b) {
        return glm::dot(a.center, a.center) > glm::dot(b.center, b.center);
    });
    // Clearing keeps the capacity, so later flushes can reuse the memory.
    vertices_.clear();
    indices_.clear();
    constexpr glm::vec2 kCorners[4] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
    for (const Queued& q : queued_) {
        const auto base = static_cast<uint32_t>(vertices_.size());
        for (const glm::vec2& corner : kCorners) vertices_.push_back({q.center, corner, q.color, q.params});
        // Two triangles share the diagonal from corner 0 to corner 2; the second particle has base
        // 4 and gives 4, 5, 6 and 4, 6, 7.
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    glEnable(GL_DEPTH_TEST);
    // Particles are hidden by nearer geometry but write no depth, so overlapping quads do not cut
    // each other out. The depth, cull and blend settings made here remain in force on return.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The source colour is added as it stands and its alpha only dims what is behind: output alpha
    // 0 purely adds light, while 0.5 keeps half of the background.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shader_.Use();
    glUniformMatrix4fv(shader_.Uniform("uView"), 1, GL_FALSE, glm::value_ptr(uniforms.view));
    glUniformMatrix4fv(shader_.Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(uniforms.projection));
    glUniform2fv(shader_.Uniform("uBend"), 1, glm::value_ptr(uniforms.bend));
    glUniform3fv(shader_.Uniform("uFogColor"), 1, glm::value_ptr(uniforms.fogColor));
    glUniform2fv(shader_.Uniform("uFog"), 1, glm::value_ptr(uniforms.fog));
    buffer_.Upload(std::as_bytes(std::span(vertices_)), indices_);
    buffer_.Draw(0, static_cast<uint32_t>(indices_.size()));
    buffer_.Unbind();
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(indices_.size() / 3);
    stats.particles += static_cast<int>(queued_.size());
    // Emptied only after the statistics have read its size.
    queued_.clear();
}

}  // namespace rr
