// UI quads and their shaders; see ui_batch.h.
#include "engine/backends/gl/ui_batch.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>

#include "engine/backends/gl/shader_sources.h"

namespace rr {

// The defines are indexed by Kind, so their order must follow the enum: rectangles, text, then
// images. The first program that fails to build ends Init with false, before the vertex buffer is
// set up.
bool UiBatch::Init() {
    const char* defines[kKinds] = {"#define UI_RECT 1", "#define UI_TEXT 1", ""};
    for (int kind = 0; kind < kKinds; ++kind) {
        if (!shaders_[kind].Build("ui", {shaders::kUiVertex}, {shaders::kUiFragment}, defines[kind])) return false;
    }
    // Each pair is a float count and a byte offset into UiVertex. A field that is added or resized
    // there needs the same change in this list.
    buffer_.Init(sizeof(UiVertex), {{2, offsetof(UiVertex, position)},
                                    {2, offsetof(UiVertex, uv)},
                                    {4, offsetof(UiVertex, color)},
                                    {4, offsetof(UiVertex, color2)},
                                    {4, offsetof(UiVertex, shape)},
                                    {2, offsetof(UiVertex, local)}});
    return true;
}

// Appends four vertices and six indices, then counts them in the last segment. The position, uv
// and local of `common` are overwritten for each corner; its colours and shape go to all four
// unchanged.
void UiBatch::AddQuad(const glm::vec2& min, const glm::vec2& max, const glm::vec2& uvTopLeft,
                      const glm::vec2& uvBottomRight, const UiVertex& common, const glm::vec2& localHalf, Kind kind,
                      unsigned texture) {
    // Only the newest segment may grow, which keeps painter's order. A rectangle, a text and
    // another rectangle make three segments, although the first and third share kind and texture.
    if (segments_.empty() || segments_.back().kind != kind || segments_.back().texture != texture) {
        segments_.push_back({kind, texture, static_cast<uint32_t>(indices_.size()), 0});
    }
    Segment& segment = segments_.back();
    const auto base = static_cast<uint32_t>(vertices_.size());
    // Corners run counter-clockwise from the bottom left, and the uvs and locals below must keep
    // the same order.
    const glm::vec2 corners[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
    // Screen y points up, so the bottom corners take the v of uvBottomRight. For AddImage's range
    // of 0 to 1, the bottom-left corner gets (0, 1).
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
        v.local = locals[i];
        vertices_.push_back(v);
    }
    // Two triangles share the diagonal from the first corner to the third. With base 4 the indices
    // are 4, 5, 6 and 4, 6, 7.
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    segment.indexCount += 6;
}

void UiBatch::AddRect(const PixelRect& rect, const PixelRectStyle& style) {
    // Written as a negated comparison so that a NaN size is rejected along with zero and negative
    // ones.
    if (!(rect.width > 0.0f) || !(rect.height > 0.0f)) return;
    const glm::vec2 half(rect.width * 0.5f, rect.height * 0.5f);
    // A radius beyond half the shorter side is cut: 30 on a 100 by 40 rectangle becomes 20.
    const float radius = std::clamp(style.radius, 0.0f, std::min(half.x, half.y));
    UiVertex common{};
    common.color = style.color;
    common.color2 = style.borderColor;
    common.shape = glm::vec4(half, radius, std::max(style.borderWidth, 0.0f));
    // One pixel of margin so the antialiased edge is not clipped by the quad.
    const glm::vec2 margin(1.0f);
    const glm::vec2 min = glm::vec2(rect.x, rect.y) - margin;
    const glm::vec2 max = glm::vec2(rect.x + rect.width, rect.y + rect.height) + margin;
    // The local extent grows with the quad, so `local` still measures pixels from the centre,
    // while `shape` keeps the true half size.
    AddQuad(min, max, glm::vec2(0.0f), glm::vec2(0.0f), common, half + margin, kRect, 0);
}

void UiBatch::AddImage(const PixelRect& rect, unsigned texture, const glm::vec4& tint) {
    if (!(rect.width > 0.0f) || !(rect.height > 0.0f) || texture == 0) return;
    UiVertex common{};
    common.color = tint;
    AddQuad({rect.x, rect.y}, {rect.x + rect.width, rect.y + rect.height}, {0.0f, 0.0f}, {1.0f, 1.0f}, common,
            glm::vec2(0.0f), kImage, texture);
}

void UiBatch::AddText(std::span<const GlyphQuad> quads, unsigned fontTexture, float pixelsPerBaked,
                      const glm::vec4& color, const glm::vec4& outlineColor, float outlineWidth) {
    if (fontTexture == 0) return;
    UiVertex common{};
    common.color = color;
    common.color2 = outlineColor;
    common.shape = glm::vec4(pixelsPerBaked, std::max(outlineWidth, 0.0f), 0.0f, 0.0f);
    for (const GlyphQuad& q : quads)
        AddQuad(q.min, q.max, q.uvTopLeft, q.uvBottomRight, common, glm::vec2(0.0f), kText, fontTexture);
}

void UiBatch::Flush(const glm::ivec2& screen, RenderStats& stats) {
    if (!indices_.empty() && shaders_[kRect].Valid()) {
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // The source colour is added without being multiplied by its alpha, so the shaders must
        // output premultiplied colour.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Uniform values belong to a program, so each one is made current and given its own copy.
        for (const GlShader& shader : shaders_) {
            shader.Use();
            glUniform2f(shader.Uniform("uScreen"), static_cast<float>(std::max(screen.x, 1)),
                        static_cast<float>(std::max(screen.y, 1)));
            glUniform2f(shader.Uniform("uSdf"), static_cast<float>(FontAtlas::kOnEdge), FontAtlas::kPixelDistScale);
            glUniform1i(shader.Uniform("uTexture"), 0);
        }
        buffer_.Upload(std::as_bytes(std::span(vertices_)), indices_);
        glActiveTexture(GL_TEXTURE0);
        const GlShader* bound = nullptr;
        for (const Segment& s : segments_) {
            if (&shaders_[s.kind] != bound) {
                bound = &shaders_[s.kind];
                bound->Use();
            }
            if (s.texture != 0) glBindTexture(GL_TEXTURE_2D, s.texture);
            buffer_.Draw(s.firstIndex, s.indexCount);
            ++stats.drawCalls;
            stats.triangles += static_cast<int>(s.indexCount / 3);
        }
        buffer_.Unbind();
    }
    // Emptied even when nothing was drawn, so the queue cannot pile up over frames if the shaders
    // are not valid.
    vertices_.clear();
    indices_.clear();
    segments_.clear();
}

}  // namespace rr
