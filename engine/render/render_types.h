// Plain data the renderer takes each frame: camera, lighting, fog and sky, draw items, particles,
// UI styles, handles and per-frame statistics. World positions are doubles; the renderer subtracts
// the camera position in double before anything becomes a float, so far-out worlds do not jitter.
// Axes: +x right, +y up, +z forward (left-handed, as the game's lanes expect: lane x = -2 is left).
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "../engine_only.h"

namespace rr {

// Handles carry a generation so a released slot that is reused never aliases an old handle.
struct MeshHandle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 = no mesh
    bool Valid() const { return generation != 0; }
};

struct TextureHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool Valid() const { return generation != 0; }
};

struct RenderCamera {
    glm::dvec3 position{0.0};
    // Maps camera axes to world axes; the camera looks along its +z with +y up.
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fovYDegrees = 60.0f;
    float nearPlane = 0.1f;
    float farPlane = 300.0f;

    // Rotation that looks from `eye` toward `target` (up is world +y).
    static glm::quat LookRotation(const glm::dvec3& eye, const glm::dvec3& target);
};

struct FrameSettings {
    RenderCamera camera;
    glm::vec3 lightDirection{-0.35f, -0.8f, 0.45f};  // direction the light travels (normalised by the renderer)
    glm::vec3 lightColor{0.62f, 0.6f, 0.55f};
    glm::vec3 ambientColor{0.55f, 0.57f, 0.62f};
    glm::vec3 fogColor{0.80f, 0.90f, 0.97f};  // keep equal to skyHorizon so the far road melts away
    float fogStart = 35.0f;
    float fogEnd = 95.0f;
    glm::vec3 skyZenith{0.36f, 0.62f, 0.93f};
    glm::vec3 skyHorizon{0.80f, 0.90f, 0.97f};
};

// One mesh placed in the world: a double position plus a float rotation and scale.
struct DrawItem {
    MeshHandle mesh;
    glm::dvec3 position{0.0};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    glm::vec4 tint{1.0f};  // multiplies vertex colours; alpha below 1 draws blended after opaque items
    // The triangles drawn: `indexCount` indices of the mesh from `firstIndex`; a zero count draws
    // the whole mesh.
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;

    // Splits a double world matrix into translation (kept in double), rotation and scale; shear is
    // dropped and a mirroring matrix becomes a negative x scale.
    static DrawItem FromMatrix(MeshHandle mesh, const glm::dmat4& world, const glm::vec4& tint = glm::vec4(1.0f));
};

enum class ParticleShape : uint8_t { SoftDisc, Star, Square };

// A camera-facing quad, `size` world units across.
struct Particle {
    glm::dvec3 position{0.0};
    float size = 0.2f;
    glm::vec4 color{1.0f};
    ParticleShape shape = ParticleShape::SoftDisc;
    float additive = 0.0f;  // 0 blends over, 1 adds light (flames, sparkles)
    float rotation = 0.0f;  // radians, around the view axis
};

// UI rectangles are in framebuffer pixels with the origin bottom-left and y up.
struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool Contains(const glm::vec2& p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

struct PixelRectStyle {
    glm::vec4 color{1.0f};
    float radius = 0.0f;  // corner radius in pixels, clamped to half the short side
    glm::vec4 borderColor{0.0f};
    float borderWidth = 0.0f;  // pixels, drawn inside the rectangle
};

enum class TextAlign : uint8_t { Left, Center, Right };

struct TextStyle {
    float size = 32.0f;  // pixel height of the font's ascent-to-descent
    glm::vec4 color{1.0f};
    TextAlign align = TextAlign::Left;
    glm::vec4 outlineColor{0.1f, 0.1f, 0.15f, 0.9f};
    float outlineWidth = 0.0f;  // pixels; the atlas supports up to about a sixth of `size`
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.45f};
    glm::vec2 shadowOffset{0.0f};  // pixels; zero draws no shadow
};

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int meshItems = 0;
    int particles = 0;
};

}  // namespace rr
