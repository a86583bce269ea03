// OpenGL ES 3.0 renderer; see renderer.h.
#include "engine/render/renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>
#include <vector>

#include "engine/mesh/font_atlas.h"
#include "engine/render/gl_shader.h"
#include "engine/render/particle_batch.h"
#include "engine/render/shader_sources.h"
#include "engine/mesh/skeleton.h"
#include "engine/render/ui_batch.h"
#include "engine/core/slot_pool.h"
#include "platform/log.h"

#ifndef RR_FONT_DIR
// Draws frames in two phases: the draw calls between BeginFrame and EndFrame record meshes, bones,
// particles and UI, and EndFrame renders them in the order sky, opaque meshes, blended meshes,
// particles, UI. Uploads go to GL at once and return handles into slot pools, which later draw
// calls look up. Both phases share one State, which Init installs after the shaders have built;
// without it draws are dropped and uploads return invalid handles. The GL context must be current
// for uploads, releases, EndFrame and destruction.
#define RR_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace rr {

namespace {

// Meshes are modelled counter-clockwise in a right-handed sense; seen through the left-handed
// camera (+x right, +z forward) their front faces wind clockwise on screen.
constexpr GLenum kFrontFace = GL_CW;

// Interleaved vertex as the GPU reads it; the attribute pointers in UploadMesh follow this layout.
// The padding rounds 12 + 12 + 4 + 1 bytes up to 32.
struct GpuVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::u8vec4 color;
    uint8_t bone;
    uint8_t padding[3];
};

// Plain GL names with no destructor: ReleaseMesh or ~State must delete them.
struct MeshSlot {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLsizei indexCount = 0;
};

struct TextureSlot {
    GLuint texture = 0;
};

// A recorded draw, complete except for the mesh, which is kept as a slot index without its
// generation. A mesh drawn this frame must therefore stay uploaded until EndFrame.
struct QueuedItem {
    uint32_t mesh = 0;
    glm::mat4 model{1.0f};
    glm::mat3 normalMatrix{1.0f};
    glm::vec4 tint{1.0f};
    int boneOffset = -1;  // into the frame's bone pool; -1 for unskinned
    int boneCount = 0;
    bool mirrored = false;
    float distance2 = 0.0f;
};

glm::u8vec4 ToBytes(const glm::vec4& c) { return glm::u8vec4(glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

struct Renderer::State {
    GlShader world;
    GlShader skinned;
    GlShader sky;
    // Has no attributes enabled; bound for the sky so that the draw reads no mesh's buffers.
    GLuint emptyVao = 0;
    UiBatch ui;
    ParticleBatch particles;
    FontAtlas font;
    // Stays 0 when the font did not load.
    GLuint fontTexture = 0;

    SlotPool<MeshSlot, MeshHandle> meshes;
    SlotPool<TextureSlot, TextureHandle> textures;
    std::unordered_map<std::string, float> globals;

    FrameSettings frame;
    glm::ivec2 framebuffer{1, 1};
    std::vector<QueuedItem> opaque;
    std::vector<QueuedItem> blended;
    std::vector<glm::mat4> bones;
    // Scratch space for DrawText, kept here so its memory is reused between calls.
    std::vector<GlyphQuad> glyphs;
    // Counts the frame being built; EndFrame copies it to `last`, so Stats reports a finished
    // frame and not a partial one.
    RenderStats current;
    RenderStats last;


    // Visits live slots only, since the release methods have already deleted the GL objects of the
    // others.
    ~State() {
        meshes.ForEachLive([](MeshSlot& m) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ibo);
        });
        textures.ForEachLive([](TextureSlot& t) { glDeleteTextures(1, &t.texture); });
        if (fontTexture != 0) glDeleteTextures(1, &fontTexture);
        if (emptyVao != 0) glDeleteVertexArrays(1, &emptyVao);
    }

    // Gives 0, which GL never uses for a generated texture, when the handle is stale or invalid.
    GLuint FindTexture(TextureHandle h) const {
        const TextureSlot* slot = textures.Find(h);
        return slot ? slot->texture : 0;
    }

    // Reads values set through SetGlobalFloat; a name that was never set counts as 0.
    glm::vec2 Bend() const {
        auto read = [this](const char* name) {
            const auto it = globals.find(name);
            return it == globals.end() ? 0.0f : it->second;
        };
        return {read("_Curvature"), std::clamp(read("_Trimming"), 0.0f, 1.0f)};
    }

    float Aspect() const { return static_cast<float>(framebuffer.x) / static_cast<float>(std::max(framebuffer.y, 1)); }

    // The conjugate of a unit quaternion is its inverse, taking world axes to camera axes. There
    // is no translation because Queue has already subtracted the camera position; adding one would
    // move everything twice.
    glm::mat4 View() const { return glm::mat4_cast(glm::conjugate(glm::normalize(frame.camera.rotation))); }

    // The limits keep the matrix finite for odd settings: near 0.1 with far 0.05 is drawn with far
    // 0.2.
    glm::mat4 Projection() const {
        const RenderCamera& c = frame.camera;
        const float fov = glm::radians(std::clamp(c.fovYDegrees, 1.0f, 170.0f));
        const float nearPlane = std::max(c.nearPlane, 1e-4f);
        const float farPlane = std::max(c.farPlane, nearPlane * 2.0f);
        return glm::perspectiveLH_NO(fov, Aspect(), nearPlane, farPlane);
    }

    // Start distance and the inverse of the span, so the shader can multiply: 35 and 95 give (35,
    // 1/60). The minimum span avoids dividing by zero when end is not beyond start.
    glm::vec2 Fog() const {
        const float span = std::max(frame.fogEnd - frame.fogStart, 1e-3f);
        return {frame.fogStart, 1.0f / span};
    }

    // Returns false when nothing was queued, which tells DrawSkinned not to store the bones.
    bool Queue(const DrawItem& item, int boneOffset, int boneCount) {
        const MeshSlot* slot = meshes.Find(item.mesh);
        if (slot == nullptr) {
            log::WarnOnce("Renderer: drawing an invalid or released mesh handle; skipped");
            return false;
        }
        // A zero axis would make the model matrix singular, and the normal matrix below needs its
        // inverse.
        if (item.scale.x == 0.0f || item.scale.y == 0.0f || item.scale.z == 0.0f) return false;
        // Subtracted in double, then narrowed. At x = 10000000.25 with the camera at 10000000 this
        // keeps 0.25, which a float position of that size would lose.
        const glm::vec3 relative(item.position - frame.camera.position);
        QueuedItem q;
        q.mesh = item.mesh.index;
        q.model = glm::translate(glm::mat4(1.0f), relative) * glm::mat4_cast(glm::normalize(item.rotation)) *
                  glm::scale(glm::mat4(1.0f), item.scale);
        // The inverse transpose keeps normals perpendicular to the surface when the scale differs
        // between axes.
        q.normalMatrix = glm::transpose(glm::inverse(glm::mat3(q.model)));
        q.tint = item.tint;
        q.boneOffset = boneOffset;
        q.boneCount = boneCount;
        q.mirrored = item.scale.x * item.scale.y * item.scale.z < 0.0f;
        // The camera is the origin here, and squared distances sort the same as distances without
        // a square root.
        q.distance2 = glm::dot(relative, relative);
        (item.tint.a < 1.0f ? blended : opaque).push_back(q);
        return true;
    }

    // Uniform values belong to a program, so this must run for each shader that draws, not once
    // for the frame.
    void SetFrameUniforms(const GlShader& shader, const glm::mat4& viewProjection) const {
        shader.Use();
        glUniformMatrix4fv(shader.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform2fv(shader.Uniform("uBend"), 1, glm::value_ptr(Bend()));
        // A zero direction cannot be normalised, so straight down stands in for it. The sign is
        // turned because the shader receives the direction toward the light.
        const glm::vec3 toLight =
            -glm::normalize(glm::length(frame.lightDirection) > 0.0f ? frame.lightDirection : glm::vec3(0, -1, 0));
        glUniform3fv(shader.Uniform("uToLight"), 1, glm::value_ptr(toLight));
        glUniform3fv(shader.Uniform("uLightColor"), 1, glm::value_ptr(frame.lightColor));
        glUniform3fv(shader.Uniform("uAmbient"), 1, glm::value_ptr(frame.ambientColor));
        glUniform3fv(shader.Uniform("uFogColor"), 1, glm::value_ptr(frame.fogColor));
        glUniform2fv(shader.Uniform("uFog"), 1, glm::value_ptr(Fog()));
    }

    // Draws a single triangle from the camera's rotation alone. It leaves the depth test and depth
    // writes off, and EndFrame turns them on again for the meshes.
    void DrawSky() {
        const RenderCamera& c = frame.camera;
        const float tanY = std::tan(glm::radians(std::clamp(c.fovYDegrees, 1.0f, 170.0f)) * 0.5f);
        const glm::mat3 rotation = glm::mat3_cast(glm::normalize(c.rotation));
        // Scales right and up by the half-size of the view at distance 1, so the basis times (x,
        // y, 1) is the world-space ray through screen point x, y in -1..1. With a 90 degree field
        // of view, tanY is 1.
        const glm::mat3 basis(rotation[0] * tanY * Aspect(), rotation[1] * tanY, rotation[2]);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_BLEND);
        sky.Use();
        glUniformMatrix3fv(sky.Uniform("uRayBasis"), 1, GL_FALSE, glm::value_ptr(basis));
        glUniform3fv(sky.Uniform("uZenith"), 1, glm::value_ptr(frame.skyZenith));
        glUniform3fv(sky.Uniform("uHorizon"), 1, glm::value_ptr(frame.skyHorizon));
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++current.drawCalls;
        ++current.triangles;
    }

    // Draws in the order given, so callers sort first. Tracking the bound shader and VAO skips
    // repeated binds; both start empty on each call because other code may have changed them in
    // between.
    void DrawItems(std::vector<QueuedItem>& items, const glm::mat4& viewProjection) {
        const GlShader* bound = nullptr;
        GLuint boundVao = 0;
        for (const QueuedItem& q : items) {
            const GlShader* shader = q.boneOffset >= 0 ? &skinned : &world;
            if (shader != bound) {
                SetFrameUniforms(*shader, viewProjection);
                bound = shader;
            }
            const MeshSlot& slot = meshes.At(q.mesh);
            if (slot.vao != boundVao) {
                glBindVertexArray(slot.vao);
                boundVao = slot.vao;
            }
            // A mirrored model shows its triangles with the opposite winding; without the switch,
            // culling would remove its front faces and show the back ones.
            glFrontFace(q.mirrored ? (kFrontFace == GL_CW ? GL_CCW : GL_CW) : kFrontFace);
            glUniformMatrix4fv(shader->Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(q.model));
            glUniformMatrix3fv(shader->Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(q.normalMatrix));
            glUniform4fv(shader->Uniform("uTint"), 1, glm::value_ptr(q.tint));
            if (q.boneOffset >= 0) {
                // The matrices of one draw lie side by side in the pool, so a single upload from
                // the offset covers them.
                glUniformMatrix4fv(shader->Uniform("uBones"), q.boneCount, GL_FALSE,
                                   glm::value_ptr(bones[static_cast<size_t>(q.boneOffset)]));
            }
            // The indices come from the element buffer recorded in the VAO; the null pointer means
            // offset 0 in it.
            glDrawElements(GL_TRIANGLES, slot.indexCount, GL_UNSIGNED_INT, nullptr);
            ++current.drawCalls;
            current.triangles += slot.indexCount / 3;
            ++current.meshItems;
        }
        // Unbound so that a later element buffer bind cannot alter the last mesh's VAO.
        glBindVertexArray(0);
    }
};

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

// Builds into a local State and installs it at the end, so a failure at any step leaves Ready
// false and the destructor frees what was made.
bool Renderer::Init(const RendererConfig& config) {
    // The previous State goes first, with its meshes and textures; handles from before must be
    // uploaded anew.
    state_.reset();
    // GL returns null here when no context is current on this thread.
    if (glGetString(GL_VERSION) == nullptr) {
        log::Warn("Renderer: no current OpenGL ES context");
        return false;
    }
    auto state = std::make_unique<State>();
    // The chain stops at the first failure. The skinned shader shares the world shader's sources
    // and differs by the SKINNED define.
    const bool built =
        state->world.Build("world", {shaders::kBend, shaders::kWorldVertex}, {shaders::kWorldFragment}) &&
        state->skinned.Build("skinned", {shaders::kBend, shaders::kWorldVertex}, {shaders::kWorldFragment},
                             "#define SKINNED 1") &&
        state->sky.Build("sky", {shaders::kSkyVertex}, {shaders::kSkyFragment}) && state->ui.Init() &&
        state->particles.Init();
    if (!built) {
        log::Warn("Renderer: shaders failed to build");
        return false;
    }
    glGenVertexArrays(1, &state->emptyVao);

    const std::string fontPath =
        config.fontPath.empty() ? std::string(RR_FONT_DIR) + "/DejaVuSans-Bold.ttf" : config.fontPath;
    // The font is optional: when loading fails Init still succeeds, and DrawText warns and draws
    // nothing.
    if (state->font.Load(fontPath, config.fontBakeHeight)) {
        glGenTextures(1, &state->fontTexture);
        glBindTexture(GL_TEXTURE_2D, state->fontTexture);
        // Atlas rows are one byte per pixel and tightly packed, while GL expects rows to start on
        // 4-byte boundaries by default. A width of 510 would otherwise be read as 512 bytes a row.
        // The default is put back below.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, state->font.AtlasWidth(), state->font.AtlasHeight(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, state->font.AtlasPixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    }
    state_ = std::move(state);
    return true;
}

bool Renderer::Ready() const { return state_ != nullptr; }

MeshHandle Renderer::UploadMesh(const Mesh& mesh) {
    if (!state_) return {};
    // An index past the last vertex would make the GPU read outside the vertex buffer, so the
    // whole mesh is refused.
    const bool indicesInRange =
        std::all_of(mesh.indices.begin(), mesh.indices.end(), [&](uint32_t i) { return i < mesh.vertices.size(); });
    if (mesh.Empty() || mesh.indices.size() % 3 != 0 || !indicesInRange) {
        log::WarnOnce("Renderer: not uploading an empty or malformed mesh");
        return {};
    }
    std::vector<GpuVertex> gpu;
    gpu.reserve(mesh.vertices.size());
    for (const Vertex& v : mesh.vertices) gpu.push_back({v.position, v.normal, ToBytes(v.color), v.bone, {0, 0, 0}});

    MeshSlot slot;
    glGenVertexArrays(1, &slot.vao);
    glGenBuffers(1, &slot.vbo);
    glGenBuffers(1, &slot.ibo);
    glBindVertexArray(slot.vao);
    glBindBuffer(GL_ARRAY_BUFFER, slot.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpu.size() * sizeof(GpuVertex)), gpu.data(), GL_STATIC_DRAW);
    // Must happen while the VAO is bound, since the VAO stores the element buffer that DrawItems
    // relies on.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(2);
    // Normalised: the bytes 0..255 reach the shader as 0..1.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(GpuVertex, color)));
    glEnableVertexAttribArray(3);
    // Not normalised, so bone 5 arrives as 5.0 and can still serve as an index.
    glVertexAttribPointer(3, 1, GL_UNSIGNED_BYTE, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(GpuVertex, bone)));
    glBindVertexArray(0);
    slot.indexCount = static_cast<GLsizei>(mesh.indices.size());
    return state_->meshes.Add(slot);
}

// A stale or invalid handle finds no slot and does nothing, so releasing twice is harmless. The GL
// objects are deleted before Remove, while the slot pointer still refers to a live entry.
void Renderer::ReleaseMesh(MeshHandle mesh) {
    MeshSlot* slot = state_ ? state_->meshes.Find(mesh) : nullptr;
    if (!slot) return;
    glDeleteVertexArrays(1, &slot->vao);
    glDeleteBuffers(1, &slot->vbo);
    glDeleteBuffers(1, &slot->ibo);
    state_->meshes.Remove(mesh);
}

TextureHandle Renderer::UploadTexture(const Bitmap& image) {
    if (!state_) return {};
    if (!image.Valid()) {
        log::WarnOnce("Renderer: not uploading an invalid image");
        return {};
    }
    TextureSlot slot;
    glGenTextures(1, &slot.texture);
    glBindTexture(GL_TEXTURE_2D, slot.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    // Needs the base level uploaded above; the mipmapped minification filter would find the
    // texture incomplete without the smaller levels.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return state_->textures.Add(slot);
}

void Renderer::ReleaseTexture(TextureHandle texture) {
    TextureSlot* slot = state_ ? state_->textures.Find(texture) : nullptr;
    if (!slot) return;
    glDeleteTextures(1, &slot->texture);
    state_->textures.Remove(texture);
}

void Renderer::SetGlobalFloat(std::string_view name, float value) {
    if (state_) state_->globals[std::string(name)] = value;
}

float Renderer::GetGlobalFloat(std::string_view name) const {
    if (!state_) return 0.0f;
    const auto it = state_->globals.find(std::string(name));
    return it == state_->globals.end() ? 0.0f : it->second;
}

// Stores the camera that Queue and DrawParticles subtract, so it must come before the frame's
// draws. Meshes and bones left from the last frame are cleared here, while particles are emptied
// by their Flush in EndFrame.
void Renderer::BeginFrame(const FrameSettings& frame, const glm::ivec2& framebufferSize) {
    if (!state_) return;
    State& s = *state_;
    s.frame = frame;
    // At least 1 x 1, so that a minimised window gives no zero-sized viewport or aspect ratio.
    s.framebuffer = glm::max(framebufferSize, glm::ivec2(1));
    s.opaque.clear();
    s.blended.clear();
    s.bones.clear();
    s.current = RenderStats{};
}

void Renderer::Draw(const DrawItem& item) {
    if (state_) state_->Queue(item, -1, 0);
}

void Renderer::DrawSkinned(const DrawItem& item, std::span<const glm::mat4> skinMatrices) {
    if (!state_) return;
    State& s = *state_;
    if (skinMatrices.empty() || skinMatrices.size() > static_cast<size_t>(Skeleton::kMaxBones)) {
        log::WarnOnce("Renderer: skinned draw needs 1..32 bone matrices; extra bones are ignored");
        if (skinMatrices.empty()) return;
    }
    const auto count = std::min<size_t>(skinMatrices.size(), Skeleton::kMaxBones);
    // Taken before the matrices are appended: after a first draw with 10 bones, the second starts
    // at 10.
    const auto offset = static_cast<int>(s.bones.size());
    // Appended only if the item was queued; a refused item would otherwise leave matrices that no
    // draw uses.
    if (s.Queue(item, offset, static_cast<int>(count))) {
        s.bones.insert(s.bones.end(), skinMatrices.begin(), skinMatrices.begin() + static_cast<std::ptrdiff_t>(count));
    }
}

void Renderer::DrawParticles(std::span<const Particle> particles) {
    if (state_) state_->particles.Add(particles, state_->frame.camera.position);
}

void Renderer::DrawRect(const PixelRect& rect, const PixelRectStyle& style) {
    if (state_) state_->ui.AddRect(rect, style);
}

void Renderer::DrawImage(const PixelRect& rect, TextureHandle texture, const glm::vec4& tint) {
    if (!state_) return;
    const GLuint name = state_->FindTexture(texture);
    if (name == 0) {
        log::WarnOnce("Renderer: drawing an invalid or released texture handle; skipped");
        return;
    }
    state_->ui.AddImage(rect, name, tint);
}

void Renderer::DrawText(std::string_view text, const glm::vec2& baseline, const TextStyle& style) {
    if (!state_) return;
    State& s = *state_;
    if (!s.font.Loaded()) {
        log::WarnOnce("Renderer: no font loaded; text is not drawn");
        return;
    }
    // This form of the test rejects a NaN size as well.
    if (!(style.size > 0.0f) || text.empty()) return;
    glm::vec2 origin = baseline;
    if (style.align != TextAlign::Left) {
        const float width = s.font.MeasureText(text, style.size);
        // The baseline's x is the anchor: for text 100 pixels wide, centring moves the start left
        // by 50 and right alignment by 100.
        origin.x -= style.align == TextAlign::Center ? width * 0.5f : width;
    }
    const float pixelsPerBaked = style.size / s.font.BakeHeight();
    // The shadow is queued before the text so that the text covers it. Its outline takes the
    // shadow colour and the same width, so the shadow matches the outlined shape.
    if (style.shadowOffset != glm::vec2(0.0f) && style.shadowColor.a > 0.0f) {
        s.glyphs.clear();
        s.font.Layout(text, origin + style.shadowOffset, style.size, s.glyphs);
        s.ui.AddText(s.glyphs, s.fontTexture, pixelsPerBaked, style.shadowColor, style.shadowColor, style.outlineWidth);
    }
    s.glyphs.clear();
    s.font.Layout(text, origin, style.size, s.glyphs);
    s.ui.AddText(s.glyphs, s.fontTexture, pixelsPerBaked, style.color, style.outlineColor, style.outlineWidth);
}

void Renderer::EndFrame() {
    if (!state_) return;
    State& s = *state_;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, s.framebuffer.x, s.framebuffer.y);
    // glClear respects the depth mask; with writes off the old depth values would survive the
    // clear.
    glDepthMask(GL_TRUE);
    glClearColor(s.frame.skyHorizon.r, s.frame.skyHorizon.g, s.frame.skyHorizon.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    s.DrawSky();

    const glm::mat4 view = s.View();
    const glm::mat4 projection = s.Projection();
    const glm::mat4 viewProjection = projection * view;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    // Grouped by shader then mesh so state changes stay few; near first helps early depth rejection.
    std::sort(s.opaque.begin(), s.opaque.end(), [](const QueuedItem& a, const QueuedItem& b) {
        // Unskinned items come first, so the shader changes at most once during the opaque pass.
        if ((a.boneOffset >= 0) != (b.boneOffset >= 0)) return a.boneOffset < 0;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.distance2 < b.distance2;
    });
    s.DrawItems(s.opaque, viewProjection);

    if (!s.blended.empty()) {
        // Sorted by distance alone, even if that costs more state changes, because blending gives
        // the right result only over what lies behind.
        std::sort(s.blended.begin(), s.blended.end(),
                  [](const QueuedItem& a, const QueuedItem& b) { return a.distance2 > b.distance2; });
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // The depth test stays on, so opaque meshes still hide blended ones, but blended ones do
        // not block each other.
        glDepthMask(GL_FALSE);
        s.DrawItems(s.blended, viewProjection);
    }
    // Back to GL's default, as DrawItems leaves the winding of its last item set.
    glFrontFace(GL_CCW);

    ParticleUniforms particleUniforms{view, projection, s.Bend(), s.frame.fogColor, s.Fog()};
    // Particles are tested against the depth the opaque meshes left; the UI is flushed after them
    // to end up on top.
    s.particles.Flush(particleUniforms, s.current);
    s.ui.Flush(s.framebuffer, s.current);

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    s.last = s.current;
}

float Renderer::MeasureText(std::string_view text, float size) const {
    return state_ ? state_->font.MeasureText(text, size) : 0.0f;
}

float Renderer::CapHeight(float size) const { return state_ ? state_->font.CapHeight(size) : 0.0f; }

const RenderStats& Renderer::Stats() const {
    // Static so that the returned reference stays valid when there is no State.
    static const RenderStats kNone;
    return state_ ? state_->last : kNone;
}

// Reads the framebuffer at the size given to BeginFrame, so it belongs after EndFrame. GL delivers
// the bottom row first and the image wants the top first: with 3 rows, image row 0 is copied from
// row 2.
Bitmap Renderer::ReadPixels() const {
    if (!state_) return {};
    const glm::ivec2 size = state_->framebuffer;
    Bitmap image{size.x, size.y, std::vector<uint8_t>(static_cast<size_t>(size.x) * size.y * 4)};
    std::vector<uint8_t> bottomUp(image.rgba.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const size_t row = static_cast<size_t>(size.x) * 4;
    for (int y = 0; y < size.y; ++y) {
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * (size.y - 1 - y)), row,
                    image.rgba.begin() + static_cast<std::ptrdiff_t>(row * y));
    }
    // The window's alpha channel is not meaningful; a screenshot is opaque.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

bool Renderer::SaveScreenshot(const std::string& path) const { return ReadPixels().SavePng(path); }

}  // namespace rr
