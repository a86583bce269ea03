// Barn, tree and cloud; see scenery_models.h.
#include "content/models/scenery_models.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "content/models/model_palette.h"
#include "platform/assets/mesh_builder.h"

namespace rr {

namespace {

// Turns a part about its own centre and then moves it to `at`, so callers draw the part at the
// origin.
glm::mat4 RotateZ(const glm::vec3& at, float degrees) {
    return glm::rotate(glm::translate(glm::mat4(1.0f), at), glm::radians(degrees), glm::vec3(0, 0, 1));
}

}  // namespace

Mesh BuildBarn() {
    constexpr float kWidth = 5.0f, kDepth = 4.0f, kWall = 3.0f, kGable = 1.7f;
    MeshBuilder b;
    b.SetColor(palette::kBarnWall).Box({0.0f, kWall * 0.5f, 0.0f}, {kWidth, kWall, kDepth});
    // The gable: a tapered box whose top collapses to the ridge line.
    b.TaperedBox({0.0f, kWall + kGable * 0.5f, 0.0f}, {kWidth, kDepth}, {0.0f, kDepth}, kGable);

    const float half = kWidth * 0.5f;
    // Half the width, 2.5, and the gable height, 1.7, are the legs of a right triangle: the roof
    // side is about 3.02 long and tilts about 34 degrees.
    const float slope = std::sqrt(half * half + kGable * kGable);
    const float angle = glm::degrees(std::atan2(kGable, half));
    b.SetColor(palette::kBarnRoof);
    for (float side : {-1.0f, 1.0f}) {
        // Each panel is centred halfway between ridge and eave and raised 0.08 to lie over the
        // gable. The right side falls toward +x, so its turn is negative. The extra 0.35 of length
        // overhangs the eave and closes the ridge.
        b.PushTransform(RotateZ({side * half * 0.5f, kWall + kGable * 0.5f + 0.08f, 0.0f}, -side * angle));
        b.Box(glm::vec3(0.0f), {slope + 0.35f, 0.16f, kDepth + 0.4f});
        b.PopTransform();
    }
    b.Box({0.0f, kWall + kGable + 0.12f, 0.0f}, {0.24f, 0.14f, kDepth + 0.42f});  // ridge cap

    // Front: white corner posts, a white-framed door with a cross brace, a loft window.
    const float front = kDepth * 0.5f;
    b.SetColor(palette::kBarnTrim);
    for (float side : {-1.0f, 1.0f}) b.Box({side * (half - 0.08f), kWall * 0.5f, front + 0.02f}, {0.18f, kWall, 0.06f});
    b.Box({0.0f, kWall - 0.06f, front + 0.02f}, {kWidth, 0.12f, 0.06f});
    // The layers on the front step outward: the door's face is 0.06 from the wall, its frame 0.08
    // and the brace 0.085. Equal depths would make overlapping faces flicker.
    b.SetColor(palette::kBarnDoor).Box({0.0f, 1.05f, front + 0.03f}, {1.8f, 2.1f, 0.06f});
    b.SetColor(palette::kBarnTrim);
    b.Box({0.0f, 2.12f, front + 0.05f}, {2.0f, 0.12f, 0.06f});
    for (float side : {-1.0f, 1.0f}) b.Box({side * 0.95f, 1.06f, front + 0.05f}, {0.12f, 2.12f, 0.06f});
    // The angle of the door's own diagonal, about 49 degrees. That diagonal is about 2.77 long, so
    // the 2.6 braces end short of the corners.
    const float diagonal = glm::degrees(std::atan2(2.1f, 1.8f));
    for (float side : {-1.0f, 1.0f}) {
        b.PushTransform(RotateZ({0.0f, 1.05f, front + 0.065f}, side * diagonal));
        b.Box(glm::vec3(0.0f), {2.6f, 0.11f, 0.04f});
        b.PopTransform();
    }
    // The window is a pane over a larger trim board, which leaves a border of 0.12 all round.
    b.SetColor(palette::kBarnTrim).Box({0.0f, kWall + 0.55f, front + 0.03f}, {0.9f, 0.8f, 0.06f});
    b.SetColor(palette::kBarnDoor).Box({0.0f, kWall + 0.55f, front + 0.05f}, {0.66f, 0.56f, 0.06f});
    return b.Build();
}

Mesh BuildTree() {
    MeshBuilder b;
    // The trunk ends at y = 1.4, inside the crown that starts near 1.0, so no gap shows.
    b.SetColor(palette::kTrunk).Frustum({0.0f, 0.7f, 0.0f}, 0.2f, 0.14f, 1.4f, 6);
    b.SetColor(palette::kLeaves).IcoSphere({0.0f, 2.1f, 0.0f}, 1.1f, 1);
    b.SetColor(palette::kLeavesLight).IcoSphere({0.35f, 2.7f, 0.2f}, 0.6f, 0);
    return b.Build();
}

Mesh BuildCloud() {
    MeshBuilder b;
    b.SetColor(palette::kCloud);
    // The puffs overlap to read as one body and surround the origin, reaching down to about y =
    // -1.5.
    b.IcoSphere({0.0f, 0.0f, 0.0f}, 1.5f, 1);
    b.IcoSphere({-1.7f, -0.3f, 0.2f}, 1.1f, 1);
    b.IcoSphere({1.8f, -0.2f, -0.1f}, 1.2f, 1);
    b.IcoSphere({0.6f, 0.7f, 0.3f}, 1.0f, 0);
    return b.Build();
}

Mesh BuildTurbineTower() {
    MeshBuilder b;
    b.SetColor(palette::kTurbineWhite).Frustum({0.0f, 6.5f, 0.0f}, 0.45f, 0.25f, 13.0f, 10);
    // The housing starts at y = 12.85, sunk 0.15 into the tower's top at 13.
    b.SetColor(palette::kTurbineGrey).Box({0.0f, 13.2f, 0.3f}, {0.7f, 0.7f, 1.6f});
    return b.Build();
}

Mesh BuildTurbineRotor() {
    MeshBuilder b;
    b.SetColor(palette::kTurbineGrey).Cylinder(glm::vec3(0.0f), 0.35f, 0.5f, 10);
    b.SetColor(palette::kTurbineWhite);
    for (int blade = 0; blade < 3; ++blade) {
        // Each blade is modelled along +z and turned about y, the hub's axis. It starts 0.2 from
        // the centre, inside the hub's radius of 0.35, so it looks attached.
        b.PushTransform(glm::rotate(glm::mat4(1.0f), glm::radians(120.0f * blade), glm::vec3(0, 1, 0)));
        b.TaperedBox({0.0f, 0.0f, 2.4f}, {0.5f, 0.08f}, {0.5f, 0.08f}, 0.1f);
        b.Box({0.0f, 0.0f, 2.4f}, {0.45f, 0.08f, 4.4f});
        b.PopTransform();
    }
    return b.Build();
}

}  // namespace rr
