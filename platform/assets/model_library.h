// The registry of the game's models by the names scenes use in MeshRenderer::model and
// SkinnedMeshRenderer::model. Content registers a builder per name; the mesh is built on first
// lookup and kept. Each model knows its native bounds and how it is fitted to a renderer's `size`:
// its fit box (the whole mesh unless told otherwise) is scaled onto the size box, centred on the
// object's origin (or standing on it), or, for models that tile along z (roads), repeated along it
// instead of stretched.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/mesh.h"
#include "platform/assets/skeleton.h"

namespace rr {

struct ModelBounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 Size() const { return max - min; }
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    static ModelBounds Of(const Mesh& mesh);  // zero box for an empty mesh
};

struct ModelOptions {
    // Where the size box sits: centred on the object's origin (colliders, the usual case), or
    // standing on it, its bottom at the origin (characters placed by their feet).
    enum class Anchor { Centre, Base };
    Anchor anchor = Anchor::Centre;
    // The part of the model that fills a renderer's size box (e.g. the bar of a hanging bar, whose
    // posts reach below it to the ground); unset means the mesh's bounds.
    std::optional<ModelBounds> fitBox;
    // Repeat the fit box along z, a whole number of copies each stretched a little to fill the
    // size exactly, instead of stretching one copy (the road).
    bool tileAlongZ = false;
};

struct SkinnedModel {
    Mesh mesh;          // modelled in the rest pose, every vertex carrying its bone index
    Skeleton skeleton;  // bone names and rest transforms
};

struct Model {
    std::string name;
    Mesh mesh;
    std::optional<Skeleton> skeleton;  // set for skinned models
    ModelBounds bounds;                // of the mesh as modelled
    ModelOptions options;

    ModelBounds FitBox() const { return options.fitBox.value_or(bounds); }
    // Model-to-object transforms placing the model in a renderer's `size` box (one per tile). A
    // zero size gives the identity (native scale, the model's own origin); a zero component keeps
    // the native scale on that axis.
    void Placements(const glm::vec3& size, std::vector<glm::mat4>& out) const;
};

class ModelLibrary {
public:
    // Registering a name again replaces its model (Revision() changes so caches re-upload).
    static void Register(const std::string& name, std::function<Mesh()> build, ModelOptions options = {});
    static void RegisterSkinned(const std::string& name, std::function<SkinnedModel()> build,
                                ModelOptions options = {});
    static bool IsRegistered(const std::string& name);
    static std::vector<std::string> Names();

    // The model, built on first use; null (logged once per name) when the name is unknown or the
    // builder made an empty mesh.
    static std::shared_ptr<const Model> Find(const std::string& name);
    // Raised by every registration.
    static uint64_t Revision();
};

}  // namespace rr
