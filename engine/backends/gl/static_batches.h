// Static geometry merged into one mesh per stretch of road, so a track of hundreds of static
// pieces costs a handful of draw calls. Every frame the scene's static instances are handed in
// again; a stretch (cell) is rebuilt only when what is in it changed (an instance added, removed,
// moved or retinted) and it is in view. Cell vertices are stored relative to the cell's origin so
// a track a million units out keeps its precision.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "../../engine_only.h"
#include "engine/backends/gl/renderer.h"
#include "engine/backends/gl/view_volume.h"
#include "engine/physics/aabb.h"
#include "platform/assets/model_library.h"

namespace rr {

class StaticBatches {
public:
    static constexpr double kCellLength = 50.0;  // world units along z

    explicit StaticBatches(Renderer& renderer) : renderer_(renderer) {}
    ~StaticBatches();
    StaticBatches(const StaticBatches&) = delete;
    StaticBatches& operator=(const StaticBatches&) = delete;

    void Begin();
    // `model` must stay alive until Draw; opaque tints only (they are baked into the vertices).
    void Add(const Model& model, const glm::dmat4& world, const glm::vec4& tint);
    // Rebuilds the changed cells in view, queues a draw per visible cell, forgets empty cells.
    void Draw(const ViewVolume& view);
    void Clear();

    size_t cellCount() const { return cells_.size(); }
    int rebuilds() const { return rebuilds_; }  // since construction

private:
    struct Instance {
        int64_t cell;
        const Model* model;
        glm::dmat4 world;
        glm::vec4 tint;
    };
    struct Cell {
        uint64_t signature = 0;
        Aabb bounds;
        MeshHandle mesh;
        bool built = false;
        uint64_t frame = 0;
    };
    void Build(Cell& cell, int64_t key, const Instance* first, const Instance* last);

    Renderer& renderer_;
    std::vector<Instance> instances_;
    std::unordered_map<int64_t, Cell> cells_;
    uint64_t frame_ = 0;
    int rebuilds_ = 0;
};

}  // namespace rr
