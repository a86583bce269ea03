// A TrueType font baked once into a signed-distance-field glyph atlas (stb_truetype), so text
// scales to any size and gets outlines from one texture. Lays out and measures UTF-8 strings; no GL.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "../engine_only.h"

namespace rr {

// One glyph's rectangle in pixels (y up, relative to the layout origin) and its atlas coordinates.
struct GlyphQuad {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 uvTopLeft{0.0f};
    glm::vec2 uvBottomRight{0.0f};
};

class FontAtlas {
public:
    // SDF encoding: a texel holds kOnEdge at the outline, +kPixelDistScale per baked pixel inside.
    static constexpr int kOnEdge = 160;
    static constexpr float kPixelDistScale = 20.0f;

    // Bakes ASCII and Latin-1 (ASCII alone when `latin1` is false) from a TrueType file's bytes
    // (the backend reads the file) at `bakeHeight` pixels; false (logged) if the data is not a
    // usable font. Bytes that Baked() wrote load as they are, at the height they were baked at,
    // with no baking.
    bool Load(std::span<const uint8_t> ttf, float bakeHeight = 48.0f, bool latin1 = true);
    bool Loaded() const { return loaded_; }
    // The loaded atlas as bytes for Load (this machine's byte order): the page ships its atlas
    // baked at build time, as baking it is most of its start-up.
    std::vector<uint8_t> Baked() const;

    float BakeHeight() const { return bakeHeight_; }
    int AtlasWidth() const { return atlasWidth_; }
    int AtlasHeight() const { return atlasHeight_; }
    // One byte per texel, rows top to bottom.
    const std::vector<uint8_t>& AtlasPixels() const { return atlas_; }

    // Width in pixels of `text` drawn at `size` (ascent-to-descent height in pixels).
    float MeasureText(std::string_view text, float size) const;
    // Height of a capital letter above the baseline at `size`, for centring text vertically.
    float CapHeight(float size) const;
    // Appends the quads of `text` with its baseline starting at `origin`.
    void Layout(std::string_view text, const glm::vec2& origin, float size, std::vector<GlyphQuad>& out) const;

private:
    struct Glyph {
        float advance = 0.0f;    // baked pixels
        glm::vec2 offset{0.0f};  // bitmap top-left from the pen, baked pixels, y down
        glm::ivec2 size{0};
        glm::ivec2 atlasPos{0};
    };
    bool LoadBaked(std::span<const uint8_t> bytes);
    const Glyph* Find(uint32_t codepoint) const;
    float Kern(uint32_t a, uint32_t b) const;

    bool loaded_ = false;
    float bakeHeight_ = 48.0f;
    float capHeight_ = 0.0f;  // baked pixels
    int atlasWidth_ = 0;
    int atlasHeight_ = 0;
    std::vector<uint8_t> atlas_;
    std::unordered_map<uint32_t, Glyph> glyphs_;
    std::unordered_map<uint64_t, float> kerning_;  // baked pixels, only non-zero pairs
};

}  // namespace rr
