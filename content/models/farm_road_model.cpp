// The farm road tile; see farm_road_model.h. The scenery is hand-placed so the tile reads as a
// varied stretch of farmland; nothing stands on the road or the kerbs (|x| < 6).
#include "content/models/farm_road_model.h"

#include <glm/gtc/matrix_transform.hpp>
#include <iterator>

#include "content/models/model_palette.h"
#include "content/models/scenery_models.h"
#include "content/models/track_models.h"
#include "platform/assets/mesh_builder.h"

namespace rr {

namespace {

struct Placement {
    float x, z;
    float yawDegrees;
    float scale;
};

glm::mat4 Place(const Placement& p, float y = 0.0f) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(p.x, y, p.z));
    m = glm::rotate(m, glm::radians(p.yawDegrees), glm::vec3(0, 1, 0));
    return glm::scale(m, glm::vec3(p.scale));
}

// A round bale lying on its side, its axis along x.
Mesh BuildHayBale() {
    MeshBuilder b;
    b.SetTransform(glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.7f, 0.0f)), glm::radians(90.0f),
                               glm::vec3(0, 0, 1)));
    b.SetColor(palette::kHay).Cylinder({0.0f, 0.0f, 0.0f}, 0.7f, 1.2f, 10);
    b.SetColor(palette::kHayEnd);
    for (float end : {-0.61f, 0.61f}) b.Cylinder({0.0f, end, 0.0f}, 0.5f, 0.02f, 10);
    return b.Build();
}

// A grain silo with a domed roof, about 7 tall.
Mesh BuildSilo() {
    MeshBuilder b;
    b.SetColor(palette::kSilo).Cylinder({0.0f, 3.0f, 0.0f}, 1.3f, 6.0f, 12);
    b.SetColor(palette::kSiloBand);
    for (float y : {1.5f, 3.0f, 4.5f}) b.Cylinder({0.0f, y, 0.0f}, 1.33f, 0.12f, 12);
    b.SetColor(palette::kSiloRoof).Frustum({0.0f, 6.4f, 0.0f}, 1.4f, 0.5f, 0.8f, 12);
    b.Cone({0.0f, 7.05f, 0.0f}, 0.5f, 0.5f, 12);
    return b.Build();
}

static_assert(static_cast<int>(kFarmRoadTileLength) % static_cast<int>(kRoadPieceLength) == 0,
              "the tile is a whole number of road pieces");

constexpr Placement kBarns[] = {{-16.0f, 18.0f, 90.0f, 1.0f}, {18.5f, 60.0f, -90.0f, 1.1f}};
constexpr Placement kSilos[] = {{-16.5f, 25.5f, 0.0f, 1.0f}, {19.0f, 52.0f, 0.0f, 0.9f}};
constexpr Placement kTrees[] = {
    {-7.0f, 5.0f, 0.0f, 1.0f},    {-6.6f, 34.0f, 40.0f, 0.85f}, {-7.4f, 47.0f, 80.0f, 1.15f},
    {-12.0f, 62.0f, 10.0f, 1.3f}, {-21.0f, 40.0f, 0.0f, 1.4f},  {-25.0f, 7.0f, 60.0f, 1.2f},
    {-6.8f, 71.0f, 20.0f, 0.95f}, {-30.0f, 55.0f, 0.0f, 1.5f},  {7.0f, 14.0f, 30.0f, 1.05f},
    {6.8f, 27.0f, 0.0f, 0.9f},    {7.4f, 43.0f, 70.0f, 1.2f},   {13.0f, 36.0f, 15.0f, 1.35f},
    {22.0f, 20.0f, 0.0f, 1.5f},   {7.0f, 76.0f, 50.0f, 1.0f},   {28.0f, 74.0f, 0.0f, 1.3f},
};
constexpr Placement kBales[] = {{-11.0f, 50.0f, 10.0f, 1.0f}, {-12.2f, 52.2f, -20.0f, 1.0f},
                                {-11.6f, 67.0f, 35.0f, 1.0f}, {12.0f, 8.0f, 0.0f, 1.0f},
                                {13.6f, 10.0f, 25.0f, 1.0f},  {26.0f, 31.0f, -15.0f, 1.0f}};
// Clouds float low enough to be seen over the road before the fog swallows them.
constexpr Placement kClouds[] = {{-20.0f, 15.0f, 0.0f, 1.2f}, {24.0f, 48.0f, 30.0f, 1.0f}, {-6.0f, 70.0f, 0.0f, 0.9f}};
constexpr float kCloudHeights[] = {13.0f, 15.0f, 17.0f};

}  // namespace

Mesh BuildFarmRoadTile() {
    const Mesh barn = BuildBarn();
    const Mesh silo = BuildSilo();
    const Mesh tree = BuildTree();
    const Mesh bale = BuildHayBale();
    const Mesh cloud = BuildCloud();
    MeshBuilder b;
    // Ten-metre pieces rather than one long one: the world's bend moves vertices, so long faces
    // would stay straight while the road under them curves away.
    const Mesh piece = BuildRoadPiece(kRoadPieceLength);
    for (float z = 0.0f; z < kFarmRoadTileLength - 1e-3f; z += kRoadPieceLength) {
        b.Append(piece, glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, z)));
    }
    for (const Placement& p : kBarns) b.Append(barn, Place(p));
    for (const Placement& p : kSilos) b.Append(silo, Place(p));
    for (const Placement& p : kTrees) b.Append(tree, Place(p));
    for (const Placement& p : kBales) b.Append(bale, Place(p));
    for (size_t i = 0; i < std::size(kClouds); ++i) b.Append(cloud, Place(kClouds[i], kCloudHeights[i]));
    return b.Build();
}

}  // namespace rr
