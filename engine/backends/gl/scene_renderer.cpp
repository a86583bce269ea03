// A frame of the engine's scenes; see scene_renderer.h.
#include "engine/backends/gl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/backends/gl/effect_particles.h"
#include "engine/core/engine.h"
#include "platform/assets/mesh_builder.h"
#include "platform/assets/skeleton.h"
#include "platform/engine_camera.h"
#include "platform/engine_effects.h"
#include "platform/engine_physics.h"
#include "platform/engine_render.h"

namespace rr {

namespace {

// DirectionalLight colours are authored for "full sun plus sky"; scaled so a white face lit head
// on stays just under clipping and colours keep their saturation.
constexpr float kSunScale = 0.62f;
constexpr float kAmbientScale = 1.15f;

// Debug drawing.
constexpr float kRayThickness = 0.03f;
// Wider than the ray itself, so the origin stands out at one end of the thin box.
constexpr float kRayMarker = 0.07f;
// The low alpha of both colours lets the scene show through the collider boxes.
constexpr glm::vec4 kSolidGreen{0.2f, 1.0f, 0.35f, 0.28f};
constexpr glm::vec4 kTriggerYellow{1.0f, 0.9f, 0.1f, 0.32f};
constexpr float kDebugSeeThrough = 0.45f;  // the chicken's alpha in the debug view: its rays start inside it
constexpr float kDebugInflate = 0.01f;     // lifts collider faces off the surfaces they coincide with

// The blob shadow under skinned characters: how far down it looks for ground, its size and darkness.
constexpr double kShadowReach = 12.0;
constexpr float kShadowRadius = 0.45f;
constexpr float kShadowAlpha = 0.9f;

glm::vec4 ToVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }
glm::vec3 ToVec3(const Color& c) { return {c.r, c.g, c.b}; }

// A unit disc facing up, dark in the middle and fading to nothing at the rim (a fan whose centre
// vertex is opaque: colours blend across each triangle).
Mesh ShadowDisc() {
    constexpr int kSides = 24;
    Mesh m;
    // Vertex 0 is the hub of the fan; the rim vertices follow as 1 to kSides, which the index
    // arithmetic below relies on.
    m.vertices.push_back({glm::vec3(0.0f), glm::vec3(0, 1, 0), glm::vec4(0, 0, 0, 0.5f), 0});
    for (int i = 0; i < kSides; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / kSides;
        m.vertices.push_back({{std::cos(a), 0.0f, std::sin(a)}, glm::vec3(0, 1, 0), glm::vec4(0, 0, 0, 0.0f), 0});
    }
    // The remainder closes the ring: for i = 23 the next rim vertex is 1 + 24 % 24 = 1, so the
    // last triangle is {0, 1, 24}.
    for (uint32_t i = 0; i < kSides; ++i) {
        // Counter-clockwise seen from above, as the renderer's front faces expect.
        m.indices.insert(m.indices.end(), {0u, 1u + (i + 1) % kSides, 1u + i});
    }
    return m;
}

// The layer is held to 0..31 so that it always names a bit of the 32-bit mask; a layer of 40 is
// treated as 31.
bool Sees(uint32_t mask, const GameObject& o) { return (mask & LayerBit(std::clamp(o.layer(), 0, 31))) != 0; }

}  // namespace

SceneRenderer::SceneRenderer() = default;

// This class owns the meshes it uploaded. The destructor body runs before the members are
// destroyed, so the cache can still be walked here.
SceneRenderer::~SceneRenderer() {
    for (auto& [name, gpu] : models_) renderer_.ReleaseMesh(gpu.mesh);
    renderer_.ReleaseMesh(debugCube_);
    renderer_.ReleaseMesh(shadowDisc_);
}

bool SceneRenderer::Init(const RendererConfig& config) {
    // Everything made on an earlier context goes with it.
    batches_.Clear();
    ui_.Clear();
    // The handles belong to the renderer's present state, which renderer_.Init throws away, so
    // they are given back before it runs. On a first Init the cache is empty and the other two
    // handles have nothing to release.
    for (auto& [name, gpu] : models_) renderer_.ReleaseMesh(gpu.mesh);
    models_.clear();
    renderer_.ReleaseMesh(debugCube_);
    renderer_.ReleaseMesh(shadowDisc_);
    // On failure the cache stays empty and Render returns at once, because the renderer is not
    // ready.
    if (!renderer_.Init(config)) return false;
    debugCube_ = renderer_.UploadMesh(MeshBuilder().Box(glm::vec3(0.0f), glm::vec3(1.0f)).Build());
    shadowDisc_ = renderer_.UploadMesh(ShadowDisc());
    // Remembered so that the first Render does not take the current library for a changed one and
    // drop everything.
    libraryRevision_ = ModelLibrary::Revision();
    return true;
}

// Uploads a model's mesh the first time its name is asked for. A name with no model, or with an
// empty mesh, is cached too and gives null from then on without another search, until a change in
// the library's revision clears the cache. Do not keep the returned pointer beyond that.
const SceneRenderer::GpuModel* SceneRenderer::Resolve(const std::string& name) {
    auto it = models_.find(name);
    if (it == models_.end()) {
        GpuModel gpu;
        gpu.model = ModelLibrary::Find(name);
        if (gpu.model) gpu.mesh = renderer_.UploadMesh(gpu.model->mesh);
        it = models_.emplace(name, std::move(gpu)).first;
    }
    return it->second.mesh.Valid() ? &it->second : nullptr;
}

// Fills the frame from one walk over the scene. The light is applied even when no camera is found;
// without a light the frame keeps its default lighting. The result points into the scene.
const Camera* SceneRenderer::FindCamera(Scene& scene, float aspect, FrameSettings& frame) const {
    const Camera* best = nullptr;
    const DirectionalLight* light = nullptr;
    scene.ForEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        // A camera with an empty culling mask would draw nothing, so it is passed over and cannot
        // win over one that does.
        if (const Camera* c = o.GetComponent<Camera>(); c && c->isActiveAndEnabled() && c->cullingMask != 0) {
            // The lowest depth wins, and the strict comparison keeps the first camera found when
            // depths are equal.
            if (best == nullptr || c->depth < best->depth) best = c;
        }
        // The first enabled light is used; later ones are ignored.
        if (const DirectionalLight* l = o.GetComponent<DirectionalLight>(); l && !light && l->isActiveAndEnabled()) {
            light = l;
        }
    });
    if (light != nullptr) {
        frame.lightDirection = light->direction;
        frame.lightColor = ToVec3(light->color) * kSunScale;
        frame.ambientColor = ToVec3(light->ambient) * kAmbientScale;
    }
    if (best == nullptr) return nullptr;
    const Transform& t = best->transform();
    frame.camera.position = t.position();
    frame.camera.rotation = glm::quat(t.rotation());
    frame.camera.fovYDegrees = best->FieldOfViewFor(aspect);
    frame.camera.nearPlane = best->nearClip;
    frame.camera.farPlane = best->farClip;
    const glm::vec3 background = ToVec3(best->background);
    frame.skyZenith = background * glm::vec3(0.65f, 0.8f, 0.98f);
    // Halfway to white: a background channel of 0.4 becomes 0.7.
    frame.skyHorizon = glm::mix(background, glm::vec3(1.0f), 0.5f);
    // Fog has the horizon's colour, so distant meshes fade into the sky behind them instead of
    // showing as silhouettes.
    frame.fogColor = frame.skyHorizon;
    // The fog must be complete by the far plane, or meshes would be seen cut off there. The start
    // is at most half the end: with a far clip of 100 the fog starts no later than 50.
    frame.fogEnd = std::min(kFogEnd, best->farClip);
    frame.fogStart = std::min(kFogStart, frame.fogEnd * 0.5f);
    return best;
}

// Renders the model once offscreen and uploads the result as a texture. An empty handle means the
// model is unknown or the picture could not be made.
TextureHandle SceneRenderer::ModelPicture(const std::string& name) {
    // Twice the size a card shows it at on a large phone; the texture's smaller levels smooth it.
    constexpr glm::ivec2 kSize{384, 300};
    constexpr float kFieldOfView = 30.0f;
    const GpuModel* gpu = Resolve(name);
    if (gpu == nullptr) return {};
    const ModelBounds bounds = gpu->model->bounds;
    const glm::dvec3 centre(bounds.Center());
    // Half the diagonal of the bounds is the radius of a sphere around the whole model. The
    // minimum keeps a model without extent from putting the camera on its own target.
    const float radius = std::max(glm::length(bounds.Size()) * 0.5f, 1e-3f);
    // At this distance the sphere just touches the edges of the view: sin(15 degrees) is about
    // 0.259, so the camera stands about 3.86 radii away. The field of view is vertical, and the
    // picture is wider than it is high, so the sides fit too.
    const double distance = radius / std::sin(glm::radians(kFieldOfView * 0.5f));
    FrameSettings frame;
    frame.camera.position = centre + glm::dvec3(glm::normalize(glm::vec3(0.45f, 0.3f, 1.0f))) * distance;
    frame.camera.rotation = RenderCamera::LookRotation(frame.camera.position, centre);
    frame.camera.fovYDegrees = kFieldOfView;
    // Scaled with the distance, so that tiny and huge models get the same depth precision. The
    // sphere lies between about 2.86 and 4.86 radii, well inside planes at about 0.39 and 15.5.
    frame.camera.nearPlane = static_cast<float>(distance) * 0.1f;
    frame.camera.farPlane = static_cast<float>(distance) * 4.0f;
    // Starts far beyond any model of ordinary size, so the picture has no fog.
    frame.fogStart = frame.fogEnd = 1e6f;
    frame.lightDirection = {0.35f, -0.8f, -0.6f};  // toward the model's front
    const DrawItem item = DrawItem::FromMatrix(gpu->mesh, glm::dmat4(1.0));
    const Bitmap image = renderer_.RenderPicture(frame, kSize, [&] {
        if (gpu->model->skeleton) {
            // Modelled on the skeleton's rest pose: every bone's skin matrix is the identity.
            const std::vector<glm::mat4> rest(Skeleton::kMaxBones, glm::mat4(1.0f));
            renderer_.DrawSkinned(item, rest);
        } else {
            renderer_.Draw(item);
        }
    });
    return image.Valid() ? renderer_.UploadTexture(image) : TextureHandle{};
}

// A running average that moves a tenth of the way to each new time: after 16 ms, a frame of 26 ms
// shows as 17. Zero means no frame yet, so the first time is taken whole.
void SceneRenderer::CountFrameTime(float realSeconds) {
    const float ms = realSeconds * 1000.0f;
    frameMs_ = frameMs_ == 0.0f ? ms : frameMs_ + (ms - frameMs_) * 0.1f;
}

void SceneRenderer::Render(Engine& engine, glm::ivec2 framebuffer) {
    if (!renderer_.Ready()) return;

    // Compared before anything is drawn, so that no mesh of this frame is released after it was
    // queued.
    if (ModelLibrary::Revision() != libraryRevision_) {
        // A model was registered anew: drop every mesh made from the old ones.
        batches_.Clear();
        for (auto& [name, gpu] : models_) renderer_.ReleaseMesh(gpu.mesh);
        models_.clear();
        libraryRevision_ = ModelLibrary::Revision();
    }
    // Keeps the aspect ratio below from dividing by zero.
    framebuffer = glm::max(framebuffer, glm::ivec2(1));
    // Set before the view volume is built, which reads the bend values back from the renderer.
    for (const auto& [name, value] : engine.shaderGlobals) renderer_.SetGlobalFloat(name, value);
    FrameSettings frame;
    Scene* scene = engine.scene();
    // Each picture runs a frame of its own on the same renderer, so they are made before
    // BeginFrame; later they would wipe the meshes queued for this one. A failed picture is handed
    // over as well, as an empty handle.
    for (const std::string& model : ui_.TakeWantedModelPictures()) ui_.AddModelPicture(model, ModelPicture(model));
    const float aspect = static_cast<float>(framebuffer.x) / static_cast<float>(framebuffer.y);
    const Camera* camera = scene != nullptr ? FindCamera(*scene, aspect, frame) : nullptr;
    // Also runs without a camera, with the default frame settings, so the interface is still
    // painted when there is no world to show.
    renderer_.BeginFrame(frame, framebuffer);
    if (camera != nullptr) {
        cullingMask_ = camera->cullingMask;
        const glm::vec2 bend(renderer_.GetGlobalFloat("_Curvature"), renderer_.GetGlobalFloat("_Trimming"));
        // Nothing needs drawing beyond the nearer of full fog and the far plane. The volume gets
        // the same bend values as the shaders, because the bend moves meshes away from where their
        // transforms put them.
        view_ = ViewVolume(frame.camera, aspect, std::min(frame.fogEnd, frame.camera.farPlane), bend);
        // Kept for DrawShadow, which casts its ray into this world.
        collisions_ = &engine.physics.world();
        DrawWorld(*scene);
        if (debugView) DrawDebug(engine);
    }
    // The overlay comes second, and UI is drawn in the order it is queued. Either entry may be
    // null.
    Scene* scenes[2] = {scene, engine.ads.overlayShown() ? &engine.ads.overlay() : nullptr};
    ui_.Paint(scenes, glm::vec2(framebuffer));
    if (debugView) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f ms", frameMs_);
        TextStyle style;
        // 2.2 percent of the height, about 42 pixels on a screen 1920 high, and never under 14.
        style.size = std::max(14.0f, framebuffer.y * 0.022f);
        style.align = TextAlign::Center;
        style.outlineWidth = style.size * 0.1f;
        // Bottom centre: the top of the screen belongs to the score, the pause button and coins.
        renderer_.DrawText(text, {framebuffer.x * 0.5f, style.size * 0.8f}, style);
    }
    renderer_.EndFrame();
}

// Walks the scene once and sorts each component into static batches, single draws, skinned draws
// or particles. Batches and particles are only collected during the walk and are drawn after it.
void SceneRenderer::DrawWorld(Scene& scene) {
    batches_.Begin();
    particles_.clear();
    scene.ForEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy() || !Sees(cullingMask_, o)) return;
        for (const auto& component : o.components()) {
            if (!component->isActiveAndEnabled()) continue;
            if (const auto* mr = dynamic_cast<const MeshRenderer*>(component.get())) {
                const GpuModel* gpu = Resolve(mr->model);
                // One missing model skips this component only; the object's others are still
                // drawn.
                if (gpu == nullptr) continue;
                const glm::vec4 tint = ToVec(mr->tint);
                const glm::dmat4& objectWorld = o.transform().localToWorld();
                gpu->model->Placements(mr->size, placements_);
                for (const glm::mat4& placement : placements_) {
                    // Combined in double precision, so objects far from the world origin do not
                    // lose their small offsets.
                    const glm::dmat4 world = objectWorld * glm::dmat4(placement);
                    // Static opaque placements are not culled here; the batches get the view when
                    // they are drawn. Translucent ones go through the renderer's queue one by one,
                    // even when static.
                    if (mr->isStatic && tint.a >= 1.0f) {
                        batches_.Add(gpu->model, world, tint);
                    } else if (view_.Visible(ViewVolume::WorldBox(gpu->model->bounds, world))) {
                        renderer_.Draw(DrawItem::FromMatrix(gpu->mesh, world, tint));
                    }
                }
            } else if (const auto* skin = dynamic_cast<const SkinnedMeshRenderer*>(component.get())) {
                if (const GpuModel* gpu = Resolve(skin->model)) DrawSkinned(*skin, *gpu, ToVec(skin->tint));
            } else if (const auto* effect = dynamic_cast<const ParticleEffect*>(component.get())) {
                const glm::dvec3 origin = o.transform().position();
                // An effect has no bounds of its own, so a sphere of radius 2 around its object
                // decides whether it is seen.
                if (!effect->isPlaying() || !view_.Visible(origin, 2.0f)) continue;
                const EffectState state{effect->kind,     ToVec(effect->color), effect->age(),
                                        effect->duration, effect->playCount(),  effect->flash};
                AppendEffectParticles(state, origin, particles_);
            }
        }
    });
    // Waits until the walk has added every static placement.
    batches_.Draw(view_);
    renderer_.DrawParticles(particles_);
}

// Poses the model from the transforms of scene objects that carry the bones' names, then queues it
// with its skin matrices. Culling uses the model's stored bounds and not the posed shape.
void SceneRenderer::DrawSkinned(const SkinnedMeshRenderer& skin, const GpuModel& gpu, glm::vec4 tint) {
    const Model& model = *gpu.model;
    const glm::dmat4& frameWorld = skin.transform().localToWorld();
    if (!view_.Visible(ViewVolume::WorldBox(model.bounds, frameWorld))) return;
    // The translation column of the matrix is the object's origin, taken as the position of the
    // feet.
    if (skin.castsShadow) DrawShadow(glm::dvec3(frameWorld[3]));
    if (debugView) tint.a *= kDebugSeeThrough;
    const DrawItem item = DrawItem::FromMatrix(gpu.mesh, frameWorld, tint);
    // Without bones there is nothing to pose, so the model is drawn as a rigid mesh.
    if (!model.skeleton || model.skeleton->Size() == 0) {
        renderer_.Draw(item);
        return;
    }
    const Skeleton& skeleton = *model.skeleton;
    GameObject& searchRoot = skin.rootBone != nullptr ? skin.rootBone->gameObject() : skin.gameObject();
    const glm::dmat4 toModel = glm::inverse(frameWorld);
    // Each bone's transform in model space, then relative to its parent bone.
    std::vector<glm::mat4>& posed = boneModel_;
    // Both arrays are members reused from one character to the next, so they are reset to this
    // skeleton's size.
    posed.assign(skeleton.Size(), glm::mat4(1.0f));
    boneLocal_.assign(skeleton.Size(), glm::mat4(1.0f));
    // Bones must be listed with parents before children, because posed[parent] is read as already
    // finished.
    for (size_t i = 0; i < skeleton.Size(); ++i) {
        const Bone& bone = skeleton.Bones()[i];
        const Transform* object = nullptr;
        // When the component lists its bones, only that list is searched, and the last match wins
        // if names repeat. Otherwise the name is looked up below the root bone, or below the
        // object itself if there is none.
        if (!skin.bones.empty()) {
            for (const Transform* t : skin.bones) {
                if (t != nullptr && t->gameObject().name() == bone.name) object = t;
            }
        } else if (GameObject* found = searchRoot.FindInChildren(bone.name)) {
            object = &found->transform();
        }
        const glm::mat4 parent = bone.parent >= 0 ? posed[static_cast<size_t>(bone.parent)] : glm::mat4(1.0f);
        // A bone without a scene object keeps its rest offset from its parent, so it still follows
        // the posed limb it hangs on.
        posed[i] = object != nullptr ? glm::mat4(toModel * object->localToWorld()) : parent * bone.restLocal;
        // SkinMatrices takes transforms relative to the parent, so the parent's part is divided
        // out again.
        boneLocal_[i] = glm::inverse(parent) * posed[i];
    }
    const std::vector<glm::mat4> skinMatrices = skeleton.SkinMatrices(boneLocal_);
    renderer_.DrawSkinned(item, skinMatrices);
}

void SceneRenderer::DrawShadow(const glm::dvec3& feet) {
    RayHit hit;
    // Starts 0.3 above the feet, so that ground exactly at foot level is still in front of the
    // ray. The reach of 12 therefore ends 11.7 below the feet.
    const glm::dvec3 from = feet + glm::dvec3(0.0, 0.3, 0.0);
    if (collisions_ == nullptr ||
        !collisions_->Raycast(from, {0.0, -1.0, 0.0}, kShadowReach, CollisionWorld::kAllLayers, &hit)) {
        return;
    }
    // Smaller and fainter the higher the character is above the ground.
    const float height = static_cast<float>(std::max(hit.distance - 0.3, 0.0));
    // Full strength on the ground, 0.5 at a height of 4, and never below 0.3, which is reached at
    // 5.6.
    const float fade = 1.0f - std::clamp(height / 8.0f, 0.0f, 0.7f);
    DrawItem item;
    item.mesh = shadowDisc_;
    // Lifted slightly so that the disc does not flicker against the ground in the same plane.
    item.position = hit.point + glm::dvec3(0.0, 0.01, 0.0);
    // The radius shrinks less than the darkness: at a fade of 0.5 it is 0.45 * 0.8 = 0.36.
    item.scale = glm::vec3(kShadowRadius * (0.6f + 0.4f * fade), 1.0f, kShadowRadius * (0.6f + 0.4f * fade));
    item.tint = {1.0f, 1.0f, 1.0f, kShadowAlpha * fade};
    renderer_.Draw(item);
}

// Call only with a scene set and after view_ is built for this frame; Render does so once it has
// found a camera.
void SceneRenderer::DrawDebug(Engine& engine) {
    Scene& scene = *engine.scene();
    auto box = [&](const glm::dvec3& centre, const glm::vec3& size, const glm::vec4& tint) {
        DrawItem item;
        item.mesh = debugCube_;
        item.position = centre;
        item.scale = size;
        item.tint = tint;
        renderer_.Draw(item);
    };
    // Rays as thin boxes, each with a marker at its origin: the runner's forward rays are only
    // 0.02 long.
    for (const GizmoRay& ray : engine.CollectGizmos()) {
        const glm::vec4 tint(ray.color.r, ray.color.g, ray.color.b, ray.color.a);
        // The box is aligned to the axes and the thickness is added on every side, so a ray of (0,
        // 0, 0.02) becomes 0.03 by 0.03 by 0.05 and stays visible. The abs keeps rays that point
        // in a negative direction from giving a negative size.
        const glm::vec3 extent = glm::abs(ray.direction) + glm::vec3(kRayThickness);
        box(ray.from + glm::dvec3(ray.direction) * 0.5, extent, tint);
        box(ray.from, glm::vec3(kRayMarker), tint);
    }
    scene.ForEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy()) return;
        for (const auto& component : o.components()) {
            const auto* collider = dynamic_cast<const BoxCollider*>(component.get());
            if (collider == nullptr || !collider->isActiveAndEnabled()) continue;
            // The abs keeps minimum and maximum in order when a collider has a negative size.
            const glm::vec3 half = glm::abs(collider->size) * 0.5f + kDebugInflate;
            Aabb world =
                ViewVolume::WorldBox({collider->center - half, collider->center + half}, o.transform().localToWorld());
            if (!view_.Visible(world)) continue;
            // Long boxes (the road) are cut to the view: faces hundreds of units long would fog over.
            const glm::dvec3 reach(view_.maxDistance());
            // With the eye at z = 100 and a reach of 80, a road from 0 to 500 is drawn from 20 to
            // 180. Culling comes first, so a box wholly out of view never gets here.
            world.min = glm::max(world.min, view_.eye() - reach);
            world.max = glm::min(world.max, view_.eye() + reach);
            // Centre and size are worked out in double precision, and only the size, which the cut
            // has made small, is narrowed to float.
            box((world.min + world.max) * 0.5, glm::vec3(world.max - world.min),
                collider->isTrigger ? kTriggerYellow : kSolidGreen);
        }
    });
}

}  // namespace rr
