// SDF glyph atlas baking and text layout; see font_atlas.h.
#include "engine/render/font_atlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

#include "platform/log.h"
#include "platform/worker_threads.h"

namespace rr {

namespace {

// The field drops from kOnEdge to 0 over 160 / 20 = 8 pixels, so this padding just holds the whole
// outer slope.
constexpr int kPadding = 8;  // baked pixels of distance field around each glyph
constexpr int kAtlasWidth = 1024;
constexpr uint32_t kFallback = '?';

// Decodes one UTF-8 sequence at `i`, advancing it; malformed bytes read as U+FFFD.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
    // At least one byte is consumed whatever it holds, so the loops over a text always end.
    const auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = 0;
    uint32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
    } else {
        return 0xFFFD;
    }
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed and starts the next sequence: C3 41 reads as U+FFFD
        // and then 'A'.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        // Each continuation byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

// The order of the two matters, as kerning for "AV" and "VA" can differ. Sorted keys run by first
// codepoint, then by second.
uint64_t PairKey(uint32_t a, uint32_t b) { return (static_cast<uint64_t>(a) << 32) | b; }

// A baked atlas starts with this; no TrueType file does.
constexpr char kBakedMagic[8] = {'R', 'R', 'S', 'D', 'F', '2', 0, 0};
constexpr size_t kMaxBakedSide = 4096;
constexpr size_t kMaxBakedEntries = 1 << 16;

// Plain values in and out of a byte buffer; reading past the end fails instead.
class BakedWriter {
public:
    // Copies the value's bytes as they lie in memory, so T must be a plain type, and Get must read
    // the same types in the same order.
    template <class T>
    void Put(const T& value) {
        const auto* p = reinterpret_cast<const uint8_t*>(&value);
        bytes.insert(bytes.end(), p, p + sizeof(T));
    }
    std::vector<uint8_t> bytes;
};

// Reads from the caller's bytes without copying them, so they must outlive the reader.
class BakedReader {
public:
    explicit BakedReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    template <class T>
    bool Get(T& value) {
        // at_ never passes the end, so the subtraction cannot wrap. On failure neither the value
        // nor the position changes.
        if (bytes_.size() - at_ < sizeof(T)) return false;
        std::memcpy(&value, bytes_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return true;
    }
    std::span<const uint8_t> Rest() const { return bytes_.subspan(at_); }

private:
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

bool IsBaked(std::span<const uint8_t> bytes) {
    return bytes.size() >= sizeof(kBakedMagic) && std::memcmp(bytes.data(), kBakedMagic, sizeof(kBakedMagic)) == 0;
}

}  // namespace

// LoadBaked reads these fields back in the same order, so a change to one needs the same change to
// the other, and a new magic to keep old files from being misread. An atlas that is not loaded
// writes a size of 0x0, which LoadBaked refuses.
std::vector<uint8_t> FontAtlas::Baked() const {
    BakedWriter out;
    for (char c : kBakedMagic) out.Put(c);
    out.Put(bakeHeight_);
    out.Put(capHeight_);
    out.Put(static_cast<int32_t>(atlasWidth_));
    out.Put(static_cast<int32_t>(atlasHeight_));
    // In key order, so the same font always bakes to the same bytes.
    std::vector<uint32_t> codepoints;
    for (const auto& [cp, glyph] : glyphs_) codepoints.push_back(cp);
    std::sort(codepoints.begin(), codepoints.end());
    std::vector<uint64_t> pairs;
    for (const auto& [pair, k] : kerning_) pairs.push_back(pair);
    std::sort(pairs.begin(), pairs.end());
    out.Put(static_cast<uint32_t>(codepoints.size()));
    out.Put(static_cast<uint32_t>(pairs.size()));
    for (uint32_t cp : codepoints) {
        const Glyph& g = glyphs_.at(cp);
        out.Put(cp);
        out.Put(g.advance);
        out.Put(g.offset);
        out.Put(g.size);
        out.Put(g.atlasPos);
    }
    for (uint64_t pair : pairs) {
        out.Put(pair);
        out.Put(kerning_.at(pair));
    }
    // Each texel as its difference from the one above: the distance field is smooth, so the
    // differences are small and compress to two thirds of the texels themselves.
    for (size_t i = 0; i < atlas_.size(); ++i)
        out.Put(
            static_cast<uint8_t>(atlas_[i] - (i >= static_cast<size_t>(atlasWidth_) ? atlas_[i - atlasWidth_] : 0)));
    return out.bytes;
}

// The caller must have checked the magic with IsBaked, since it is skipped here without a look.
// Members are filled while reading, and any failure resets the whole atlas, so no half-loaded
// state remains.
bool FontAtlas::LoadBaked(std::span<const uint8_t> bytes) {
    BakedReader in(bytes.subspan(sizeof(kBakedMagic)));
    int32_t width = 0, height = 0;
    uint32_t glyphCount = 0, pairCount = 0;
    // The chain stops at the first value that is missing or out of range. bakeHeight_ must be
    // positive because layout and measuring divide by it.
    bool ok = in.Get(bakeHeight_) && in.Get(capHeight_) && in.Get(width) && in.Get(height) && in.Get(glyphCount) &&
              in.Get(pairCount) && width > 0 && height > 0 && static_cast<size_t>(width) <= kMaxBakedSide &&
              static_cast<size_t>(height) <= kMaxBakedSide && glyphCount <= kMaxBakedEntries &&
              pairCount <= kMaxBakedEntries && bakeHeight_ > 0;
    for (uint32_t i = 0; ok && i < glyphCount; ++i) {
        uint32_t cp = 0;
        Glyph g;
        ok = in.Get(cp) && in.Get(g.advance) && in.Get(g.offset) && in.Get(g.size) && in.Get(g.atlasPos) &&
             g.size.x >= 0 && g.size.y >= 0 && g.atlasPos.x >= 0 && g.atlasPos.y >= 0 &&
             g.atlasPos.x + g.size.x <= width && g.atlasPos.y + g.size.y <= height;
        // A bad glyph is stored too, but it ends the loop and the reset below removes it.
        glyphs_[cp] = g;
    }
    for (uint32_t i = 0; ok && i < pairCount; ++i) {
        uint64_t pair = 0;
        float k = 0;
        ok = in.Get(pair) && in.Get(k);
        kerning_[pair] = k;
    }
    // The texels must fill the rest exactly, so extra bytes are refused as well as missing ones.
    ok = ok && in.Rest().size() == static_cast<size_t>(width) * static_cast<size_t>(height);
    if (!ok) {
        *this = FontAtlas();
        log::Warn("FontAtlas: the baked atlas is cut short or damaged");
        return false;
    }
    atlasWidth_ = width;
    atlasHeight_ = height;
    atlas_.assign(in.Rest().begin(), in.Rest().end());
    // Undoes the row differences modulo 256: 5 below 250 was stored as 11, and 250 + 11 wraps back
    // to 5. It must run from the top down, because each row adds the already restored row above
    // it.
    for (size_t i = static_cast<size_t>(width); i < atlas_.size(); ++i) atlas_[i] += atlas_[i - width];
    loaded_ = true;
    return true;
}

// The old atlas is dropped first, so a failed load leaves an empty one. For baked bytes `latin1`
// has no effect: the glyphs are those that were baked.
bool FontAtlas::Load(std::span<const uint8_t> ttf, float bakeHeight, bool latin1) {
    *this = FontAtlas();
    if (IsBaked(ttf)) return LoadBaked(ttf);
    stbtt_fontinfo info;
    const int offset = ttf.empty() ? -1 : stbtt_GetFontOffsetForIndex(ttf.data(), 0);
    if (offset < 0 || stbtt_InitFont(&info, ttf.data(), offset) == 0) {
        log::Warn("FontAtlas: the font data is not a usable TrueType font");
        return false;
    }
    // Also keeps the height above zero, as it is a divisor later.
    bakeHeight_ = std::clamp(bakeHeight, 8.0f, 128.0f);
    const float scale = stbtt_ScaleForPixelHeight(&info, bakeHeight_);

    std::vector<uint32_t> codepoints;
    // Control characters are left out: 127 here, and 128 to 159 between the two ranges.
    for (uint32_t cp = 32; cp < 127; ++cp) codepoints.push_back(cp);
    for (uint32_t cp = 160; latin1 && cp < 256; ++cp) codepoints.push_back(cp);

    // Rendering the distance fields is most of the start-up cost: spread it over a few threads
    // (stb_truetype only reads the font), then pack the glyphs in codepoint order.
    struct Baked {
        uint32_t cp;
        unsigned char* bitmap;
        Glyph glyph;
    };
    std::vector<Baked> baked(codepoints.size());
    const unsigned threads = WorkerThreads(8);
    auto bake = [&](size_t first) {
        // Each thread takes every threads-th glyph: with 4 threads, thread 1 bakes 1, 5, 9 and so
        // on. No lock is needed, as `baked` has its full size already and no two threads write the
        // same element.
        for (size_t i = first; i < codepoints.size(); i += threads) {
            Baked& b = baked[i];
            b = {codepoints[i], nullptr, {}};
            int advance = 0, lsb = 0, w = 0, h = 0, xoff = 0, yoff = 0;
            stbtt_GetCodepointHMetrics(&info, static_cast<int>(b.cp), &advance, &lsb);
            b.glyph.advance = static_cast<float>(advance) * scale;
            // Null for a glyph with no outline, such as the space; the packing below then gives it
            // size 0.
            b.bitmap = stbtt_GetCodepointSDF(&info, scale, static_cast<int>(b.cp), kPadding, kOnEdge, kPixelDistScale,
                                             &w, &h, &xoff, &yoff);
            b.glyph.size = {w, h};
            b.glyph.offset = {static_cast<float>(xoff), static_cast<float>(yoff)};
        }
    };
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < threads; ++t) workers.emplace_back(bake, t);
    bake(0);
    // The workers use this function's locals by reference, so all must finish before the results
    // are read or the function returns.
    for (std::thread& worker : workers) worker.join();

    // Shelf packing: glyphs left to right in rows as tall as their tallest glyph.
    glm::ivec2 cursor(0);
    int rowHeight = 0;
    for (Baked& b : baked) {
        if (b.bitmap == nullptr) {
            b.glyph.size = {0, 0};
            continue;
        }
        const int w = b.glyph.size.x, h = b.glyph.size.y;
        // The extra texel keeps neighbours apart, so filtered sampling at one glyph's edge does
        // not pick up the next. At x = 1000 a glyph 30 wide would need 1031 texels, so it starts a
        // new row.
        if (cursor.x + w + 1 > kAtlasWidth) {
            cursor = {0, cursor.y + rowHeight + 1};
            rowHeight = 0;
        }
        b.glyph.atlasPos = cursor;
        cursor.x += w + 1;
        rowHeight = std::max(rowHeight, h);
    }
    atlasWidth_ = kAtlasWidth;
    // Doubles until the last row fits: glyphs reaching down to 300 give a height of 512.
    atlasHeight_ = 64;
    while (atlasHeight_ < cursor.y + rowHeight) atlasHeight_ *= 2;
    // Zero means far outside an outline, so the gaps between glyphs draw as empty.
    atlas_.assign(static_cast<size_t>(atlasWidth_) * atlasHeight_, 0);
    for (const Baked& b : baked) {
        if (b.bitmap != nullptr) {
            for (int y = 0; y < b.glyph.size.y; ++y) {
                std::copy_n(
                    b.bitmap + static_cast<size_t>(y) * b.glyph.size.x, b.glyph.size.x,
                    atlas_.begin() + static_cast<size_t>(b.glyph.atlasPos.y + y) * atlasWidth_ + b.glyph.atlasPos.x);
            }
            stbtt_FreeSDF(b.bitmap, nullptr);
        }
        // Glyphs without a bitmap are stored too, so a space still moves the pen.
        glyphs_[b.cp] = b.glyph;
    }

    // Only ASCII pairs are looked up, 95 * 95 = 9025 of them; pairs with a Latin-1 character get
    // no kerning.
    for (uint32_t a = 32; a < 127; ++a) {
        for (uint32_t b = 32; b < 127; ++b) {
            const int k = stbtt_GetCodepointKernAdvance(&info, static_cast<int>(a), static_cast<int>(b));
            if (k != 0) kerning_[PairKey(a, b)] = static_cast<float>(k) * scale;
        }
    }
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // Font units run upwards from the baseline, so y1 is the top of the flat-topped 'H'.
    stbtt_GetCodepointBox(&info, 'H', &x0, &y0, &x1, &y1);
    capHeight_ = static_cast<float>(y1) * scale;
    loaded_ = true;
    return true;
}

// Null only when '?' is missing too, as in an atlas that is not loaded; callers then skip the
// character. The pointer is good until the next load.
const FontAtlas::Glyph* FontAtlas::Find(uint32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    if (it == glyphs_.end()) it = glyphs_.find(kFallback);
    return it == glyphs_.end() ? nullptr : &it->second;
}

float FontAtlas::Kern(uint32_t a, uint32_t b) const {
    const auto it = kerning_.find(PairKey(a, b));
    return it == kerning_.end() ? 0.0f : it->second;
}

// Adds up pen movement as Layout does, so the two must change together. The result is the sum of
// advances, not the extent of the visible ink. With a bake height of 48, an advance of 24 measures
// 48 at size 96.
float FontAtlas::MeasureText(std::string_view text, float size) const {
    const float k = size / bakeHeight_;
    float width = 0.0f;
    // Load bakes no pair with codepoint 0, so the first character gets no kerning.
    uint32_t previous = 0;
    for (size_t i = 0; i < text.size();) {
        const uint32_t cp = NextCodepoint(text, i);
        const Glyph* g = Find(cp);
        if (g == nullptr) continue;
        width += (g->advance + Kern(previous, cp)) * k;
        previous = cp;
    }
    return width;
}

float FontAtlas::CapHeight(float size) const { return capHeight_ * size / bakeHeight_; }

// `out` is not cleared, so several texts can share one list.
void FontAtlas::Layout(std::string_view text, const glm::vec2& origin, float size, std::vector<GlyphQuad>& out) const {
    const float k = size / bakeHeight_;
    const glm::vec2 atlas(static_cast<float>(atlasWidth_), static_cast<float>(atlasHeight_));
    float penX = origin.x;
    uint32_t previous = 0;
    for (size_t i = 0; i < text.size();) {
        const uint32_t cp = NextCodepoint(text, i);
        const Glyph* g = Find(cp);
        if (g == nullptr) continue;
        penX += Kern(previous, cp) * k;
        // An empty glyph gets no quad but still advances the pen below.
        if (g->size.x > 0) {
            GlyphQuad q;
            // Baked offsets run down and layout runs up, hence the minus. With origin.y 100, k
            // 0.5, offset.y -30 and height 40, top is 115 and the bottom 95.
            const float top = origin.y - g->offset.y * k;
            q.min = {penX + g->offset.x * k, top - static_cast<float>(g->size.y) * k};
            q.max = {penX + (g->offset.x + static_cast<float>(g->size.x)) * k, top};
            // Row 0 of the atlas is its top, so v grows downwards while the quad's y grows
            // upwards. The quad includes the padding, leaving room for outlines around the letter.
            q.uvTopLeft = glm::vec2(g->atlasPos) / atlas;
            q.uvBottomRight = glm::vec2(g->atlasPos + g->size) / atlas;
            out.push_back(q);
        }
        penX += g->advance * k;
        previous = cp;
    }
}

}  // namespace rr
