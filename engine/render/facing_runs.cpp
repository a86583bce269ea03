// Triangles grouped by the axis plane they lie in; see facing_runs.h.
#include "engine/render/facing_runs.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rr {

namespace {

// Corners closer than this along an axis count as in one plane.
constexpr float kPlaneTolerance = 1e-4f;
// A run is dropped only when the eye is at least this far behind each of its planes, so rounding
// never leaves out a face that shows.
constexpr float kEyeMargin = 1e-3f;

bool Same(float a, float b) { return std::abs(a - b) <= kPlaneTolerance; }

}  // namespace

void FacingRuns::Sort(Mesh& mesh) {
    std::array<std::vector<uint32_t>, kRuns> runs;
    std::array<float, kRuns> low, high;
    low.fill(INFINITY);
    high.fill(-INFINITY);
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const glm::vec3& a = mesh.vertices[mesh.indices[i]].position;
        const glm::vec3& b = mesh.vertices[mesh.indices[i + 1]].position;
        const glm::vec3& c = mesh.vertices[mesh.indices[i + 2]].position;
        // Counter-clockwise corners: the cross product points out of the front.
        const glm::vec3 front = glm::cross(b - a, c - a);
        Run run = kOther;
        float plane = 0.0f;
        if (Same(a.x, b.x) && Same(a.x, c.x) && (Same(a.z, b.z) || Same(a.z, c.z) || Same(b.z, c.z))) {
            run = front.x > 0.0f ? kFacingPlusX : kFacingMinusX;
            plane = a.x;
        } else if (Same(a.z, b.z) && Same(a.z, c.z)) {
            run = front.z > 0.0f ? kFacingPlusZ : kFacingMinusZ;
            plane = a.z;
        }
        if (run != kOther) {
            low[run] = std::min(low[run], plane);
            high[run] = std::max(high[run], plane);
        }
        runs[run].insert(runs[run].end(), {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]});
    }
    mesh.indices.clear();
    for (int run = 0; run < kRuns; ++run) {
        spans_[run] = {static_cast<uint32_t>(mesh.indices.size()), static_cast<uint32_t>(runs[run].size()), low[run],
                       high[run]};
        mesh.indices.insert(mesh.indices.end(), runs[run].begin(), runs[run].end());
    }
}

bool FacingRuns::FacesAway(Run run, const glm::vec3& eye) const {
    const Span& s = spans_[run];
    if (s.indexCount == 0) return true;
    switch (run) {
        case kFacingPlusX:
            return s.low > eye.x + kEyeMargin;
        case kFacingMinusX:
            return s.high < eye.x - kEyeMargin;
        case kFacingPlusZ:
            return s.low > eye.z + kEyeMargin;
        case kFacingMinusZ:
            return s.high < eye.z - kEyeMargin;
        default:
            return false;
    }
}

FacingRuns::Range FacingRuns::Visible(const glm::vec3& eye) const {
    uint32_t first = spans_[kFacingPlusX].firstIndex;
    uint32_t end = spans_[kFacingPlusZ].firstIndex + spans_[kFacingPlusZ].indexCount;
    if (FacesAway(kFacingPlusX, eye)) first = spans_[kOther].firstIndex;
    for (Run run : {kFacingPlusZ, kFacingMinusX, kFacingMinusZ}) {
        if (!FacesAway(run, eye)) break;
        end = spans_[run].firstIndex;
    }
    return {first, end - first};
}

}  // namespace rr
