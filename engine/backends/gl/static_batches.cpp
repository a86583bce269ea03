// Static batching by square cells of ground; see static_batches.h.
#include "engine/backends/gl/static_batches.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/assets/mesh_builder.h"

namespace rr {

namespace {

// Keeps one merged mesh per ground cell, fed by a list of placements that is rebuilt every frame.
// Begin empties the list, Add records one instance per patch of a model, and Draw sorts the
// instances by cell, hashes each cell's run and has Build merge it again when the hash differs and
// the cell is visible. Draw also releases cells that received no instance since Begin, so the
// whole static set must be added between the two calls. Instances point into the patch cache, so
// the cache has to outlive them.
uint64_t Mix(uint64_t h, uint64_t v) {
    // splitmix64 finaliser over the running hash.
    uint64_t z = h ^ (v + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2));
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

template <class T>
uint64_t MixBytes(uint64_t h, const T& value) {
    // The value is hashed as whole 32-bit words, so a size that is not a multiple of four would
    // not fit the array. The bits are compared, not the numbers: 0.0 and -0.0 hash differently,
    // which costs only a rebuild.
    static_assert(sizeof(T) % sizeof(uint32_t) == 0);
    uint32_t words[sizeof(T) / sizeof(uint32_t)];
    std::memcpy(words, &value, sizeof(T));
    for (uint32_t w : words) h = Mix(h, w);
    return h;
}

}  // namespace

StaticBatches::~StaticBatches() { Clear(); }

size_t StaticBatches::CellKeyHash::operator()(const CellKey& k) const {
    return static_cast<size_t>(Mix(Mix(0x5EEDULL, static_cast<uint64_t>(k.x)), static_cast<uint64_t>(k.z)));
}

StaticBatches::CellKey StaticBatches::CellAt(const glm::dvec3& point) {
    // Floor rather than a plain cast, which rounds towards zero: x = -3 belongs to cell -1, while
    // a cast would put it in cell 0 together with x = 3.
    return {static_cast<int64_t>(std::floor(point.x / kCellWidth)),
            static_cast<int64_t>(std::floor(point.z / kCellLength))};
}

glm::dvec3 StaticBatches::CellCentre(const CellKey& key) {
    return {(static_cast<double>(key.x) + 0.5) * kCellWidth, 0.0, (static_cast<double>(key.z) + 0.5) * kCellLength};
}

const std::vector<StaticBatches::Patch>& StaticBatches::PatchesOf(const std::shared_ptr<const Model>& model) {
    // References to map elements survive a rehash, and a patch list is not altered once filled, so
    // the patch pointers held by instances stay valid while other models are added.
    auto [it, added] = patches_.try_emplace(model.get());
    if (!added) return it->second.patches;
    it->second.model = model;
    std::vector<Patch>& patches = it->second.patches;
    const Mesh& mesh = model->mesh;
    // Each model vertex's copy in the patch that took it last; a vertex shared by triangles of two
    // patches is copied into both.
    struct Copy {
        size_t patch = SIZE_MAX;
        uint32_t index = 0;
    };
    std::vector<Copy> copies(mesh.vertices.size());
    std::unordered_map<CellKey, size_t, CellKeyHash> patchAt;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t* corners = &mesh.indices[i];
        const glm::vec3 centre = (mesh.vertices[corners[0]].position + mesh.vertices[corners[1]].position +
                                  mesh.vertices[corners[2]].position) /
                                 3.0f;
        const auto [at, fresh] = patchAt.try_emplace(CellAt(glm::dvec3(centre)), patches.size());
        if (fresh) patches.push_back({});
        Mesh& part = patches[at->second].mesh;
        for (int k = 0; k < 3; ++k) {
            Copy& copy = copies[corners[k]];
            // Only the latest patch is remembered. A vertex used by patch 0, then 1, then 0 again
            // is copied into patch 0 twice, which adds a vertex but leaves the shape unchanged.
            if (copy.patch != at->second) {
                copy = {at->second, static_cast<uint32_t>(part.vertices.size())};
                part.vertices.push_back(mesh.vertices[corners[k]]);
            }
            part.indices.push_back(copy.index);
        }
    }
    for (Patch& patch : patches) patch.bounds = ModelBounds::Of(patch.mesh);
    return patches;
}

void StaticBatches::Begin() {
    instances_.clear();
    ++frame_;
}

void StaticBatches::Add(const std::shared_ptr<const Model>& model, const glm::dmat4& world, const glm::vec4& tint) {
    const uint64_t hash = MixBytes(MixBytes(0x5EEDULL, world), tint);
    for (const Patch& patch : PatchesOf(model)) {
        // The patch goes whole into the cell under its transformed centre, even where it
        // overhangs; culling stays right because Draw takes the cell's bounds from the patches
        // themselves.
        const glm::dvec3 centre(world * glm::dvec4(glm::dvec3(patch.bounds.Center()), 1.0));
        instances_.push_back({CellAt(centre), &patch, world, tint, hash});
    }
}

void StaticBatches::Draw(const ViewVolume& view) {
    // Stable: the merged mesh keeps the scene's order, so a rebuild gives the same vertices.
    std::stable_sort(instances_.begin(), instances_.end(),
                     [](const Instance& a, const Instance& b) { return a.cell < b.cell; });
    for (size_t begin = 0; begin < instances_.size();) {
        size_t end = begin;
        uint64_t signature = 0x5EEDULL;
        while (end < instances_.size() && instances_[end].cell == instances_[begin].cell) {
            const Instance& in = instances_[end];
            // Order matters in this hash, so it relies on the stable sort and on the scene adding
            // its instances in a steady order.
            signature = Mix(Mix(signature, reinterpret_cast<uintptr_t>(in.patch)), in.hash);
            ++end;
        }
        const CellKey key = instances_[begin].cell;
        Cell& cell = cells_[key];
        cell.frame = frame_;
        // The bounds are needed for the visibility test, so they are worked out even for a cell
        // that is out of view; the costlier merge waits until the cell is seen.
        if (!cell.built || cell.signature != signature) {
            renderer_.ReleaseMesh(cell.mesh);
            cell.mesh = {};
            cell.built = false;
            cell.signature = signature;
            // An inside-out box, so that the first patch's box replaces both corners.
            cell.bounds = {glm::dvec3(INFINITY), glm::dvec3(-INFINITY)};
            for (size_t i = begin; i < end; ++i) {
                const Aabb box = ViewVolume::WorldBox(instances_[i].patch->bounds, instances_[i].world);
                cell.bounds.min = glm::min(cell.bounds.min, box.min);
                cell.bounds.max = glm::max(cell.bounds.max, box.max);
            }
        }
        if (view.Visible(cell.bounds)) {
            if (!cell.built) Build(cell, key, &instances_[begin], &instances_[begin] + (end - begin));
            DrawItem item;
            item.mesh = cell.mesh;
            item.position = CellCentre(key);
            // The eye is taken relative to the cell's centre, the space of the merged vertices,
            // and subtracted in double before narrowing to float.
            const FacingRuns::Range shown = cell.facing.Visible(glm::vec3(view.eye() - item.position));
            item.firstIndex = shown.firstIndex;
            item.indexCount = shown.indexCount;
            if (item.mesh.Valid() && shown.indexCount > 0) renderer_.Draw(item);
        }
        begin = end;
    }
    for (auto it = cells_.begin(); it != cells_.end();) {
        if (it->second.frame == frame_) {
            ++it;
            continue;
        }
        renderer_.ReleaseMesh(it->second.mesh);
        it = cells_.erase(it);
    }
}

void StaticBatches::Build(Cell& cell, const CellKey& key, const Instance* first, const Instance* last) {
    const glm::dvec3 origin = CellCentre(key);
    MeshBuilder builder;
    struct Tinted {
        size_t from, to;
        glm::vec4 tint;
    };
    std::vector<Tinted> tinted;
    for (const Instance* in = first; in != last; ++in) {
        glm::dmat4 local = in->world;
        // Subtract before narrowing to float: x = 1000005.03 in the cell centred at 1000005
        // becomes 0.03, whereas a float near a million moves in steps of 0.0625 and would lose it.
        local[3] -= glm::dvec4(origin, 0.0);
        const size_t from = builder.Peek().vertices.size();
        builder.Append(in->patch->mesh, glm::mat4(local));
        if (in->tint != glm::vec4(1.0f)) tinted.push_back({from, builder.Peek().vertices.size(), in->tint});
    }
    Mesh merged = builder.Build();
    for (const Tinted& t : tinted) {
        for (size_t v = t.from; v < t.to; ++v) merged.vertices[v].color *= t.tint;
    }
    cell.facing.Sort(merged);
    // The index ranges Draw gets from the cell's facing runs apply to this upload, so both must
    // come from the same merged mesh.
    cell.mesh = renderer_.UploadMesh(merged);
    cell.built = true;
    ++rebuilds_;
}

// Cells go together with the patches because their signatures contain patch addresses, which a
// later allocation could reuse.
void StaticBatches::Clear() {
    for (auto& [key, cell] : cells_) renderer_.ReleaseMesh(cell.mesh);
    cells_.clear();
    instances_.clear();
    patches_.clear();
}

}  // namespace rr
