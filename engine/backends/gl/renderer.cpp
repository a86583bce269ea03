// OpenGL ES 3.0 renderer; see renderer.h.
#include "engine/backends/gl/renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <unordered_map>
#include <vector>

#include "engine/backends/files/text_file.h"
#include "engine/backends/gl/gl_shader.h"
#include "engine/backends/gl/gpu_resources.h"
#include "engine/backends/gl/particle_batch.h"
#include "engine/backends/gl/png_writer.h"
#include "engine/backends/gl/shader_sources.h"
#include "engine/backends/gl/ui_batch.h"
#include "engine/render/font_atlas.h"
#include "engine/render/frame_queue.h"
#include "platform/assets/skeleton.h"
#include "platform/log.h"

#ifndef RR_FONT_DIR
// The build may define RR_FONT_DIR itself; this default applies only when it has not, and only
// matters when RendererConfig leaves fontPath empty.
#define RR_FONT_DIR "/usr/share/fonts/truetype/dejavu"
#endif

namespace rr {

namespace {

// The bound framebuffer's pixels, rows top to bottom.
Bitmap ReadFramebuffer(glm::ivec2 size) {
    // The cast to size_t comes first so that the whole product is computed in that type and a
    // large image cannot overflow int.
    Bitmap image{size.x, size.y, std::vector<uint8_t>(static_cast<size_t>(size.x) * size.y * 4)};
    std::vector<uint8_t> bottomUp(image.rgba.size());
    // Alignment 1 tells GL to pack rows without padding, which is the layout the copy below
    // assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const size_t row = static_cast<size_t>(size.x) * 4;
    for (int y = 0; y < size.y; ++y) {
        // GL returns the bottom row first, so the rows are copied in reverse: in an image 3 rows
        // high, output row 0 comes from row 2 of bottomUp.
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * (size.y - 1 - y)), row,
                    image.rgba.begin() + static_cast<std::ptrdiff_t>(row * y));
    }
    return image;
}

// A software renderer (Mesa's llvmpipe) transforms and bins triangles on this thread and only
// rasterises them, on its worker threads, once they are flushed. Flushing the world in parts of
// about this many triangles lets the workers draw one part while this thread transforms the next;
// a GPU driver just starts on the commands a little earlier.
constexpr int kTrianglesPerFlush = 6000;

// Meshes are modelled counter-clockwise in a right-handed sense; seen through the left-handed
// camera (+x right, +z forward) their front faces wind clockwise on screen.
constexpr GLenum kFrontFace = GL_CW;

// The whole file, or nothing (logged) when it cannot be read.
std::string ReadFontFile(const std::string& path) {
    std::string bytes, error;
    if (!TextFile::Read(path, &bytes, &error) || bytes.empty()) log::Warn("Renderer: cannot read font " + path);
    return bytes;
}

}  // namespace

// Everything that needs the GL context lives here, so a null state_ is the one sign of a renderer
// that is not ready, and the public calls test it before doing anything.
struct Renderer::State {
    GpuResources gpu;
    UiBatch ui;
    ParticleBatch particles;
    FontAtlas font;
    GLuint fontTexture = 0;
    // Read when the frame is drawn, not when a mesh is queued, so a value set at any time before
    // EndFrame applies to the whole frame. Values persist from frame to frame.
    std::unordered_map<std::string, float> globals;

    FrameSettings frame;
    glm::ivec2 framebuffer{1, 1};
    FrameQueue queue;
    // Scratch for DrawText, refilled for each layout so that a string does not need a new vector.
    std::vector<GlyphQuad> glyphs;
    // Counts build up in current while a frame is drawn and are copied to last at its end, so
    // Stats never shows a half-counted frame.
    RenderStats current;
    RenderStats last;
    // Shared by the opaque and the blended pass of one frame; DrawQueued sets it back to zero.
    int trianglesSinceFlush = 0;

    // Deleting the texture needs the GL context to be current still, so the renderer must be
    // destroyed or initialised again before that context goes.
    ~State() {
        if (fontTexture != 0) glDeleteTextures(1, &fontTexture);
    }

    // The pair the shaders receive as uBend: curvature as it was set, trimming held to 0..1. A
    // name that was never set counts as 0.
    glm::vec2 Bend() const {
        auto read = [this](const char* name) {
            const auto it = globals.find(name);
            return it == globals.end() ? 0.0f : it->second;
        };
        return {read("_Curvature"), std::clamp(read("_Trimming"), 0.0f, 1.0f)};
    }

    float Aspect() const { return static_cast<float>(framebuffer.x) / static_cast<float>(std::max(framebuffer.y, 1)); }

    // The conjugate of a unit quaternion is its inverse, hence the normalize. There is no
    // translation because the queue is given the camera position in BeginFrame and positions are
    // already relative to it.
    glm::mat4 View() const { return glm::mat4_cast(glm::conjugate(glm::normalize(frame.camera.rotation))); }

    // Left-handed, with depth from -1 to 1 as GL clips it. The clamps keep the matrix finite for
    // bad camera values: a near and far plane both at 0.3 become 0.3 and 0.6.
    glm::mat4 Projection() const {
        const RenderCamera& c = frame.camera;
        const float fov = glm::radians(std::clamp(c.fovYDegrees, 1.0f, 170.0f));
        const float nearPlane = std::max(c.nearPlane, 1e-4f);
        const float farPlane = std::max(c.farPlane, nearPlane * 2.0f);
        return glm::perspectiveLH_NO(fov, Aspect(), nearPlane, farPlane);
    }

    // Start distance and the reciprocal of the fog's length, which spares the shader a division:
    // fog from 40 to 90 gives {40, 0.02}. The minimum span keeps equal start and end from dividing
    // by zero.
    glm::vec2 Fog() const {
        const float span = std::max(frame.fogEnd - frame.fogStart, 1e-3f);
        return {frame.fogStart, 1.0f / span};
    }

    // The queued draw keeps the mesh's slot index and not its handle, so the handle is checked
    // here; DrawItems later looks the slot up by index alone.
    void Queue(const DrawItem& item, std::span<const glm::mat4> skin) {
        if (gpu.FindMesh(item.mesh) == nullptr) {
            log::WarnOnce("Renderer: drawing an invalid or released mesh handle; skipped");
            return;
        }
        queue.Add(item, item.mesh.index, skin);
    }

    // Uniforms belong to a shader program, so each program needs its own copy. Use comes first
    // because the glUniform calls write to the program in use.
    void SetFrameUniforms(const GlShader& shader, const glm::mat4& viewProjection) const {
        shader.Use();
        glUniformMatrix4fv(shader.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform2fv(shader.Uniform("uBend"), 1, glm::value_ptr(Bend()));
        // The shader wants the direction toward the light, the opposite of the way it shines. A
        // zero direction is replaced by straight down, since normalizing it would give NaN.
        const glm::vec3 toLight =
            -glm::normalize(glm::length(frame.lightDirection) > 0.0f ? frame.lightDirection : glm::vec3(0, -1, 0));
        glUniform3fv(shader.Uniform("uToLight"), 1, glm::value_ptr(toLight));
        glUniform3fv(shader.Uniform("uLightColor"), 1, glm::value_ptr(frame.lightColor));
        glUniform3fv(shader.Uniform("uAmbient"), 1, glm::value_ptr(frame.ambientColor));
        glUniform3fv(shader.Uniform("uFogColor"), 1, glm::value_ptr(frame.fogColor));
        glUniform2fv(shader.Uniform("uFog"), 1, glm::value_ptr(Fog()));
    }

    void DrawSky() {
        const RenderCamera& c = frame.camera;
        const float tanY = std::tan(glm::radians(std::clamp(c.fovYDegrees, 1.0f, 170.0f)) * 0.5f);
        const glm::mat3 rotation = glm::mat3_cast(glm::normalize(c.rotation));
        // Multiplying this basis by (x, y, 1), with x and y from -1 to 1 across the screen, gives
        // the world direction through that point. At 60 degrees and an aspect of 0.5, the up
        // column is scaled by about 0.577 and the right column by about 0.289.
        const glm::mat3 basis(rotation[0] * tanY * Aspect(), rotation[1] * tanY, rotation[2]);
        // After the opaque meshes, against their depth: the software renderer shades only the
        // sky that shows.
        glEnable(GL_DEPTH_TEST);
        // The cleared depth is 1, and LEQUAL also passes a fragment at exactly that depth, which
        // LESS would refuse.
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        const GlShader& sky = gpu.sky();
        sky.Use();
        glUniformMatrix3fv(sky.Uniform("uRayBasis"), 1, GL_FALSE, glm::value_ptr(basis));
        glUniform3fv(sky.Uniform("uZenith"), 1, glm::value_ptr(frame.skyZenith));
        glUniform3fv(sky.Uniform("uHorizon"), 1, glm::value_ptr(frame.skyHorizon));
        glUniform2i(sky.Uniform("uGrid"), shaders::kSkyColumns, shaders::kSkyRows);
        // ES 3.0 needs no vertex buffer for this call: the count alone drives it, six vertices
        // (two triangles) for each grid cell.
        glBindVertexArray(gpu.emptyVao());
        constexpr int kCells = shaders::kSkyColumns * shaders::kSkyRows;
        glDrawArrays(GL_TRIANGLES, 0, kCells * 6);
        ++current.drawCalls;
        current.triangles += kCells * 2;
    }

    // Draws the items in the order given. Shader and vertex array are changed only when they
    // differ from the previous item's, so a sorted list costs few state changes. Both start as
    // unset on every call, so each pass sends the frame uniforms afresh.
    void DrawItems(const std::vector<QueuedDraw>& items, const glm::mat4& viewProjection) {
        const GlShader* bound = nullptr;
        GLuint boundVao = 0;
        for (const QueuedDraw& q : items) {
            const GlShader* shader = q.boneOffset >= 0 ? &gpu.skinned() : &gpu.world();
            if (shader != bound) {
                SetFrameUniforms(*shader, viewProjection);
                bound = shader;
            }
            const GpuMesh& slot = gpu.MeshAt(q.mesh);
            if (slot.vao != boundVao) {
                glBindVertexArray(slot.vao);
                boundVao = slot.vao;
            }
            // A mirroring transform reverses the winding on screen, so the front face is swapped
            // with it; otherwise culling would remove the outside of the mesh and show its inside.
            glFrontFace(q.mirrored ? (kFrontFace == GL_CW ? GL_CCW : GL_CW) : kFrontFace);
            glUniformMatrix4fv(shader->Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(q.model));
            glUniformMatrix3fv(shader->Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(q.normalMatrix));
            glUniform4fv(shader->Uniform("uTint"), 1, glm::value_ptr(q.tint));
            if (q.boneOffset >= 0) {
                // boneOffset points into the bone array that all skinned draws of the frame share;
                // a negative offset marks a rigid draw, which uses the world shader.
                glUniformMatrix4fv(shader->Uniform("uBones"), q.boneCount, GL_FALSE,
                                   glm::value_ptr(queue.bones()[static_cast<size_t>(q.boneOffset)]));
            }
            // A range past the mesh's end is cut to what the mesh holds.
            const auto total = static_cast<uint32_t>(slot.indexCount);
            // An indexCount of 0 means the rest of the mesh. With 900 indices, first 600 and count
            // 0 draw 300; a first of 1000 is cut to 900 and draws none, and the subtraction cannot
            // wrap below zero.
            const uint32_t first = std::min(q.firstIndex, total);
            const uint32_t count = q.indexCount == 0 ? total - first : std::min(q.indexCount, total - first);
            // With an index buffer bound, the last argument is a byte offset into it and not a
            // pointer: index 600 is byte 2400.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<uintptr_t>(first) * sizeof(uint32_t)));
            ++current.drawCalls;
            current.triangles += static_cast<int>(count / 3);
            ++current.meshItems;
            trianglesSinceFlush += static_cast<int>(count / 3);
            // The check follows a whole item, so parts run over the limit: meshes of 2500
            // triangles are flushed after the third, at 7500.
            if (trianglesSinceFlush >= kTrianglesPerFlush) {
                glFlush();
                trianglesSinceFlush = 0;
            }
        }
        glBindVertexArray(0);
    }
};

// Works only from the config and its own locals, with no Renderer involved, which lets a caller
// run it on another thread before Init.
FontAtlas BakeFont(const RendererConfig& config) {
    const std::string fontPath =
        config.fontPath.empty() ? std::string(RR_FONT_DIR) + "/DejaVuSans-Bold.ttf" : config.fontPath;
    FontAtlas font;
    const std::string bytes = ReadFontFile(fontPath);
    font.Load({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, config.fontBakeHeight);
    return font;
}

Renderer::Renderer() = default;
// Defined here and not in the header because unique_ptr can delete a State only where the full
// type is known.
Renderer::~Renderer() = default;

bool Renderer::Init(const RendererConfig& config) {
    // The old state goes first, so a failed Init leaves the renderer not ready instead of running
    // on the earlier one.
    state_.reset();
    // glGetString returns null when no context is current, which makes it a cheap test before any
    // object is created.
    if (glGetString(GL_VERSION) == nullptr) {
        log::Warn("Renderer: no current OpenGL ES context");
        return false;
    }
    auto state = std::make_unique<State>();
    if (!state->gpu.BuildShaders() || !state->ui.Init() || !state->particles.Init()) {
        log::Warn("Renderer: shaders failed to build");
        return false;
    }

    // get() waits for a bake that is still running on another thread. The font is copied out of
    // the shared future, so the config can go away afterwards.
    state->font = config.bakedFont.valid() ? config.bakedFont.get() : BakeFont(config);
    if (state->font.Loaded()) {
        glGenTextures(1, &state->fontTexture);
        glBindTexture(GL_TEXTURE_2D, state->fontTexture);
        // The atlas has one byte per pixel with no row padding, so a width that is not a multiple
        // of 4 would be read skewed under GL's default alignment of 4, which is put back below.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, state->font.AtlasWidth(), state->font.AtlasHeight(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, state->font.AtlasPixels().data());
        // The default minifying filter needs mipmaps; without them the texture would be incomplete
        // and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    }
    // Published only once everything has succeeded; the early returns above destroy the local
    // state and leave state_ null.
    state_ = std::move(state);
    return true;
}

bool Renderer::Ready() const { return state_ != nullptr; }

MeshHandle Renderer::UploadMesh(const Mesh& mesh) { return state_ ? state_->gpu.UploadMesh(mesh) : MeshHandle{}; }

void Renderer::ReleaseMesh(MeshHandle mesh) {
    if (state_) state_->gpu.ReleaseMesh(mesh);
}

TextureHandle Renderer::UploadTexture(const Bitmap& image) {
    return state_ ? state_->gpu.UploadTexture(image) : TextureHandle{};
}

void Renderer::ReleaseTexture(TextureHandle texture) {
    if (state_) state_->gpu.ReleaseTexture(texture);
}

void Renderer::SetGlobalFloat(std::string_view name, float value) {
    if (state_) state_->globals[std::string(name)] = value;
}

float Renderer::GetGlobalFloat(std::string_view name) const {
    if (!state_) return 0.0f;
    const auto it = state_->globals.find(std::string(name));
    return it == state_->globals.end() ? 0.0f : it->second;
}

// Must come before the frame's meshes and particles, which are placed by the camera position kept
// here. Only the mesh queue and the counts start over; the particle and UI batches are not
// touched.
void Renderer::BeginFrame(const FrameSettings& frame, const glm::ivec2& framebufferSize) {
    if (!state_) return;
    State& s = *state_;
    s.frame = frame;
    // A minimised window can report a size of 0, which would break the viewport and the aspect
    // ratio.
    s.framebuffer = glm::max(framebufferSize, glm::ivec2(1));
    s.queue.Begin(frame.camera.position);
    s.current = RenderStats{};
}

void Renderer::Draw(const DrawItem& item) {
    if (state_) state_->Queue(item, {});
}

void Renderer::DrawSkinned(const DrawItem& item, std::span<const glm::mat4> skinMatrices) {
    if (!state_) return;
    State& s = *state_;
    if (skinMatrices.empty() || skinMatrices.size() > static_cast<size_t>(Skeleton::kMaxBones)) {
        log::WarnOnce("Renderer: skinned draw needs 1..32 bone matrices; extra bones are ignored");
        if (skinMatrices.empty()) return;
    }
    // Too many matrices are cut to the first kMaxBones and the mesh is still drawn; only an empty
    // list skips it.
    s.Queue(item, skinMatrices.first(std::min<size_t>(skinMatrices.size(), Skeleton::kMaxBones)));
}

void Renderer::DrawParticles(std::span<const Particle> particles) {
    if (state_) state_->particles.Add(particles, state_->frame.camera.position);
}

void Renderer::DrawRect(const PixelRect& rect, const PixelRectStyle& style) {
    if (state_) state_->ui.AddRect(rect, style);
}

void Renderer::DrawImage(const PixelRect& rect, TextureHandle texture, const glm::vec4& tint) {
    if (!state_) return;
    // The handle becomes a GL texture name now, but the batch is drawn in DrawQueued, so the
    // texture must stay uploaded until the frame ends.
    const GLuint name = state_->gpu.FindTexture(texture);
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
    // Written as a negation so that a NaN size is refused as well.
    if (!(style.size > 0.0f) || text.empty()) return;
    glm::vec2 origin = baseline;
    if (style.align != TextAlign::Left) {
        const float width = s.font.MeasureText(text, style.size);
        // For text 80 pixels wide at x 100, Center starts at 60 and Right at 20.
        origin.x -= style.align == TextAlign::Center ? width * 0.5f : width;
    }
    // Ratio of drawn to baked size: text of 24 pixels from a bake of 48 gives 0.5.
    const float pixelsPerBaked = style.size / s.font.BakeHeight();
    // Queued before the text because the UI is drawn in queue order, which puts the shadow
    // underneath. Fill and outline both take the shadow colour, so the shadow has the shape of the
    // outlined letters.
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
    if (state_) DrawQueued(0, true);
}

// Uses the same frame state, queue and counts as a normal frame, so calling it between BeginFrame
// and EndFrame would discard the meshes already queued. Renderbuffers are enough as targets
// because the result is read back and never sampled.
Bitmap Renderer::RenderPicture(const FrameSettings& frame, glm::ivec2 size, const std::function<void()>& draw) {
    if (!state_ || size.x < 1 || size.y < 1) return {};
    GLuint target = 0, colour = 0, depth = 0;
    glGenFramebuffers(1, &target);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    Bitmap image;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        BeginFrame(frame, size);
        draw();
        DrawQueued(target, false);
        // Has to happen while the offscreen target is still bound, since ReadFramebuffer reads
        // whatever framebuffer is current.
        image = ReadFramebuffer(size);
    } else {
        log::WarnOnce("Renderer: no offscreen framebuffer for pictures");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &depth);
    glDeleteRenderbuffers(1, &colour);
    glDeleteFramebuffers(1, &target);
    return image;
}

void Renderer::DrawQueued(unsigned target, bool sky) {
    State& s = *state_;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, s.framebuffer.x, s.framebuffer.y);
    // glClear obeys the depth mask, so writing must be on here or the old depth values would
    // survive the clear.
    glDepthMask(GL_TRUE);
    if (sky) {
        glClearColor(s.frame.skyHorizon.r, s.frame.skyHorizon.g, s.frame.skyHorizon.b, 1.0f);
    } else {
        // Alpha 0 leaves the pixels no model covers transparent, so the picture can lie over any
        // interface background.
        glClearColor(0, 0, 0, 0);
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const glm::mat4 view = s.View();
    const glm::mat4 projection = s.Projection();
    const glm::mat4 viewProjection = projection * view;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    // Both lists are put in drawing order here, so nothing may be queued after this point in the
    // frame.
    s.queue.Sort();
    s.trianglesSinceFlush = 0;
    s.DrawItems(s.queue.opaque(), viewProjection);
    glFrontFace(GL_CCW);
    if (sky) s.DrawSky();

    if (!s.queue.blended().empty()) {
        // DrawSky turns culling off, so it is turned on again for the blended meshes.
        glEnable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Blended surfaces are still tested against the opaque depth but do not write their own,
        // so one cannot hide another that is drawn after it.
        glDepthMask(GL_FALSE);
        s.DrawItems(s.queue.blended(), viewProjection);
    }
    glFrontFace(GL_CCW);

    ParticleUniforms particleUniforms{view, projection, s.Bend(), s.frame.fogColor, s.Fog()};
    s.particles.Flush(particleUniforms, s.current);
    s.ui.Flush(s.framebuffer, s.current);

    // Leaves the state as a following clear and opaque draw expect it.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    s.last = s.current;
}

float Renderer::MeasureText(std::string_view text, float size) const {
    return state_ ? state_->font.MeasureText(text, size) : 0.0f;
}

float Renderer::CapHeight(float size) const { return state_ ? state_->font.CapHeight(size) : 0.0f; }

const RenderStats& Renderer::Stats() const {
    static const RenderStats kNone;
    // Stats returns a reference, so the empty result needs storage that outlives the call.
    return state_ ? state_->last : kNone;
}

Bitmap Renderer::ReadPixels() const {
    if (!state_) return {};
    // The size is the one given to the last BeginFrame, so a RenderPicture in between would make
    // this read an area of the picture's size.
    Bitmap image = ReadFramebuffer(state_->framebuffer);
    // The window's alpha channel is not meaningful; a screenshot is opaque.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

// Without a state ReadPixels gives an empty image, which WritePng refuses with false.
bool Renderer::SaveScreenshot(const std::string& path) const { return WritePng(ReadPixels(), path); }

}  // namespace rr
