// Billboard particle batching; see particle_batch.h.
#include "engine/render/particle_batch.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/shader_sources.h"

namespace rr {

// Gathers particles during a frame and draws them as camera-relative quads in one indexed call.
// Init must succeed first, as it builds the shader and records the vertex layout in the VAO. Add
// then filters and queues, and Flush sorts, expands to vertices, draws and empties the queue. The
// destructor deletes the GL objects, so the context must still be current then.
ParticleBatch::~ParticleBatch() {
    if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
    if (vbo_ != 0) glDeleteBuffers(1, &vbo_);
    if (ibo_ != 0) glDeleteBuffers(1, &ibo_);
}

bool ParticleBatch::Init() {
    if (!shader_.Build("particles", {shaders::kBend, shaders::kParticleVertex}, {shaders::kParticleFragment})) {
        return false;
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The VAO records this binding, which is why Flush can refill the index buffer after binding
    // the VAO alone. The array buffer binding is not recorded, so Flush binds it again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const auto stride = static_cast<GLsizei>(sizeof(ParticleVertex));
    auto attribute = [stride](GLuint index, GLint size, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, offsetof(ParticleVertex, center));
    attribute(1, 2, offsetof(ParticleVertex, corner));
    attribute(2, 4, offsetof(ParticleVertex, color));
    attribute(3, 4, offsetof(ParticleVertex, params));
    glBindVertexArray(0);
    return true;
}

void ParticleBatch::Add(std::span<const Particle> particles, const glm::dvec3& cameraPosition) {
    for (const Particle& p : particles) {
        // Written as negated comparisons so that a NaN size or alpha is skipped too.
        if (!(p.size > 0.0f) || !(p.color.a > 0.0f)) continue;
        queued_.push_back(
            {glm::vec3(p.position - cameraPosition), p.color,
             glm::vec4(p.size, static_cast<float>(p.shape), std::clamp(p.additive, 0.0f, 1.0f), p.rotation)});
    }
}

void ParticleBatch::Flush(const ParticleUniforms& uniforms, RenderStats& stats) {
    // The queue is dropped even when the shader is unusable; otherwise it would grow every frame.
    if (queued_.empty() || !shader_.Valid()) {
        queued_.clear();
        return;
    }
    // Farthest first, because blending needs what lies behind to be drawn already. Centers are
    // relative to the camera, so their squared length is the distance key.
    std::sort(queued_.begin(), queued_.end(), [](const Queued& a, const Queued& b) {
        return glm::dot(a.center, a.center) > glm::dot(b.center, b.center);
    });
    vertices_.clear();
    indices_.clear();
    constexpr glm::vec2 kCorners[4] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
    for (const Queued& q : queued_) {
        // Two triangles share four vertices: the second particle has base 4 and gives 4, 5, 6 and
        // 4, 6, 7.
        const auto base = static_cast<uint32_t>(vertices_.size());
        for (const glm::vec2& corner : kCorners) vertices_.push_back({q.center, corner, q.color, q.params});
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The source colour is added unscaled, so output with alpha 0 only adds light and output with
    // alpha 1 replaces what is there.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shader_.Use();
    glUniformMatrix4fv(shader_.Uniform("uView"), 1, GL_FALSE, glm::value_ptr(uniforms.view));
    glUniformMatrix4fv(shader_.Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(uniforms.projection));
    glUniform2fv(shader_.Uniform("uBend"), 1, glm::value_ptr(uniforms.bend));
    glUniform3fv(shader_.Uniform("uFogColor"), 1, glm::value_ptr(uniforms.fogColor));
    glUniform2fv(shader_.Uniform("uFog"), 1, glm::value_ptr(uniforms.fog));
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(ParticleVertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)), indices_.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(indices_.size() / 3);
    stats.particles += static_cast<int>(queued_.size());
    queued_.clear();
}

}  // namespace rr
