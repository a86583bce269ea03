// UI quads and their single shader; see ui_batch.h.
#include "engine/backends/gl/ui_batch.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>

#include "engine/backends/gl/shader_sources.h"

namespace rr {

namespace {
constexpr float kRectMode = 0.0f;
constexpr float kTextMode = 1.0f;
constexpr float kImageMode = 2.0f;
}  // namespace

bool UiBatch::Init() {
    if (!shader_.Build("ui", {shaders::kUiVertex}, {shaders::kUiFragment})) return false;
    buffer_.Init(sizeof(UiVertex), {{2, offsetof(UiVertex, position)},
                                    {2, offsetof(UiVertex, uv)},
                                    {4, offsetof(UiVertex, color)},
                                    {4, offsetof(UiVertex, color2)},
                                    {4, offsetof(UiVertex, shape)},
                                    {3, offsetof(UiVertex, localMode)}});
    return true;
}

void UiBatch::AddQuad(const glm::vec2& min, const glm::vec2& max, const glm::vec2& uvTopLeft,
                      const glm::vec2& uvBottomRight, const UiVertex& common, const glm::vec2& localHalf,
                      unsigned texture) {
    if (segments_.empty() || (texture != 0 && segments_.back().texture != 0 && segments_.back().texture != texture)) {
        segments_.push_back({texture, static_cast<uint32_t>(indices_.size()), 0});
    }
    Segment& segment = segments_.back();
    if (texture != 0) segment.texture = texture;
    const auto base = static_cast<uint32_t>(vertices_.size());
    const glm::vec2 corners[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
    const glm::vec2 uvs[4] = {{uvTopLeft.x, uvBottomRight.y},
                              {uvBottomRight.x, uvBottomRight.y},
                              {uvBottomRight.x, uvTopLeft.y},
                              {uvTopLeft.x, uvTopLeft.y}};
    const glm::vec2 locals[4] = {{-localHalf.x, -localHalf.y},
                                 {localHalf.x, -localHalf.y},
                                 {localHalf.x, localHalf.y},
                                 {-localHalf.x, localHalf.y}};
    for (int i = 0; i < 4; ++i) {
        UiVertex v = common;
        v.position = corners[i];
        v.uv = uvs[i];
        v.localMode = glm::vec3(locals[i], common.localMode.z);
        vertices_.push_back(v);
    }
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    segment.indexCount += 6;
}

void UiBatch::AddRect(const PixelRect& rect, const PixelRectStyle& style) {
    if (!(rect.width > 0.0f) || !(rect.height > 0.0f)) return;
    const glm::vec2 half(rect.width * 0.5f, rect.height * 0.5f);
    const float radius = std::clamp(style.radius, 0.0f, std::min(half.x, half.y));
    UiVertex common{};
    common.color = style.color;
    common.color2 = style.borderColor;
    common.shape = glm::vec4(half, radius, std::max(style.borderWidth, 0.0f));
    common.localMode.z = kRectMode;
    // One pixel of margin so the antialiased edge is not clipped by the quad.
    const glm::vec2 margin(1.0f);
    const glm::vec2 min = glm::vec2(rect.x, rect.y) - margin;
    const glm::vec2 max = glm::vec2(rect.x + rect.width, rect.y + rect.height) + margin;
    AddQuad(min, max, glm::vec2(0.0f), glm::vec2(0.0f), common, half + margin, 0);
}

void UiBatch::AddImage(const PixelRect& rect, unsigned texture, const glm::vec4& tint) {
    if (!(rect.width > 0.0f) || !(rect.height > 0.0f) || texture == 0) return;
    UiVertex common{};
    common.color = tint;
    common.localMode.z = kImageMode;
    AddQuad({rect.x, rect.y}, {rect.x + rect.width, rect.y + rect.height}, {0.0f, 0.0f}, {1.0f, 1.0f}, common,
            glm::vec2(0.0f), texture);
}

void UiBatch::AddText(std::span<const GlyphQuad> quads, unsigned fontTexture, float pixelsPerBaked,
                      const glm::vec4& color, const glm::vec4& outlineColor, float outlineWidth) {
    if (fontTexture == 0) return;
    UiVertex common{};
    common.color = color;
    common.color2 = outlineColor;
    common.shape = glm::vec4(pixelsPerBaked, std::max(outlineWidth, 0.0f), 0.0f, 0.0f);
    common.localMode.z = kTextMode;
    for (const GlyphQuad& q : quads)
        AddQuad(q.min, q.max, q.uvTopLeft, q.uvBottomRight, common, glm::vec2(0.0f), fontTexture);
}

void UiBatch::Flush(const glm::ivec2& screen, RenderStats& stats) {
    if (!indices_.empty() && shader_.Valid()) {
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        shader_.Use();
        glUniform2f(shader_.Uniform("uScreen"), static_cast<float>(std::max(screen.x, 1)),
                    static_cast<float>(std::max(screen.y, 1)));
        glUniform2f(shader_.Uniform("uSdf"), static_cast<float>(FontAtlas::kOnEdge), FontAtlas::kPixelDistScale);
        glUniform1i(shader_.Uniform("uTexture"), 0);
        buffer_.Upload(std::as_bytes(std::span(vertices_)), indices_);
        glActiveTexture(GL_TEXTURE0);
        for (const Segment& s : segments_) {
            glBindTexture(GL_TEXTURE_2D, s.texture);
            buffer_.Draw(s.firstIndex, s.indexCount);
            ++stats.drawCalls;
            stats.triangles += static_cast<int>(s.indexCount / 3);
        }
        buffer_.Unbind();
    }
    vertices_.clear();
    indices_.clear();
    segments_.clear();
}

}  // namespace rr
