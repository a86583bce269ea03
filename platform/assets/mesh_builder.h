// Builds low-poly meshes from primitives with flat normals. The colour, bone and transform set
// on the builder apply to every primitive added after them, so a model reads as a list of parts.
// Appending finished meshes with a transform is also how static geometry is batched into one draw.
#pragma once

#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "platform/assets/mesh.h"

namespace rr {

class MeshBuilder {
public:
    MeshBuilder& SetColor(const glm::vec4& color);
    MeshBuilder& SetBone(int bone);
    // Replaces the current transform (identity at start).
    MeshBuilder& SetTransform(const glm::mat4& transform);
    // Multiplies the current transform by `transform` until the matching PopTransform.
    MeshBuilder& PushTransform(const glm::mat4& transform);
    MeshBuilder& PopTransform();

    // Solids, all centred on `center` and axis-aligned before the current transform.
    MeshBuilder& Box(const glm::vec3& center, const glm::vec3& size);
    // Bottom face `bottom` (x by z) and top face `top`, `height` apart; the top may be shifted in x/z.
    MeshBuilder& TaperedBox(const glm::vec3& center, const glm::vec2& bottom, const glm::vec2& top, float height,
                            const glm::vec2& topShift = glm::vec2(0.0f));
    // N-sided prism along +y (a low-poly cylinder); `sides` is clamped to 3..64.
    MeshBuilder& Cylinder(const glm::vec3& center, float radius, float height, int sides);
    MeshBuilder& Frustum(const glm::vec3& center, float bottomRadius, float topRadius, float height, int sides);
    MeshBuilder& Cone(const glm::vec3& center, float radius, float height, int sides);
    // Icosahedron, subdivided 0..2 times.
    MeshBuilder& IcoSphere(const glm::vec3& center, float radius, int subdivisions = 0);
    MeshBuilder& UvSphere(const glm::vec3& center, float radius, int segments, int rings);
    // Triangular prism: full height at the back (-z), sloping down to the front (+z) bottom edge.
    MeshBuilder& Wedge(const glm::vec3& center, const glm::vec3& size);

    // Single faces, corners counter-clockwise seen from the front (right-hand rule gives the normal).
    MeshBuilder& Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    MeshBuilder& Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d);

    // Copies `mesh` under the current transform times `transform`, keeping its colours and bones.
    MeshBuilder& Append(const Mesh& mesh, const glm::mat4& transform = glm::mat4(1.0f));

    const Mesh& Peek() const { return mesh_; }
    // Hands the mesh over and leaves the builder empty with its state reset.
    Mesh Build();

private:
    // A convex polygon; its winding is fixed so the normal points away from `interior`.
    void ConvexFace(std::span<const glm::vec3> points, const glm::vec3& interior);
    // A polygon in the given winding, mirrored transforms accounted for.
    void Face(std::span<const glm::vec3> points);
    void Emit(std::span<const glm::vec3> worldPoints);
    glm::vec3 Apply(const glm::vec3& p) const;

    Mesh mesh_;
    glm::vec4 color_{1.0f};
    uint8_t bone_ = 0;
    glm::mat4 transform_{1.0f};
    std::vector<glm::mat4> stack_;
};

}  // namespace rr
