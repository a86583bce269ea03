#include "tests/world/world_fixture.h"

#include "content/layers.h"
#include "content/scenes/run_rig.h"
#include "content/templates/block_templates.h"
#include "content/templates/model_attach.h"
#include "platform/engine_physics.h"
#include "platform/engine_scene.h"

namespace rr {

namespace {
constexpr double kNearEdge = 20;
}

void WorldFixture::LoadBlock(const std::string& rows, const std::string& keys, bool /*withSpawners*/) {
    int count = 0;
    for (char c : rows) count += c == '\n';
    std::string text = keys + "kind: obstacle\nmap:\n";
    for (int i = count; i < 40; ++i) text += "...\n";
    text += rows;
    std::string error;
    ASSERT_TRUE(BlockMap::Parse("test.block", text, &map, &error)) << error;
    SceneManager::Register("WorldTest_Scene", [this](Scene& scene) {
        BuildRunRig(scene, 0);
        GameObject& road = scene.CreateObject("Road");
        road.SetLayer(layers::kGround);
        road.transform().SetPosition({0, -0.5, 400});
        road.AddComponent<BoxCollider>().size = {8, 1, 1000};
        GameObject& block = scene.CreateObject("Block");
        block.transform().SetPosition({0, 0, kNearEdge + map.length() / 2});
        BlockTemplate(map).build(block);
    });
    Load("WorldTest_Scene");
}

}  // namespace rr
