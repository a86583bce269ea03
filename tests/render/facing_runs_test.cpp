// Leaving out faces turned away from the eye: whatever range Visible gives, every triangle outside
// it shows its back to the eye once the world is bent (so drawing the range looks the same as
// drawing everything), sorting only reorders whole triangles, and ahead of a row of boxes the far
// and outer faces are actually left out.
#include "engine/render/facing_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "platform/assets/mesh_builder.h"

namespace rr {
namespace {

using Triangle = std::array<uint32_t, 3>;

std::vector<Triangle> Triangles(const Mesh& mesh, uint32_t first, uint32_t count) {
    std::vector<Triangle> out;
    for (uint32_t i = first; i + 2 < first + count; i += 3) {
        out.push_back({mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]});
    }
    return out;
}

// The world's bend as the shaders apply it, to a point relative to the eye.
glm::vec3 Bent(glm::vec3 p, float curvature, float trimming) {
    const float d = std::max(std::abs(p.z) - trimming * 100.0f, 0.0f);
    p.y -= curvature * 0.001f * d * d;
    return p;
}

// Whether the triangle's front (counter-clockwise side) is turned towards the eye after the bend.
bool FacesEye(const Mesh& mesh, const Triangle& t, const glm::vec3& eye, float curvature) {
    const glm::vec3 a = Bent(mesh.vertices[t[0]].position - eye, curvature, 0.06f);
    const glm::vec3 b = Bent(mesh.vertices[t[1]].position - eye, curvature, 0.06f);
    const glm::vec3 c = Bent(mesh.vertices[t[2]].position - eye, curvature, 0.06f);
    return glm::dot(glm::cross(b - a, c - a), -a) > 0.0f;
}

// Boxes along a road on both sides of x = 0, a long slab under them, a turned box, a cylinder and
// a slanted face: faces of constant x and z, and faces of neither.
Mesh Scenery() {
    MeshBuilder b;
    for (int i = 0; i < 6; ++i) {
        const float z = 4.0f + 7.0f * static_cast<float>(i);
        b.Box({-4.0f, 0.5f, z}, {1.0f, 1.0f, 2.0f}).Box({4.0f, 1.0f, z + 3.0f}, {2.0f, 2.0f, 1.0f});
    }
    b.Box({0.0f, -0.05f, 25.0f}, {6.0f, 0.1f, 50.0f});
    b.PushTransform(glm::rotate(glm::mat4(1.0f), glm::radians(30.0f), glm::vec3(0, 1, 0)));
    b.Box({1.0f, 0.5f, 12.0f}, {1.0f, 1.0f, 1.0f});
    b.PopTransform();
    b.Cylinder({-1.0f, 0.5f, 20.0f}, 0.5f, 1.0f, 8);
    b.TaperedBox({2.0f, 0.5f, 30.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, 1.0f);
    return b.Build();
}

TEST(FacingRunsTest, WhatIsLeftOutShowsItsBackFromAnyEye) {
    const Mesh original = Scenery();
    Mesh sorted = original;
    FacingRuns runs;
    runs.Sort(sorted);
    std::vector<Triangle> before = Triangles(original, 0, static_cast<uint32_t>(original.indices.size()));
    std::vector<Triangle> after = Triangles(sorted, 0, static_cast<uint32_t>(sorted.indices.size()));
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(before, after) << "sorting moves whole triangles only";

    const glm::vec3 eyes[] = {
        {0.0f, 4.0f, -6.0f}, {2.0f, 4.0f, -6.0f}, {-2.0f, 3.0f, 10.0f}, {0.0f, 4.0f, 60.0f},
        {-4.0f, 0.5f, 2.0f}, {4.0f, 6.0f, 33.0f}, {-4.5f, 0.5f, 4.0f},  {9.0f, 1.0f, 20.0f},
        {0.0f, 0.0f, 25.0f}, {-3.5f, 2.0f, 4.0f}, {4.0f, 1.0f, 100.0f}, {-9.0f, 4.0f, -30.0f},
    };
    for (const glm::vec3& eye : eyes) {
        const FacingRuns::Range shown = runs.Visible(eye);
        ASSERT_LE(shown.firstIndex + shown.indexCount, sorted.indices.size());
        ASSERT_EQ(shown.firstIndex % 3, 0u);
        ASSERT_EQ(shown.indexCount % 3, 0u);
        const auto all = static_cast<uint32_t>(sorted.indices.size());
        std::vector<Triangle> left = Triangles(sorted, 0, shown.firstIndex);
        const std::vector<Triangle> tail =
            Triangles(sorted, shown.firstIndex + shown.indexCount, all - shown.firstIndex - shown.indexCount);
        left.insert(left.end(), tail.begin(), tail.end());
        for (float curvature : {0.0f, 2.0f, 6.0f}) {
            for (const Triangle& t : left) {
                EXPECT_FALSE(FacesEye(sorted, t, eye, curvature))
                    << "eye " << eye.x << "," << eye.y << "," << eye.z << " curvature " << curvature;
            }
        }
    }
}

TEST(FacingRunsTest, AheadOfARowOfBoxesTheirFarAndOuterFacesAreLeftOut) {
    MeshBuilder b;
    for (int i = 0; i < 5; ++i) b.Box({3.0f, 0.5f, 10.0f + 4.0f * static_cast<float>(i)}, {1.0f, 1.0f, 1.0f});
    Mesh mesh = b.Build();
    const auto all = static_cast<uint32_t>(mesh.indices.size());
    FacingRuns runs;
    runs.Sort(mesh);
    // From the road at their left, looking along +z: each box's +z and +x faces show their backs.
    EXPECT_EQ(runs.Visible({0.0f, 2.0f, 0.0f}).indexCount, all - 5 * 2 * 6);
    // From their right: the +z and -x faces.
    EXPECT_EQ(runs.Visible({5.0f, 2.0f, 0.0f}).indexCount, all - 5 * 2 * 6);
    // Level with the boxes: the +z faces of the boxes behind the eye show, so only +x goes.
    EXPECT_EQ(runs.Visible({0.0f, 2.0f, 16.0f}).indexCount, all - 5 * 6);
    // Past them on their right: every kind of face has some that show.
    EXPECT_EQ(runs.Visible({5.0f, 2.0f, 30.0f}).indexCount, all);
}

}  // namespace
}  // namespace rr
