// Model registry and fitting; see model_library.h.
#include "platform/assets/model_library.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <set>

#include "platform/log.h"

namespace rr {

namespace {

// build runs on the first Find and its model is kept in built. failed remembers an empty result,
// so that it is not rebuilt and logged on every lookup.
struct Entry {
    std::function<Model()> build;
    std::shared_ptr<const Model> built;
    bool failed = false;
};

struct Registry {
    std::map<std::string, Entry> entries;
    uint64_t revision = 0;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

void Add(const std::string& name, std::function<Model()> build) {
    Registry& r = TheRegistry();
    // Replacing an entry drops its cached model and failed mark, so the next Find builds again;
    // models already handed out live on. The raised revision lets callers notice.
    r.entries[name] = Entry{std::move(build), nullptr, false};
    ++r.revision;
}

}  // namespace

ModelBounds ModelBounds::Of(const Mesh& mesh) {
    if (mesh.vertices.empty()) return {};
    // Starts inside out, so the first vertex sets both corners.
    ModelBounds b{glm::vec3(INFINITY), glm::vec3(-INFINITY)};
    for (const Vertex& v : mesh.vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

// Fills out with one matrix per copy of the model. A size of zero means native size in place: a
// single identity matrix, without centering or lift.
void Model::Placements(const glm::vec3& size, std::vector<glm::mat4>& out) const {
    out.clear();
    if (size == glm::vec3(0.0f)) {
        out.emplace_back(1.0f);
        return;
    }
    const ModelBounds fit = FitBox();
    const glm::vec3 native = fit.Size();
    const bool tiled = options.tileAlongZ && native.z > 0.0f && size.z != 0.0f;
    // Rounds to the nearest whole count, at least 1, then stretches the tiles to fit. A size.z of
    // 7 with a native length of 2 gives 4 tiles of 1.75, centered at -2.625, -0.875, 0.875 and
    // 2.625.
    const int tiles = tiled ? std::max(1, static_cast<int>(std::lround(std::abs(size.z) / native.z))) : 1;
    glm::vec3 target = size;
    target.z /= static_cast<float>(tiles);
    glm::vec3 scale(1.0f);
    for (int i = 0; i < 3; ++i) {
        // An axis with no requested size, or on which the model is flat, keeps scale 1; this also
        // avoids dividing by zero.
        if (target[i] != 0.0f && native[i] > 0.0f) scale[i] = target[i] / native[i];
    }
    // Raises a base-anchored model by half its height: a size.y of 4 lifts it by 2, so it spans 0
    // to 4.
    const float lift = options.anchor == ModelOptions::Anchor::Base ? std::abs(size.y) * 0.5f : 0.0f;
    // Read from right to left: center the fit box on the origin, scale it, then lift it.
    const glm::mat4 fitted = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, lift, 0.0f)) *
                             glm::scale(glm::mat4(1.0f), scale) * glm::translate(glm::mat4(1.0f), -fit.Center());
    for (int i = 0; i < tiles; ++i) {
        const float z = tiled ? -size.z * 0.5f + target.z * (static_cast<float>(i) + 0.5f) : 0.0f;
        out.push_back(glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, z)) * fitted);
    }
}

void ModelLibrary::Register(const std::string& name, std::function<Mesh()> build, ModelOptions options) {
    // Nothing is built yet; the lambda owns its copies and runs in Find. An empty build function
    // yields an empty mesh, which Find treats as failed.
    Add(name, [name, build = std::move(build), options]() {
        Model m;
        m.name = name;
        if (build) m.mesh = build();
        m.bounds = ModelBounds::Of(m.mesh);
        m.options = options;
        return m;
    });
}

void ModelLibrary::RegisterSkinned(const std::string& name, std::function<SkinnedModel()> build, ModelOptions options) {
    Add(name, [name, build = std::move(build), options]() {
        Model m;
        m.name = name;
        if (build) {
            SkinnedModel skinned = build();
            m.mesh = std::move(skinned.mesh);
            m.skeleton = std::move(skinned.skeleton);
        }
        m.bounds = ModelBounds::Of(m.mesh);
        m.options = options;
        return m;
    });
}

bool ModelLibrary::IsRegistered(const std::string& name) { return TheRegistry().entries.count(name) != 0; }

// Sorted by name, as the map keeps them.
std::vector<std::string> ModelLibrary::Names() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : TheRegistry().entries) names.push_back(name);
    return names;
}

// Returns null for an unknown name and for a model whose mesh came out empty.
std::shared_ptr<const Model> ModelLibrary::Find(const std::string& name) {
    Registry& r = TheRegistry();
    const auto it = r.entries.find(name);
    if (it == r.entries.end()) {
        log::WarnOnce("ModelLibrary: no model called '" + name + "'");
        return nullptr;
    }
    // The reference survives a build function that registers other models, since map entries don't
    // move.
    Entry& e = it->second;
    if (!e.built && !e.failed) {
        auto model = std::make_shared<const Model>(e.build());
        if (model->mesh.Empty()) {
            log::Warn("ModelLibrary: model '" + name + "' built an empty mesh");
            e.failed = true;
        } else {
            e.built = std::move(model);
        }
    }
    return e.built;
}

uint64_t ModelLibrary::Revision() { return TheRegistry().revision; }

}  // namespace rr
