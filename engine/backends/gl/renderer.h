// The OpenGL ES 3.0 renderer. Per frame: BeginFrame with the camera, light, fog and sky; queue
// world meshes, skinned meshes, particles and UI in any order; EndFrame draws opaque meshes, the sky,
// blended meshes, particles, then the UI (in the order it was queued). Everything is positioned
// relative to the camera in double precision first. Needs a current GL ES 3.0 context (GlWindow).
// The GL objects that outlive a frame are GpuResources; what one frame draws is a FrameQueue.
#pragma once

#include <functional>
#include <future>
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "../../engine_only.h"
#include "engine/render/bitmap.h"
#include "engine/render/font_atlas.h"
#include "engine/render/render_types.h"
#include "platform/assets/mesh.h"

namespace rr {

struct RendererConfig {
    std::string fontPath;  // empty: DejaVuSans-Bold.ttf from RR_FONT_DIR
    float fontBakeHeight = 48.0f;
    // A bake begun earlier (BakeFont on another thread, while the window opens); when not
    // valid, Init bakes the font itself.
    std::shared_future<FontAtlas> bakedFont;
};

// Reads and bakes the config's font; a missing font gives an atlas that is not loaded (logged).
FontAtlas BakeFont(const RendererConfig& config);

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False (logged) without a usable context; every other call is then a harmless no-op.
    // A missing font only disables text.
    bool Init(const RendererConfig& config = {});
    bool Ready() const;

    // Empty meshes give an invalid handle. Releasing an invalid or stale handle does nothing.
    MeshHandle UploadMesh(const Mesh& mesh);
    void ReleaseMesh(MeshHandle mesh);
    TextureHandle UploadTexture(const Bitmap& image);
    void ReleaseTexture(TextureHandle texture);

    // Global shader values by name; the world shaders read "_Curvature" and "_Trimming"
    // (see shader_sources.h for the bend). Unset names read as 0.
    void SetGlobalFloat(std::string_view name, float value);
    float GetGlobalFloat(std::string_view name) const;

    void BeginFrame(const FrameSettings& frame, const glm::ivec2& framebufferSize);
    void Draw(const DrawItem& item);
    // `skinMatrices[i]` moves vertices of bone i (Skeleton::SkinMatrices); at most 32 are used.
    void DrawSkinned(const DrawItem& item, std::span<const glm::mat4> skinMatrices);
    void DrawParticles(std::span<const Particle> particles);
    void DrawRect(const PixelRect& rect, const PixelRectStyle& style);
    void DrawImage(const PixelRect& rect, TextureHandle texture, const glm::vec4& tint = glm::vec4(1.0f));
    // `baseline` is where the text's baseline starts (Left), centres (Center) or ends (Right).
    void DrawText(std::string_view text, const glm::vec2& baseline, const TextStyle& style);
    void EndFrame();
    // Draws what `draw` queues (as between BeginFrame and EndFrame, with no sky over a clear
    // background) into an offscreen image of `size`, rows top to bottom, its alpha kept: a picture
    // of a model for the interface. Call outside a frame; an empty image when it cannot.
    Bitmap RenderPicture(const FrameSettings& frame, glm::ivec2 size, const std::function<void()>& draw);

    // Text width in pixels at `size`, and the height of capitals for centring text vertically.
    float MeasureText(std::string_view text, float size) const;
    float CapHeight(float size) const;

    // Counts of the last finished frame.
    const RenderStats& Stats() const;

    // The current framebuffer (call after EndFrame, before swapping buffers), rows top to bottom.
    Bitmap ReadPixels() const;
    bool SaveScreenshot(const std::string& path) const;

private:
    struct State;
    // Draws the queued frame into `target` (0 is the window), over the sky or a clear background.
    void DrawQueued(unsigned target, bool sky);
    std::unique_ptr<State> state_;
};

}  // namespace rr
