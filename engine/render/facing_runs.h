// Leaves out, before any vertex is transformed, the faces of a merged static mesh that are turned
// away from the eye. Sort reorders the mesh's triangles into runs: faces in a plane of constant x
// whose front looks towards +x, all other faces, faces looking towards -z, then -x, then +z. For an
// eye, Visible gives the indices to draw with the runs at either end dropped when every face in
// them shows its back; the software renderer would transform each of those vertices only to cull
// the face afterwards. A face of constant x or z keeps its plane (and, for constant x, its winding
// when two of its corners share a depth) under the world's bend, which only lowers points by their
// depth, so which side of it the eye is on decides it. No GL.
#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>

#include "../engine_only.h"
#include "platform/assets/mesh.h"

namespace rr {

class FacingRuns {
public:
    struct Range {
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    // Reorders `mesh.indices` (triangles keep their corners' order, and their order within a run).
    void Sort(Mesh& mesh);
    // The indices to draw for an eye at `eye`, in the mesh's coordinates.
    Range Visible(const glm::vec3& eye) const;

private:
    enum Run { kFacingPlusX, kOther, kFacingMinusZ, kFacingMinusX, kFacingPlusZ, kRuns };
    struct Span {
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
        float low = 0.0f;  // least and greatest plane coordinate of the run's faces
        float high = 0.0f;
    };
    // True when every face of the run has its back to `eye`.
    bool FacesAway(Run run, const glm::vec3& eye) const;

    std::array<Span, kRuns> spans_{};
};

}  // namespace rr
