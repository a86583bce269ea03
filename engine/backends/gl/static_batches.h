// Static geometry merged into one mesh per square of ground (cell), so a track of hundreds of
// static pieces costs a few dozen draw calls and only the squares in view are drawn. A model
// bigger than a cell (a stretch of road with its verges and farms) is cut into patches of the
// cell's size, each placed in the cell under its centre, so the parts of it behind the camera or
// out to the side are not transformed at all. Every frame the scene's static instances are handed
// in again; a cell is rebuilt only when what is in it changed (an instance added, removed, moved
// or retinted) and it is in view. Of a cell's faces, those of constant x or z turned away from
// the eye are left out of its draw (FacingRuns). Cell vertices are stored relative to the cell's
// centre so a track a million units out keeps its precision.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "../../engine_only.h"
#include "engine/backends/gl/renderer.h"
#include "engine/backends/gl/view_volume.h"
#include "engine/physics/aabb.h"
#include "engine/render/facing_runs.h"
#include "platform/assets/model_library.h"

namespace rr {

class StaticBatches {
public:
    static constexpr double kCellLength = 10.0;  // world units along z
    static constexpr double kCellWidth = 10.0;   // world units along x

    explicit StaticBatches(Renderer& renderer) : renderer_(renderer) {}
    ~StaticBatches();
    StaticBatches(const StaticBatches&) = delete;
    StaticBatches& operator=(const StaticBatches&) = delete;

    void Begin();
    // Opaque tints only (they are baked into the vertices). The model's patches are kept until
    // Clear.
    void Add(const std::shared_ptr<const Model>& model, const glm::dmat4& world, const glm::vec4& tint);
    // Rebuilds the changed cells in view, queues a draw per visible cell, forgets empty cells.
    void Draw(const ViewVolume& view);
    void Clear();

    size_t cellCount() const { return cells_.size(); }
    int rebuilds() const { return rebuilds_; }  // since construction

private:
    // The triangles of a model whose centres lie in one cell-sized square of the model's space.
    struct Patch {
        Mesh mesh;
        ModelBounds bounds;
    };
    struct Patches {
        std::shared_ptr<const Model> model;  // held so its address is not reused while cached
        std::vector<Patch> patches;
    };
    struct CellKey {
        int64_t x = 0, z = 0;
        bool operator==(const CellKey&) const = default;
        bool operator<(const CellKey& o) const { return z != o.z ? z < o.z : x < o.x; }
    };
    struct CellKeyHash {
        size_t operator()(const CellKey& k) const;
    };
    struct Instance {
        CellKey cell;
        const Patch* patch;
        glm::dmat4 world;
        glm::vec4 tint;
        uint64_t hash;  // of the placement and tint
    };
    struct Cell {
        uint64_t signature = 0;
        Aabb bounds;
        MeshHandle mesh;
        FacingRuns facing;
        bool built = false;
        uint64_t frame = 0;
    };
    static CellKey CellAt(const glm::dvec3& point);
    static glm::dvec3 CellCentre(const CellKey& key);
    const std::vector<Patch>& PatchesOf(const std::shared_ptr<const Model>& model);
    void Build(Cell& cell, const CellKey& key, const Instance* first, const Instance* last);

    Renderer& renderer_;
    std::vector<Instance> instances_;
    std::unordered_map<const Model*, Patches> patches_;
    std::unordered_map<CellKey, Cell, CellKeyHash> cells_;
    uint64_t frame_ = 0;
    int rebuilds_ = 0;
};

}  // namespace rr
