#include "content/templates/obstacles.h"

#include <string>

#include "content/layers.h"
#include "content/templates/model_attach.h"
#include "platform/engine_physics.h"

namespace rr::obstacles {

namespace {
GameObject& Solid(GameObject& parent, const std::string& name, DVec3 centre, Vec3 size, const char* model) {
    GameObject& o = parent.CreateChild(name);
    o.SetLayer(layers::kObstacle);
    o.transform().SetLocalPosition(centre);
    auto& box = o.AddComponent<BoxCollider>();
    box.size = size;
    AttachModel(o, model, size);
    return o;
}
}  // namespace

double LaneX(int lane) { return 2.0 * (lane - 1); }

GameObject& LowBarrier(GameObject& parent, int lane, double z) {
    return Solid(parent, "LowBarrier", {LaneX(lane), kLowHeight / 2, z + kLowDepth / 2},
                 {static_cast<float>(kObstacleWidth), static_cast<float>(kLowHeight), static_cast<float>(kLowDepth)},
                 "low_barrier");
}

GameObject& HangingBar(GameObject& parent, int lane, double z) {
    const double h = kBarTop - kBarBottom;
    return Solid(parent, "HangingBar", {LaneX(lane), kBarBottom + h / 2, z + kBarDepth / 2},
                 {static_cast<float>(kObstacleWidth), static_cast<float>(h), static_cast<float>(kBarDepth)},
                 "hanging_bar");
}

GameObject& WallBarrier(GameObject& parent, int lane, double z, double length) {
    GameObject& o = Solid(parent, "WallBarrier", {LaneX(lane), kWallHeight / 2, z + length / 2},
                          {static_cast<float>(kObstacleWidth), static_cast<float>(kWallHeight),
                           static_cast<float>(length)},
                          "wall_barrier");
    o.SetTag("Wall");
    return o;
}

}  // namespace rr::obstacles
