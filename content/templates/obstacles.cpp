/*
 * Builds the road's solid obstacles from a lane and a near z. The box functions work out centre
 * and size without creating anything, and Solid turns such a box into an object with collider,
 * layer and model, so the geometry can be asked for on its own.
 */
#include "content/templates/obstacles.h"

#include <string>

#include "content/templates/model_attach.h"
#include "platform/engine_physics.h"
#include "vocabulary/layers.h"
#include "vocabulary/player_settings.h"
#include "vocabulary/tags.h"

namespace rr::obstacles {

namespace {
GameObject& Solid(GameObject& parent, const std::string& name, const SolidBox& solid, const char* model) {
    GameObject& o = parent.CreateChild(name);
    o.SetLayer(layers::kObstacle);
    o.transform().SetLocalPosition(solid.centre);
    auto& box = o.AddComponent<BoxCollider>();
    box.size = solid.size;
    // The model takes the size of the collider, so what is seen matches what is hit. It is left
    // static by default, unlike the cars.
    AttachModel(o, ObstacleLook(model).c_str(), solid.size);
    return o;
}
}  // namespace

std::string ObstacleLook(const std::string& model) {
    return PlayerSettings::HighContrast() ? model + "_contrast" : model;
}

namespace {
SolidBox Box(int lane, double bottom, double height, double z, double depth, double width = kObstacleWidth) {
    return {{LaneX(lane), bottom + height / 2, z + depth / 2},
            {static_cast<float>(width), static_cast<float>(height), static_cast<float>(depth)}};
}
}  // namespace

SolidBox LowBarrierBox(int lane, double z) { return Box(lane, 0, kLowHeight, z, kLowDepth); }
SolidBox HangingBarBox(int lane, double z) { return Box(lane, kBarBottom, kBarTop - kBarBottom, z, kBarDepth); }
SolidBox WallBox(int lane, double z, double length) { return Box(lane, 0, kWallHeight, z, length); }
SolidBox CarBox(int lane, double z, double length) { return Box(lane, 0, kCarHeight, z, length, kCarWidth); }

GameObject& LowBarrier(GameObject& parent, int lane, double z) {
    return Solid(parent, "LowBarrier", LowBarrierBox(lane, z), "low_barrier");
}

GameObject& HangingBar(GameObject& parent, int lane, double z) {
    return Solid(parent, "HangingBar", HangingBarBox(lane, z), "hanging_bar");
}

GameObject& WallBarrier(GameObject& parent, int lane, double z, double length) {
    GameObject& o = Solid(parent, "WallBarrier", WallBox(lane, z, length), "wall_barrier");
    o.SetTag(Tags::kWall);
    return o;
}

}  // namespace rr::obstacles
