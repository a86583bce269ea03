/*
 * Builds one mesh from three primitives, with the pole centred at half its height of 3 so its foot
 * rests on y = 0.
 */
#include "content/models/marker_models.h"

#include "content/models/model_palette.h"
#include "platform/assets/mesh_builder.h"

namespace rr {

Mesh BuildBestFlag() {
    MeshBuilder b;
    b.SetColor(ColorHex(0xF4F1E8)).Cylinder({0.0f, 1.5f, 0.0f}, 0.05f, 3.0f, 8);
    b.SetColor(palette::kRocketRed).Box({0.45f, 2.6f, 0.0f}, {0.9f, 0.6f, 0.04f});
    b.SetColor(palette::kCoinGold).Cylinder({0.0f, 3.05f, 0.0f}, 0.09f, 0.1f, 8);
    return b.Build();
}

}  // namespace rr
