/*
 * Builds the scene that the block tests run in. LoadBlock fills the given rows up to 40, parses
 * them and an empty block into members, then registers and loads a scene whose builder lays the
 * run rig, the road, the flight ceiling and the block. The builder reads both members through
 * `this`, so they are parsed before the load. AddSpawners comes last because it looks up objects
 * that the rig has made.
 */
#include "tests/world/world_fixture.h"

#include "content/scenes/run_rig.h"
#include "content/templates/block_templates.h"
#include "content/templates/model_attach.h"
#include "platform/engine_physics.h"
#include "platform/engine_scene.h"
#include "runner/player_movement.h"
#include "vocabulary/layers.h"
#include "world/coin_spawner.h"
#include "world/obs.h"

namespace rr {

namespace {
constexpr double kRoadLength = 4000;
}  // namespace

void WorldFixture::LoadBlock(const std::string& rows, const std::string& keys, bool withSpawners) {
    int count = 0;
    // Rows are counted by their line ends, so the last one needs its "\n" too.
    for (char c : rows) count += c == '\n';
    // The filling comes first in the text, which is the far end: ".o.\n" gets 39 empty rows beyond
    // it and lies right at the near edge.
    const std::string text = keys + "kind: obstacle\nmap:\n" + EmptyRows(40 - count) + rows;
    std::string error;
    ASSERT_TRUE(BlockMap::Parse("test.block", text, &map, &error)) << error;
    const std::string plain = "kind: obstacle\nmap:\n" + EmptyRows(40);
    ASSERT_TRUE(BlockMap::Parse("plain.block", plain, &plainBlock, &error)) << error;
    SceneManager::Register("WorldTest_Scene", [this, withSpawners](Scene& scene) {
        BuildRunRig(scene, 0);
        GameObject& road = scene.CreateObject("Road");
        road.SetLayer(layers::kGround);
        // Long enough for two minutes of running.
        road.transform().SetPosition({0, -0.5, kRoadLength / 2 - 100});
        // Centred at y -0.5 and 1 high, the box has its top at y 0; along z it runs from -100 to
        // 3900.
        road.AddComponent<BoxCollider>().size = {8, 1, static_cast<float>(kRoadLength)};
        GameObject& sky = scene.CreateObject("Sky");
        sky.transform().SetPosition({0, 0, kRoadLength / 2 - 100});
        AddFlightCeiling(sky, kRoadLength);  // as the road blocks have it
        GameObject* obsObject = withSpawners ? &scene.CreateObject("ObstacleSpawner") : nullptr;
        GameObject& block = obsObject ? obsObject->CreateChild("Block") : scene.CreateObject("Block");
        // A block is placed by its centre, so half its length is added to bring its near edge to
        // kNearEdge.
        block.transform().SetPosition({0, 0, kNearEdge + map.length() / 2});
        BlockTemplate(map).build(block);
        if (obsObject) AddSpawners(scene, *obsObject, block);
    });
    Load("WorldTest_Scene");
}

std::string WorldFixture::EmptyRows(int n) {
    std::string rows;
    for (int i = 0; i < n; ++i) rows += "...\n";
    return rows;
}

void WorldFixture::AddSpawners(Scene& scene, GameObject& obsObject, GameObject& startBlock) {
    PlayerMovement& player = *scene.Find("Player")->GetComponent<PlayerMovement>();
    auto& obs = obsObject.AddComponent<Obs>();
    // Only empty blocks follow, so the obstacles met are those of the block under test.
    obs.RoadBlockPrefabs = {BlockTemplate(plainBlock)};
    obs.FlightBlock = BlockTemplate(*BlockMapsOf(BlockMap::Kind::Flight).front());
    obs.StartBlock = &startBlock;
    obs.PlayerTransf = &player.transform();
    player.obsSpawner = &obs;

    GameObject& coinObject = scene.CreateObject("CoinSpawner");
    auto& coins = coinObject.AddComponent<CoinSpawner>();
    for (const BlockMap* m : BlockMapsOf(BlockMap::Kind::Coins)) coins.RoadBlockPrefabs.push_back(BlockTemplate(*m));
    coins.emptyBlock = BlockTemplate(*BlockMapsOf(BlockMap::Kind::Empty).front());
    coins.player = &player;
    coins.PlayerTransf = &player.transform();
    coins.StartBlock = &scene.Find("LeftRightBoxs")->CreateChild("CoinStartBlock");
    player.coinSpawner = &coinObject;
    // Switched off once it is wired; the runner holds the object itself, through which it can be
    // activated.
    coinObject.SetActive(false);
}

}  // namespace rr
