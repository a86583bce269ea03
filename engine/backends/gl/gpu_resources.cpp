// Shaders, mesh buffers and textures; see gpu_resources.h.
#include "engine/backends/gl/gpu_resources.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/backends/gl/shader_sources.h"
#include "platform/log.h"

namespace rr {

namespace {

// Vertex layout as the GPU reads it: 12 + 12 + 4 + 1 bytes plus 3 of padding make a 32-byte
// stride. UploadMesh describes these fields to GL by offset, so a change here needs its attribute
// calls changed too.
struct GpuVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::u8vec4 color;
    uint8_t bone;
    uint8_t padding[3];
};

// Rounds to nearest, as the conversion truncates: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives
// 255.5, cut to 255. The clamp keeps the result within a byte.
glm::u8vec4 ToBytes(const glm::vec4& c) { return glm::u8vec4(glm::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); }

void Delete(GpuMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
}

}  // namespace

// Needs the GL context still current, also for the shader members, whose destructors delete their
// programs after this body.
GpuResources::~GpuResources() {
    meshes_.ForEachLive(Delete);
    textures_.ForEachLive([](unsigned& t) { glDeleteTextures(1, &t); });
    if (emptyVao_ != 0) glDeleteVertexArrays(1, &emptyVao_);
}

// The && chain stops at the first program that fails. The skinned program uses the same sources as
// the world one, told apart by the SKINNED define. The vertex array is made once, so calling again
// does not leak it.
bool GpuResources::BuildShaders() {
    const bool built = world_.Build("world", {shaders::kBend, shaders::kWorldVertex}, {shaders::kWorldFragment}) &&
                       skinned_.Build("skinned", {shaders::kBend, shaders::kWorldVertex}, {shaders::kWorldFragment},
                                      "#define SKINNED 1") &&
                       sky_.Build("sky", {shaders::kSkyVertex}, {shaders::kSkyFragment});
    if (built && emptyVao_ == 0) glGenVertexArrays(1, &emptyVao_);
    return built;
}

MeshHandle GpuResources::UploadMesh(const Mesh& mesh) {
    // An index past the last vertex would make the draw read outside the vertex buffer, so it is
    // checked on the CPU before any GL object is created.
    const bool indicesInRange =
        std::all_of(mesh.indices.begin(), mesh.indices.end(), [&](uint32_t i) { return i < mesh.vertices.size(); });
    if (mesh.Empty() || mesh.indices.size() % 3 != 0 || !indicesInRange) {
        log::WarnOnce("Renderer: not uploading an empty or malformed mesh");
        return {};
    }
    std::vector<GpuVertex> gpu;
    gpu.reserve(mesh.vertices.size());
    for (const Vertex& v : mesh.vertices) gpu.push_back({v.position, v.normal, ToBytes(v.color), v.bone, {0, 0, 0}});

    GpuMesh slot;
    glGenVertexArrays(1, &slot.vao);
    glGenBuffers(1, &slot.vbo);
    glGenBuffers(1, &slot.ibo);
    glBindVertexArray(slot.vao);
    glBindBuffer(GL_ARRAY_BUFFER, slot.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpu.size() * sizeof(GpuVertex)), gpu.data(), GL_STATIC_DRAW);
    // The element buffer binding is stored in the bound vertex array, so this must come after
    // glBindVertexArray.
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
    // GL_TRUE normalizes: byte 255 reaches the shader as 1.0. The bone below passes GL_FALSE and
    // keeps its value, so bone 5 arrives as 5.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(GpuVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_UNSIGNED_BYTE, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(GpuVertex, bone)));
    // Unbound so that a later element buffer bind cannot change this mesh's vertex array.
    glBindVertexArray(0);
    slot.indexCount = static_cast<GLsizei>(mesh.indices.size());
    return meshes_.Add(slot);
}

void GpuResources::ReleaseMesh(MeshHandle mesh) {
    GpuMesh* slot = meshes_.Find(mesh);
    if (!slot) return;
    // The GL names live in the slot, so they are deleted before the slot is given up.
    Delete(*slot);
    meshes_.Remove(mesh);
}

// Leaves the new texture bound to the active texture unit.
TextureHandle GpuResources::UploadTexture(const Bitmap& image) {
    if (!image.Valid()) {
        log::WarnOnce("Renderer: not uploading an invalid image");
        return {};
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    // The smaller levels are made here: glGenerateMipmap has software GL compile a shader at its
    // first use, a wait in the game's first frame.
    Bitmap level;
    const Bitmap* source = &image;
    // Goes on until both sides are 1, because the mipmapped filter below needs the full chain or
    // the texture is incomplete: an 8x4 image needs 4x2, 2x1 and 1x1 as well.
    for (int i = 1; source->width > 1 || source->height > 1; ++i) {
        level = source->HalfSize();
        glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     level.rgba.data());
        // From the second pass on, the source is `level` itself, so each level is halved from the
        // one before and not from the full image.
        source = &level;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps filtering at a border from blending in texels of the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return textures_.Add(texture);
}

void GpuResources::ReleaseTexture(TextureHandle texture) {
    unsigned* slot = textures_.Find(texture);
    if (!slot) return;
    glDeleteTextures(1, slot);
    textures_.Remove(texture);
}

unsigned GpuResources::FindTexture(TextureHandle texture) const {
    const unsigned* slot = textures_.Find(texture);
    // glGenTextures never hands out 0, so it can stand for no texture.
    return slot ? *slot : 0;
}

}  // namespace rr
