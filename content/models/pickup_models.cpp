// Coin and rocket pack; see pickup_models.h.
#include "content/models/pickup_models.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "content/models/model_palette.h"
#include "platform/assets/mesh_builder.h"

namespace rr {

Mesh BuildCoin() {
    MeshBuilder b;
    // Cylinders run along +y; turn them so the faces look along z.
    b.SetTransform(glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0)));
    // Rim, disc and mark are 0.08, 0.11 and 0.13 thick about the same centre, so each stands out
    // from the one before on both faces.
    b.SetColor(palette::kCoinRim).Cylinder(glm::vec3(0.0f), 0.35f, 0.08f, 14);
    b.SetColor(palette::kCoinGold).Cylinder(glm::vec3(0.0f), 0.27f, 0.11f, 14);
    // Sizes are given before the turn: y becomes the depth of 0.13 and z the upright length of
    // 0.28.
    b.SetColor(palette::kCoinMark).Box(glm::vec3(0.0f), {0.07f, 0.13f, 0.28f});
    return b.Build();
}

Mesh BuildRocketPack() {
    MeshBuilder b;
    b.SetColor(palette::kNozzle).Box({0.0f, 0.05f, -0.02f}, {0.3f, 0.34f, 0.06f});
    // The sign of x mirrors each rocket, and x * 1.75 puts its fin at 0.245, just past the body's
    // edge at 0.225.
    for (float x : {-0.14f, 0.14f}) {
        b.SetColor(palette::kRocketRed).Cylinder({x, 0.05f, 0.06f}, 0.085f, 0.42f, 8);
        b.SetColor(palette::kRocketTip).Cone({x, 0.36f, 0.06f}, 0.085f, 0.2f, 8);
        b.SetColor(palette::kNozzle).Frustum({x, -0.2f, 0.06f}, 0.075f, 0.055f, 0.08f, 8);
        // A fin on the outer side.
        b.SetColor(palette::kRocketRed).Wedge({x * 1.75f, -0.06f, 0.06f}, {0.03f, 0.16f, 0.1f});
    }
    return b.Build();
}

Mesh BuildGlow() {
    MeshBuilder b;
    b.SetColor(palette::kGlow);
    for (int ray = 0; ray < 8; ++ray) {
        const float a = glm::radians(45.0f * ray);
        const glm::vec3 tip(0.8f * std::cos(a), 0.8f * std::sin(a), 0.0f);
        // A quarter turn from the tip's direction; for ray 0 the tip is (0.8, 0) and the base runs
        // from y = -0.12 to 0.12.
        const glm::vec3 side(-0.12f * std::sin(a), 0.12f * std::cos(a), 0.0f);
        b.Triangle(side, tip, -side);
        b.Triangle(-side, tip, side);  // seen from behind too
    }
    return b.Build();
}

}  // namespace rr
