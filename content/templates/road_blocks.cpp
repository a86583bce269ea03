/*
 * Defines three road block templates, each laying the same ground and flight ceiling through Road
 * and then adding its own scenery. The scenery helpers add models without colliders, so what can
 * be hit here is the ground and the ceiling. Blocks are centred on their origin and reach 39.95
 * units each way along z.
 */
#include "content/templates/road_blocks.h"

#include "content/templates/block_templates.h"
#include "content/templates/model_attach.h"
#include "platform/engine_physics.h"
#include "vocabulary/layers.h"
#include "world/aircraft_1.h"
#include "world/windpowergenerator.h"

namespace rr {

namespace {

void Road(GameObject& block) {
    GameObject& ground = block.CreateChild("Road");
    ground.SetLayer(layers::kGround);
    // The ground box is 1 thick, so lowering it by half puts its top at y 0, the level on which
    // obstacles and cars stand.
    ground.transform().SetLocalPosition({0, -0.5, 0});
    auto& box = ground.AddComponent<BoxCollider>();
    box.size = {8, 1, static_cast<float>(kRoadBlockLength)};
    AttachModel(ground, "road", box.size);
    // The rocket pack's climb stops under it wherever the pickup was taken.
    AddFlightCeiling(block, kRoadBlockLength);
}

// A turbine on the verge at `x`, its rotor facing the road.
void Turbine(GameObject& block, double x, double z, float speed) {
    GameObject& tower = block.CreateChild("Turbine");
    tower.transform().SetLocalPosition({x, 0, z});
    // The rotor sits at +0.75 along the tower's x axis, which faces the road from the left verge;
    // from the right verge the tower needs a half turn.
    if (x > 0) tower.transform().SetLocalEulerAngles({0, 180, 0});
    AttachModel(tower, "turbine_tower", {1.7f, 13.6f, 0.9f});
    GameObject& rotor = tower.CreateChild("Rotor");
    rotor.transform().SetLocalPosition({0.75, 13.2, 0});
    // Turning by -90 about z brings the up axis onto the tower's +x. The rotor model is 9 by 9 and
    // thin along its up axis, so it ends up facing that way.
    rotor.transform().SetLocalEulerAngles({0, 0, -90});  // its up axis along the wind
    AttachModel(rotor, "turbine_rotor", {9, 0.5f, 9}, false);
    rotor.AddComponent<Windpowergenerator>().rotationSpeed = speed;
}

void Aircraft(GameObject& block, double x, double y, double z) {
    GameObject& plane = block.CreateChild("Aircraft");
    plane.transform().SetLocalPosition({x, y, z});
    AttachModel(plane.CreateChild("AircraftBody"), "aircraft", {4.2f, 1.2f, 4.4f}, false);  // 0
    GameObject& propeller = plane.CreateChild("Propeller");                                 // 1
    propeller.transform().SetLocalPosition({1.75, 0, 0});
    AttachModel(propeller, "propeller", {0.2f, 1.4f, 1.4f}, false);
    plane.AddComponent<Aircraft_1>();
}

void Trees(GameObject& block, double x, double z0, int count) {
    for (int i = 0; i < count; ++i) {
        GameObject& tree = block.CreateChild("Tree");
        // Every second tree steps 1.5 outward or inward in x, and trees follow 9 apart. Eight
        // trees from z -36 end at z 27; a row should stay within 39.95 of the origin to remain
        // over its block.
        tree.transform().SetLocalPosition({x + (i % 2) * 1.5, 0, z0 + 9.0 * i});
        AttachModel(tree, "tree", {2.6f, 3.4f, 2.6f});
    }
}

}  // namespace

std::vector<Template> RoadBlockTemplates() {
    return {
        {"RoadTurbines",
         [](GameObject& b) {
             Road(b);
             Turbine(b, -24, -20, -30);
             Turbine(b, -34, 12, -24);
             Turbine(b, 28, 30, -36);
         }},
        {"RoadAircraft",
         [](GameObject& b) {
             Road(b);
             Aircraft(b, -10, 26, 30);
             Trees(b, 13, -36, 8);
         }},
        {"RoadOrchard",
         [](GameObject& b) {
             Road(b);
             Trees(b, -13, -38, 9);
             Trees(b, 14, -30, 7);
             Turbine(b, 32, -10, -28);
         }},
    };
}

}  // namespace rr
