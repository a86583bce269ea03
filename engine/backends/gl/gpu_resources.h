// The renderer's GL objects that outlive a frame: the world, skinned and sky shaders, and the
// uploaded meshes and textures, kept in generation-counted slot pools so a released or stale
// handle is caught instead of drawing someone else's buffers. Needs a current GL ES 3.0 context.
#pragma once

#include <cstdint>

#include "../../engine_only.h"
#include "engine/backends/gl/gl_shader.h"
#include "engine/base/slot_pool.h"
#include "engine/render/bitmap.h"
#include "engine/render/render_types.h"
#include "platform/assets/mesh.h"

namespace rr {

struct GpuMesh {
    unsigned vao = 0;
    unsigned vbo = 0;
    unsigned ibo = 0;
    int indexCount = 0;
};

class GpuResources {
public:
    GpuResources() = default;
    ~GpuResources();
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    // False (logged by the shader) when a program fails to build.
    bool BuildShaders();
    const GlShader& world() const { return world_; }
    const GlShader& skinned() const { return skinned_; }
    const GlShader& sky() const { return sky_; }
    // A vertex array with no buffers, for draws that make their vertices in the shader.
    unsigned emptyVao() const { return emptyVao_; }

    // Empty or malformed meshes give an invalid handle (logged once).
    MeshHandle UploadMesh(const Mesh& mesh);
    // Releasing an invalid or stale handle does nothing.
    void ReleaseMesh(MeshHandle mesh);
    const GpuMesh* FindMesh(MeshHandle mesh) const { return meshes_.Find(mesh); }
    const GpuMesh& MeshAt(uint32_t index) const { return meshes_.At(index); }

    TextureHandle UploadTexture(const Bitmap& image);
    void ReleaseTexture(TextureHandle texture);
    // The GL texture name, 0 for an invalid or stale handle.
    unsigned FindTexture(TextureHandle texture) const;

private:
    GlShader world_;
    GlShader skinned_;
    GlShader sky_;
    unsigned emptyVao_ = 0;
    SlotPool<GpuMesh, MeshHandle> meshes_;
    SlotPool<unsigned, TextureHandle> textures_;
};

}  // namespace rr
