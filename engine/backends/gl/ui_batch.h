// The screen-space UI pass: rounded rectangles, images and SDF text queued in painter's order and
// drawn with one draw call per run of items of one kind that share a texture. Pixels, origin
// bottom-left, y up.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "../../engine_only.h"
#include "engine/backends/gl/gl_shader.h"
#include "engine/backends/gl/stream_buffer.h"
#include "engine/render/font_atlas.h"
#include "engine/render/render_types.h"

namespace rr {

class UiBatch {
public:
    UiBatch() = default;
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    bool Init();
    void AddRect(const PixelRect& rect, const PixelRectStyle& style);
    void AddImage(const PixelRect& rect, unsigned texture, const glm::vec4& tint);
    // `pixelsPerBaked` converts atlas distances to screen pixels (text size / bake height).
    void AddText(std::span<const GlyphQuad> quads, unsigned fontTexture, float pixelsPerBaked, const glm::vec4& color,
                 const glm::vec4& outlineColor, float outlineWidth);
    // Draws and empties the queue.
    void Flush(const glm::ivec2& screen, RenderStats& stats);

private:
    enum Kind { kRect, kText, kImage, kKinds };
    struct UiVertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
        glm::vec4 color2;
        glm::vec4 shape;
        glm::vec2 local;
    };
    struct Segment {
        Kind kind = kRect;
        unsigned texture = 0;  // none for rectangles
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };
    void AddQuad(const glm::vec2& min, const glm::vec2& max, const glm::vec2& uvTopLeft, const glm::vec2& uvBottomRight,
                 const UiVertex& common, const glm::vec2& localHalf, Kind kind, unsigned texture);

    GlShader shaders_[kKinds];
    StreamBuffer buffer_;
    std::vector<UiVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Segment> segments_;
};

}  // namespace rr
