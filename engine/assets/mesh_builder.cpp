// Low-poly primitives with flat normals; see mesh_builder.h.
#include "platform/assets/mesh_builder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "platform/log.h"

namespace rr {

namespace {

// Newell's method: robust for any planar polygon, zero for degenerate ones.
glm::vec3 PolygonNormal(std::span<const glm::vec3> p) {
    // The result points to the side from which the corners run counter-clockwise, and its length
    // is twice the area. The unit square (0,0), (1,0), (1,1), (0,1) in the xy plane gives (0, 0,
    // 2).
    glm::vec3 n(0.0f);
    for (size_t i = 0; i < p.size(); ++i) {
        const glm::vec3& a = p[i];
        const glm::vec3& b = p[(i + 1) % p.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;
}

glm::vec3 Centroid(std::span<const glm::vec3> p) {
    glm::vec3 c(0.0f);
    for (const glm::vec3& v : p) c += v;
    // Needs at least one point; ConvexFace calls it only with three or more.
    return c / static_cast<float>(p.size());
}

constexpr float kPi = std::numbers::pi_v<float>;

}  // namespace

MeshBuilder& MeshBuilder::SetColor(const glm::vec4& color) {
    color_ = color;
    return *this;
}

// The bone is stored in a byte on every vertex emitted from here on, hence the limit of 255.
MeshBuilder& MeshBuilder::SetBone(int bone) {
    if (bone < 0 || bone > 255) {
        log::WarnOnce("MeshBuilder: bone index out of range, using 0");
        bone = 0;
    }
    bone_ = static_cast<uint8_t>(bone);
    return *this;
}

// Replaces only the current transform. stack_ is untouched, so a later PopTransform still returns
// to what was pushed.
MeshBuilder& MeshBuilder::SetTransform(const glm::mat4& transform) {
    transform_ = transform;
    return *this;
}

MeshBuilder& MeshBuilder::PushTransform(const glm::mat4& transform) {
    stack_.push_back(transform_);
    // The new transform goes on the right, so points pass through it first and then through the
    // enclosing one.
    transform_ = transform_ * transform;
    return *this;
}

MeshBuilder& MeshBuilder::PopTransform() {
    // An unmatched pop keeps the current transform.
    if (stack_.empty()) {
        log::WarnOnce("MeshBuilder: PopTransform without PushTransform");
        return *this;
    }
    transform_ = stack_.back();
    stack_.pop_back();
    return *this;
}

glm::vec3 MeshBuilder::Apply(const glm::vec3& p) const { return glm::vec3(transform_ * glm::vec4(p, 1.0f)); }

// Takes points that are already transformed and wound. Their order alone decides which way the
// normal faces, so ConvexFace and Face settle it before calling.
void MeshBuilder::Emit(std::span<const glm::vec3> points) {
    const glm::vec3 n = PolygonNormal(points);
    const float len = glm::length(n);
    // Written as !(len > ...) so that a NaN length is rejected too.
    if (points.size() < 3 || !(len > 1e-12f)) return;  // degenerate faces add nothing
    const glm::vec3 normal = n / len;
    const auto base = static_cast<uint32_t>(mesh_.vertices.size());
    // Each face gets its own copies of its corners, because neighbours sharing a vertex could not
    // each have a flat normal.
    for (const glm::vec3& p : points) mesh_.vertices.push_back({p, normal, color_, bone_});
    // A fan around the first corner, which suits convex polygons: a quad with base 8 becomes 8, 9,
    // 10 and 8, 10, 11.
    for (uint32_t i = 1; i + 1 < points.size(); ++i) {
        mesh_.indices.insert(mesh_.indices.end(), {base, base + i, base + i + 1});
    }
}

// Accepts corners in either winding and turns the face away from interior. Both are given in local
// space and compared after the transform, so a mirroring transform needs no extra handling here.
void MeshBuilder::ConvexFace(std::span<const glm::vec3> points, const glm::vec3& interior) {
    std::vector<glm::vec3> world;
    world.reserve(points.size());
    for (const glm::vec3& p : points) {
        // Pole and apex corners repeat; a repeated corner would only add slivers.
        const glm::vec3 q = Apply(p);
        // Measured after the transform, so it is the final size that decides whether two corners
        // count as one.
        if (world.empty() || glm::distance(world.back(), q) > 1e-6f) world.push_back(q);
    }
    while (world.size() > 1 && glm::distance(world.front(), world.back()) <= 1e-6f) world.pop_back();
    // Faces that collapse to a point or an edge end here, such as the top of a cone.
    if (world.size() < 3) return;
    // A negative dot product means the normal points toward the interior. TaperedBox lists bottom
    // and top in the same turning order, which gives both a normal along -y: right for the bottom,
    // while the top is reversed here.
    if (glm::dot(PolygonNormal(world), Centroid(world) - Apply(interior)) < 0.0f)
        std::reverse(world.begin(), world.end());
    Emit(world);
}

// Keeps the caller's winding, since a lone face has no interior to be tested against.
void MeshBuilder::Face(std::span<const glm::vec3> points) {
    std::vector<glm::vec3> world;
    world.reserve(points.size());
    for (const glm::vec3& p : points) world.push_back(Apply(p));
    // A negative determinant means the transform mirrors, which flips the apparent winding;
    // reversing the corners keeps the front side in front.
    if (glm::determinant(glm::mat3(transform_)) < 0.0f) std::reverse(world.begin(), world.end());
    Emit(world);
}

MeshBuilder& MeshBuilder::Box(const glm::vec3& center, const glm::vec3& size) {
    return TaperedBox(center, {size.x, size.z}, {size.x, size.z}, size.y);
}

// bottom and top are full extents, with their y holding the size along z. topShift slides the top
// face along x and z, giving a leaning shape.
MeshBuilder& MeshBuilder::TaperedBox(const glm::vec3& center, const glm::vec2& bottom, const glm::vec2& top,
                                     float height, const glm::vec2& topShift) {
    const float y0 = center.y - height * 0.5f;
    const float y1 = center.y + height * 0.5f;
    const glm::vec2 b = bottom * 0.5f;
    const glm::vec2 t = top * 0.5f;
    const glm::vec2 s = glm::vec2(center.x, center.z) + topShift;
    // Corners counter-clockwise from -x-z, bottom then top.
    const std::array<glm::vec3, 8> c = {
        glm::vec3(center.x - b.x, y0, center.z - b.y), glm::vec3(center.x + b.x, y0, center.z - b.y),
        glm::vec3(center.x + b.x, y0, center.z + b.y), glm::vec3(center.x - b.x, y0, center.z + b.y),
        glm::vec3(s.x - t.x, y1, s.y - t.y),           glm::vec3(s.x + t.x, y1, s.y - t.y),
        glm::vec3(s.x + t.x, y1, s.y + t.y),           glm::vec3(s.x - t.x, y1, s.y + t.y),
    };
    // The average of the corners lies inside the box even when it leans or tapers.
    const glm::vec3 inside = (c[0] + c[1] + c[2] + c[3] + c[4] + c[5] + c[6] + c[7]) / 8.0f;
    constexpr std::array<std::array<int, 4>, 6> faces = {{
        {0, 1, 2, 3},
        {4, 5, 6, 7},
        {0, 1, 5, 4},
        {1, 2, 6, 5},
        {2, 3, 7, 6},
        {3, 0, 4, 7},
    }};
    // The index lists only need to go around each face in order; ConvexFace picks the direction.
    for (const auto& f : faces) {
        const std::array<glm::vec3, 4> q = {c[f[0]], c[f[1]], c[f[2]], c[f[3]]};
        ConvexFace(q, inside);
    }
    return *this;
}

MeshBuilder& MeshBuilder::Cylinder(const glm::vec3& center, float radius, float height, int sides) {
    return Frustum(center, radius, radius, height, sides);
}

// With a top radius of 0 the top corners all fall on the apex: the top face vanishes and each side
// becomes a triangle in ConvexFace.
MeshBuilder& MeshBuilder::Cone(const glm::vec3& center, float radius, float height, int sides) {
    return Frustum(center, radius, 0.0f, height, sides);
}

MeshBuilder& MeshBuilder::Frustum(const glm::vec3& center, float bottomRadius, float topRadius, float height,
                                  int sides) {
    // Fewer than 3 sides would enclose nothing, so the count is held to 3..64.
    const int n = std::clamp(sides, 3, 64);
    const float y0 = center.y - height * 0.5f;
    const float y1 = center.y + height * 0.5f;
    std::vector<glm::vec3> bottom(n), top(n);
    for (int i = 0; i < n; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
        const glm::vec3 dir(std::cos(a), 0.0f, std::sin(a));
        bottom[i] = glm::vec3(center.x, y0, center.z) + dir * bottomRadius;
        top[i] = glm::vec3(center.x, y1, center.z) + dir * topRadius;
    }
    // An interior point that stays inside even for a cone.
    const glm::vec3 inside(center.x, y0 + height * 0.25f, center.z);
    ConvexFace(bottom, inside);
    ConvexFace(top, inside);
    for (int i = 0; i < n; ++i) {
        // Wraps around, so the last side joins corner n - 1 to corner 0.
        const int j = (i + 1) % n;
        const std::array<glm::vec3, 4> q = {bottom[i], bottom[j], top[j], top[i]};
        ConvexFace(q, inside);
    }
    return *this;
}

MeshBuilder& MeshBuilder::IcoSphere(const glm::vec3& center, float radius, int subdivisions) {
    // The golden ratio, about 1.618. The twelve corners built from it form a regular icosahedron,
    // which is then normalized onto the unit sphere.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<glm::vec3> v = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                                {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    std::vector<std::array<glm::vec3, 3>> tris;
    constexpr std::array<std::array<int, 3>, 20> faces = {{
        {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
        {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
        {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1},
    }};
    for (const auto& f : faces)
        tris.push_back({glm::normalize(v[f[0]]), glm::normalize(v[f[1]]), glm::normalize(v[f[2]])});
    // Each pass splits every triangle into four: 20 faces, then 80, then 320 at the limit of 2.
    // Edge midpoints are pushed out to the unit sphere, so the shape gets rounder and not just
    // denser.
    for (int s = 0; s < std::clamp(subdivisions, 0, 2); ++s) {
        std::vector<std::array<glm::vec3, 3>> finer;
        for (const auto& tri : tris) {
            const glm::vec3 ab = glm::normalize(tri[0] + tri[1]);
            const glm::vec3 bc = glm::normalize(tri[1] + tri[2]);
            const glm::vec3 ca = glm::normalize(tri[2] + tri[0]);
            finer.push_back({tri[0], ab, ca});
            finer.push_back({tri[1], bc, ab});
            finer.push_back({tri[2], ca, bc});
            finer.push_back({ab, bc, ca});
        }
        tris = std::move(finer);
    }
    // center and radius come in only now, because the subdivision needs the sphere to be unit
    // sized and centered at the origin.
    for (const auto& tri : tris) {
        const std::array<glm::vec3, 3> p = {center + tri[0] * radius, center + tri[1] * radius,
                                            center + tri[2] * radius};
        ConvexFace(p, center);
    }
    return *this;
}

MeshBuilder& MeshBuilder::UvSphere(const glm::vec3& center, float radius, int segments, int rings) {
    const int seg = std::clamp(segments, 3, 64);
    const int rng = std::clamp(rings, 2, 64);
    auto point = [&](int ring, int s) {
        // Latitude runs from pole to pole: with 4 rings, ring 0 is -90 degrees, ring 2 the equator
        // and ring 4 is +90 degrees.
        const float lat = -0.5f * kPi + kPi * static_cast<float>(ring) / static_cast<float>(rng);
        const float lon = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(seg);
        return center + radius * glm::vec3(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
    };
    for (int r = 0; r < rng; ++r) {
        for (int s = 0; s < seg; ++s) {
            // In the first and last ring two corners meet at the pole, and ConvexFace turns the
            // quad into a triangle.
            const std::array<glm::vec3, 4> q = {point(r, s), point(r, s + 1), point(r + 1, s + 1), point(r + 1, s)};
            ConvexFace(q, center);
        }
    }
    return *this;
}

// A ramp at full height along the low z side, sloping down to the bottom edge at high z.
MeshBuilder& MeshBuilder::Wedge(const glm::vec3& center, const glm::vec3& size) {
    const glm::vec3 h = size * 0.5f;
    const float x0 = center.x - h.x, x1 = center.x + h.x;
    const float y0 = center.y - h.y, y1 = center.y + h.y;
    const float z0 = center.z - h.z, z1 = center.z + h.z;
    // The centroid of the triangular cross-section. The center of the box would lie on the slope
    // itself, giving that face a dot product of about zero and no reliable outward side.
    const glm::vec3 inside(center.x, y0 + size.y / 3.0f, z0 + size.z / 3.0f);
    const std::array<glm::vec3, 4> bottom = {glm::vec3(x0, y0, z0), glm::vec3(x1, y0, z0), glm::vec3(x1, y0, z1),
                                             glm::vec3(x0, y0, z1)};
    const std::array<glm::vec3, 4> back = {glm::vec3(x0, y0, z0), glm::vec3(x1, y0, z0), glm::vec3(x1, y1, z0),
                                           glm::vec3(x0, y1, z0)};
    const std::array<glm::vec3, 4> slope = {glm::vec3(x0, y1, z0), glm::vec3(x1, y1, z0), glm::vec3(x1, y0, z1),
                                            glm::vec3(x0, y0, z1)};
    const std::array<glm::vec3, 3> left = {glm::vec3(x0, y0, z0), glm::vec3(x0, y1, z0), glm::vec3(x0, y0, z1)};
    const std::array<glm::vec3, 3> right = {glm::vec3(x1, y0, z0), glm::vec3(x1, y1, z0), glm::vec3(x1, y0, z1)};
    ConvexFace(bottom, inside);
    ConvexFace(back, inside);
    ConvexFace(slope, inside);
    ConvexFace(left, inside);
    ConvexFace(right, inside);
    return *this;
}

// As with Quad, the order of the corners chooses the front: counter-clockwise as seen from it.
MeshBuilder& MeshBuilder::Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const std::array<glm::vec3, 3> p = {a, b, c};
    Face(p);
    return *this;
}

MeshBuilder& MeshBuilder::Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d) {
    const std::array<glm::vec3, 4> p = {a, b, c, d};
    Face(p);
    return *this;
}

// Copied vertices keep their own color and bone; the builder's current ones are not applied.
MeshBuilder& MeshBuilder::Append(const Mesh& mesh, const glm::mat4& transform) {
    const glm::mat4 m = transform_ * transform;
    // The inverse transpose keeps normals perpendicular under uneven scaling: stretching x by 2
    // turns a normal along (1, 1, 0) toward (0.5, 1, 0).
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
    const bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
    const auto base = static_cast<uint32_t>(mesh_.vertices.size());
    // Every vertex is copied, even unused ones, so that base plus the old index stays correct.
    for (Vertex v : mesh.vertices) {
        v.position = glm::vec3(m * glm::vec4(v.position, 1.0f));
        const glm::vec3 n = normalMatrix * v.normal;
        v.normal = glm::length(n) > 0.0f ? glm::normalize(n) : v.normal;
        mesh_.vertices.push_back(v);
    }
    // One or two leftover indices at the end are dropped, and a triangle pointing past the
    // source's vertices is skipped.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (a >= mesh.vertices.size() || b >= mesh.vertices.size() || c >= mesh.vertices.size()) continue;
        // Mirroring reverses the winding, so two corners are swapped to restore it.
        if (mirrored) {
            mesh_.indices.insert(mesh_.indices.end(), {base + a, base + c, base + b});
        } else {
            mesh_.indices.insert(mesh_.indices.end(), {base + a, base + b, base + c});
        }
    }
    return *this;
}

// Hands over the mesh and returns the builder to its initial state, including color, bone, current
// transform and stack, so it can start another mesh.
Mesh MeshBuilder::Build() {
    Mesh out = std::move(mesh_);
    *this = MeshBuilder();
    return out;
}

}  // namespace rr
