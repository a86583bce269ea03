// Draws a frame of the engine's scenes with the Renderer: the world of the current scene seen by
// its camera, then the interface of the scene and, while an advert shows, of the advert overlay.
//
// World: the camera is the active Camera with the lowest depth whose culling mask is not 0 (its
// world transform, field of view and clip planes; aspect from the framebuffer); the first active
// DirectionalLight lights it; the camera's background colour tints the sky and the fog, which
// swallows everything by kFogEnd, where drawing stops. Every active MeshRenderer on a layer the
// camera sees draws its ModelLibrary model fitted to `size` (see Model::Placements); static ones
// (isStatic, opaque) are merged per square of ground (StaticBatches). The global shader floats
// (_Curvature, _Trimming) are forwarded every frame. Playing ParticleEffects draw as billboards
// (effect_particles.h).
//
// Skinned models (SkinnedMeshRenderer): the mesh sits at the renderer's object. Its bones are
// posed by objects named like the skeleton's bones ("root", "body", "head", "wing_l", "wing_r",
// "leg_l", "leg_r" for the chicken), taken from the renderer's `bones` list when it is filled,
// else found anywhere below `rootBone` (or the renderer's object). A bone's pose is its object's
// transform relative to the renderer's object, so the expected layout mirrors the skeleton:
//     ChickenModel / root / body / {head, wing_l, wing_r, leg_l, leg_r}
// with each bone object's local transform = its rest translation (the skeleton's restLocal, e.g.
// body at (0, 0.5, 0), head at (0, 0.3, 0.16) from the body) * the clip's rotation (* a scale, if
// any). A bone without an object stays at rest relative to its parent; with no bone objects at
// all the model draws in its rest pose. A soft blob shadow lies on the first solid collider below
// a skinned model, shrinking and fading as it rises (jumps read at a glance).
//
// Debug view (`debugView`): the runner's five sensing rays (red forward rays, the upper two only
// while standing, drawn 0.3 long; cyan side rays), solid colliders as translucent green boxes and
// triggers as translucent yellow ones, skinned models see-through (the rays start inside the
// chicken), and the frame time at the top centre.
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "../../engine_only.h"
#include "engine/backends/gl/renderer.h"
#include "engine/backends/gl/static_batches.h"
#include "engine/backends/gl/ui_painter.h"
#include "engine/backends/gl/view_volume.h"
#include "platform/assets/model_library.h"

namespace rr {

class Camera;
class CollisionWorld;
class Engine;
class GameObject;
class Scene;
class SkinnedMeshRenderer;

class SceneRenderer {
public:
    static constexpr float kFogStart = 45.0f;
    static constexpr float kFogEnd = 110.0f;

    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Needs the window's GL ES 3.0 context current; false (logged) without one. Models come from
    // the ModelLibrary: the game registers them (RegisterModels) before the first frame.
    bool Init(const RendererConfig& config = {});
    // Draws one frame into the default framebuffer of that size; the caller swaps buffers.
    void Render(Engine& engine, glm::ivec2 framebuffer);
    // The real time the backend's clock measured for the last frame, averaged for the debug view.
    void CountFrameTime(float realSeconds);
    // Counts of the last frame (draw calls, triangles, mesh items, particles).
    const RenderStats& stats() const { return renderer_.Stats(); }
    // The frame just rendered (call before swapping buffers).
    bool SaveScreenshot(const std::string& path) const { return renderer_.SaveScreenshot(path); }
    // For reading pixels and drawing directly.
    Renderer& renderer() { return renderer_; }
    const StaticBatches& batches() const { return batches_; }

    bool debugView = false;

private:
    struct GpuModel {
        std::shared_ptr<const Model> model;
        MeshHandle mesh;
    };
    const GpuModel* Resolve(const std::string& name);
    // A picture of the model seen from its front, a little from above and to the side.
    TextureHandle ModelPicture(const std::string& name);
    // The camera that draws the world (null if none), with the frame's camera, light, sky and fog.
    const Camera* FindCamera(Scene& scene, float aspect, FrameSettings& frame) const;
    void DrawWorld(Scene& scene);
    void DrawSkinned(const SkinnedMeshRenderer& skin, const GpuModel& model, glm::vec4 tint);
    // A soft dark disc on the first solid below `feet`.
    void DrawShadow(const glm::dvec3& feet);
    void DrawDebug(Engine& engine);

    Renderer renderer_;  // first: the members below hand their GL objects back to it
    StaticBatches batches_{renderer_};
    UiPainter ui_{renderer_};
    ViewVolume view_;
    uint32_t cullingMask_ = ~0u;
    std::unordered_map<std::string, GpuModel> models_;
    uint64_t libraryRevision_ = 0;
    const CollisionWorld* collisions_ = nullptr;  // this frame's, for the shadows
    MeshHandle debugCube_;
    MeshHandle shadowDisc_;
    std::vector<glm::mat4> placements_;
    std::vector<glm::mat4> boneModel_;
    std::vector<glm::mat4> boneLocal_;
    std::vector<Particle> particles_;
    float frameMs_ = 0.0f;
};

}  // namespace rr
