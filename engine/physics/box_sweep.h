// The geometry that the collision world's queries and the controller move share: where a point
// moving along a line is inside an axis-aligned box, and where it enters the skin-thick band in
// front of one of a box's faces. Inline: they are the inner loop of every query.
#pragma once

#include <algorithm>
#include <cmath>
#include <glm/vec3.hpp>
#include <limits>

#include "../engine_only.h"
#include "engine/physics/aabb.h"

namespace rr::box_sweep {

inline bool IsFinite(const glm::dvec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

inline Aabb Grown(const Aabb& box, const glm::dvec3& by) { return {box.min - by, box.max + by}; }

inline glm::dvec3 AxisVector(int axis, double sign) {
    glm::dvec3 v(0.0);
    v[axis] = sign;
    return v;
}

struct Span {
    double enter;
    double exit;
    int axis;  // axis whose slab is entered last, -1 when the motion is zero
};

// Parameters t for which p + t * d lies inside the box (closed, or open so that touching the
// surface does not count). False when the line never is inside.
inline bool LineSpan(const glm::dvec3& p, const glm::dvec3& d, const Aabb& box, bool closed, Span& span) {
    span = {-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(), -1};
    for (int a = 0; a < 3; ++a) {
        if (d[a] == 0.0) {
            const bool inside =
                closed ? (p[a] >= box.min[a] && p[a] <= box.max[a]) : (p[a] > box.min[a] && p[a] < box.max[a]);
            if (!inside) return false;
            continue;
        }
        double t1 = (box.min[a] - p[a]) / d[a];
        double t2 = (box.max[a] - p[a]) / d[a];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > span.enter) {
            span.enter = t1;
            span.axis = a;
        }
        span.exit = std::min(span.exit, t2);
    }
    return closed ? span.enter <= span.exit : span.enter < span.exit;
}

inline bool StrictlyInside(const glm::dvec3& p, const Aabb& box) {
    Span span;
    return LineSpan(p, glm::dvec3(0.0), box, false, span);
}

// Motion fraction in [0, 1) at which p + t * d enters the band of thickness skin in front of the
// face of core that the motion approaches along axis (closed on that axis, open across it).
inline bool BandEntry(const glm::dvec3& p, const glm::dvec3& d, const Aabb& core, int axis, double skin, double& t) {
    if (d[axis] == 0.0) return false;
    const double near = d[axis] > 0.0 ? core.min[axis] - skin : core.max[axis] + skin;
    const double face = d[axis] > 0.0 ? core.min[axis] : core.max[axis];
    const double bandEnter = (near - p[axis]) / d[axis];
    const double bandExit = (face - p[axis]) / d[axis];
    double enter = -std::numeric_limits<double>::infinity();
    double exit = std::numeric_limits<double>::infinity();
    for (int b = 0; b < 3; ++b) {
        if (b == axis) continue;
        if (d[b] == 0.0) {
            if (!(p[b] > core.min[b] && p[b] < core.max[b])) return false;
            continue;
        }
        const double t1 = (core.min[b] - p[b]) / d[b];
        const double t2 = (core.max[b] - p[b]) / d[b];
        enter = std::max(enter, std::min(t1, t2));
        exit = std::min(exit, std::max(t1, t2));
    }
    if (!(enter < exit && enter < bandExit && bandEnter < exit && bandExit >= 0.0 && exit > 0.0)) {
        return false;
    }
    t = std::max({bandEnter, enter, 0.0});
    return t < 1.0;
}

}  // namespace rr::box_sweep
