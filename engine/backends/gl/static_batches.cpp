// Static batching by cells along z; see static_batches.h.
#include "engine/backends/gl/static_batches.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/assets/mesh_builder.h"

namespace rr {

namespace {

uint64_t Mix(uint64_t h, uint64_t v) {
    // splitmix64 finaliser over the running hash.
    uint64_t z = h ^ (v + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2));
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

template <class T>
uint64_t MixBytes(uint64_t h, const T& value) {
    static_assert(sizeof(T) % sizeof(uint32_t) == 0);
    uint32_t words[sizeof(T) / sizeof(uint32_t)];
    std::memcpy(words, &value, sizeof(T));
    for (uint32_t w : words) h = Mix(h, w);
    return h;
}

glm::dvec3 CellOrigin(int64_t key) { return {0.0, 0.0, static_cast<double>(key) * StaticBatches::kCellLength}; }

}  // namespace

StaticBatches::~StaticBatches() { Clear(); }

void StaticBatches::Begin() {
    instances_.clear();
    ++frame_;
}

void StaticBatches::Add(const Model& model, const glm::dmat4& world, const glm::vec4& tint) {
    const glm::dvec3 centre(world * glm::dvec4(glm::dvec3(model.bounds.Center()), 1.0));
    const auto cell = static_cast<int64_t>(std::floor(centre.z / kCellLength));
    instances_.push_back({cell, &model, world, tint});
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
            signature = Mix(signature, reinterpret_cast<uintptr_t>(in.model));
            signature = MixBytes(signature, in.world);
            signature = MixBytes(signature, in.tint);
            ++end;
        }
        const int64_t key = instances_[begin].cell;
        Cell& cell = cells_[key];
        cell.frame = frame_;
        if (!cell.built || cell.signature != signature) {
            renderer_.ReleaseMesh(cell.mesh);
            cell.mesh = {};
            cell.built = false;
            cell.signature = signature;
            cell.bounds = {glm::dvec3(INFINITY), glm::dvec3(-INFINITY)};
            for (size_t i = begin; i < end; ++i) {
                const Aabb box = ViewVolume::WorldBox(instances_[i].model->bounds, instances_[i].world);
                cell.bounds.min = glm::min(cell.bounds.min, box.min);
                cell.bounds.max = glm::max(cell.bounds.max, box.max);
            }
        }
        if (view.Visible(cell.bounds)) {
            if (!cell.built) Build(cell, key, &instances_[begin], &instances_[begin] + (end - begin));
            DrawItem item;
            item.mesh = cell.mesh;
            item.position = CellOrigin(key);
            if (item.mesh.Valid()) renderer_.Draw(item);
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

void StaticBatches::Build(Cell& cell, int64_t key, const Instance* first, const Instance* last) {
    const glm::dvec3 origin = CellOrigin(key);
    MeshBuilder builder;
    struct Tinted {
        size_t from, to;
        glm::vec4 tint;
    };
    std::vector<Tinted> tinted;
    for (const Instance* in = first; in != last; ++in) {
        glm::dmat4 local = in->world;
        local[3] -= glm::dvec4(origin, 0.0);
        const size_t from = builder.Peek().vertices.size();
        builder.Append(in->model->mesh, glm::mat4(local));
        if (in->tint != glm::vec4(1.0f)) tinted.push_back({from, builder.Peek().vertices.size(), in->tint});
    }
    Mesh merged = builder.Build();
    for (const Tinted& t : tinted) {
        for (size_t v = t.from; v < t.to; ++v) merged.vertices[v].color *= t.tint;
    }
    cell.mesh = renderer_.UploadMesh(merged);
    cell.built = true;
    ++rebuilds_;
}

void StaticBatches::Clear() {
    for (auto& [key, cell] : cells_) renderer_.ReleaseMesh(cell.mesh);
    cells_.clear();
    instances_.clear();
}

}  // namespace rr
