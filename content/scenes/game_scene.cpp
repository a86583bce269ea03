#include "content/scenes/game_scene.h"

#include "content/scenes/run_rig.h"
#include "content/templates/block_templates.h"
#include "content/templates/clothing.h"
#include "content/templates/road_blocks.h"
#include "platform/engine_random.h"
#include "platform/engine_render.h"
#include "platform/engine_scene.h"
#include "platform/engine_settings.h"
#include "platform/engine_store.h"
#include "platform/run_recording.h"
#include "run/daily_ghost.h"
#include "run/daily_road.h"
#include "run/ghost_runner.h"
#include "run/ghost_trail.h"
#include "runner/player_movement.h"
#include "vocabulary/player_settings.h"
#include "vocabulary/pref_keys.h"
#include "vocabulary/scene_names.h"
#include "world/coin_spawner.h"
#include "world/curved_world.h"
#include "world/obs.h"
#include "world/road_spawner.h"

namespace rr {

namespace {

std::vector<Template> TemplatesOf(BlockMap::Kind kind) {
    std::vector<Template> out;
    for (const BlockMap* map : BlockMapsOf(kind)) out.push_back(BlockTemplate(*map));
    return out;
}

Template OneOf(BlockMap::Kind kind) {
    const std::vector<const BlockMap*> maps = BlockMapsOf(kind);
    return maps.empty() ? Template{} : BlockTemplate(*maps.front());
}

// The ghost of the day's best daily run, when the settings show it and the day has one.
void AddGhost(Scene& scene, const std::string& date) {
    if (!PlayerSettings::Ghost()) return;
    std::vector<DailyGhost::Pose> poses = DailyGhost::Load(date);
    if (poses.empty()) return;
    GameObject& ghost = scene.CreateObject("Ghost");
    ghost.transform().SetPosition(poses.front().position);
    ghost.AddComponent<GhostRunner>().poses = std::move(poses);
    auto& look = ghost.CreateChild("GhostChicken").AddComponent<SkinnedMeshRenderer>();
    look.model = "chicken";
    look.tint = {0.75f, 0.9f, 1.0f, 0.4f};
    look.castsShadow = false;
}

// A flag on the road where the best run ended (an ordinary run's marker to beat).
void AddBestFlag(Scene& scene, double z0) {
    const int32_t metres = Prefs().GetInt(PrefKeys::kBestDistance, 0);
    if (metres <= 0) return;
    GameObject& flag = scene.CreateObject("BestFlag");
    flag.transform().SetPosition({3.4, 0, z0 + metres});
    auto& look = flag.AddComponent<MeshRenderer>();
    look.model = "best_flag";
    look.size = {1.5f, 4.6f, 0.3f};
}

// The block the spawner starts from, made in place as a copy would be.
GameObject& StartBlock(GameObject& spawner, const Template& tmpl, double z) {
    GameObject& block = spawner.CreateChild(tmpl.name);
    block.transform().SetPosition({0, 0, z});
    if (tmpl.build) tmpl.build(block);
    return block;
}

// The game scene; on the first run the obstacles begin with the lesson after the tutorial.
void BuildGameScene(Scene& scene, bool firstRun) {
    // A daily run lays the date's world, and is kept as its recording from here.
    const std::string daily = DailyRoad::Playing();
    if (!daily.empty()) {
        Random::SetAside();
        Random::InitState(DailyRoad::SeedOf(daily));
        RunRecording::Begin(SceneNames::kGame, daily);
    }
    const double z0 = Settings::GetNumber("track.origin_z", 0);
    PlayerMovement& player = *BuildRunRig(scene, z0).player;
    if (!daily.empty()) {
        player.gameObject().AddComponent<GhostTrail>().player = &player;
        AddGhost(scene, daily);
    } else {
        AddBestFlag(scene, z0);
    }
    AddRunnerClothes(player.gameObject());
    Transform& chicken = player.transform();

    scene.CreateObject("CurvedWorld").AddComponent<CurvedWorld>();

    GameObject& roadObject = scene.CreateObject("RoadSpawner");
    auto& road = roadObject.AddComponent<RoadSpawner>();
    road.RoadBlockPrefabs = RoadBlockTemplates();
    road.StartBlock = &StartBlock(roadObject, road.RoadBlockPrefabs.front(), z0);
    road.BlocksCount = 2;  // the fields reach out to the fog
    road.PlayerTransf = &chicken;

    GameObject& obsObject = scene.CreateObject("ObstacleSpawner");
    auto& obs = obsObject.AddComponent<Obs>();
    obs.RoadBlockPrefabs = TemplatesOf(BlockMap::Kind::Obstacle);
    obs.FlightBlock = OneOf(BlockMap::Kind::Flight);
    // The chicken starts on clear road: the first obstacles come a block later. On the first run
    // the lesson comes a block later, then clear road, and the drawn blocks a block after that;
    // the lesson goes with the clear block that follows it.
    const Template clear = OneOf(BlockMap::Kind::Flight);
    if (firstRun) {
        const BlockMap& lesson = *BlockMapsOf(BlockMap::Kind::Lesson).front();
        GameObject& start = StartBlock(obsObject, clear, z0 + 2 * lesson.length());
        GameObject& lessonBlock = start.CreateChild(lesson.name);
        lessonBlock.transform().SetLocalPosition({0, 0, -lesson.length()});
        BlockTemplate(lesson).build(lessonBlock);
        obs.StartBlock = &start;
    } else {
        obs.StartBlock = &StartBlock(obsObject, clear, z0);
    }
    obs.PlayerTransf = &chicken;
    player.obsSpawner = &obs;

    GameObject& coinObject = scene.CreateObject("CoinSpawner");
    auto& coins = coinObject.AddComponent<CoinSpawner>();
    coins.RoadBlockPrefabs = TemplatesOf(BlockMap::Kind::Coins);
    coins.emptyBlock = OneOf(BlockMap::Kind::Empty);
    coins.player = &player;
    coins.PlayerTransf = &chicken;
    // Riding along with the chicken, the start block puts the first flight's coins just ahead
    // of wherever the rockets are taken.
    GameObject* carrier = scene.Find("LeftRightBoxs");
    coins.StartBlock = &(carrier ? *carrier : coinObject).CreateChild("CoinStartBlock");
    player.coinSpawner = &coinObject;
    coinObject.SetActive(false);
}

}  // namespace

void BuildGameScene(Scene& scene) { BuildGameScene(scene, false); }

void BuildFirstLaunchGameScene(Scene& scene) {
    BuildGameScene(scene, true);
    AddControlTutorial(scene);
}

}  // namespace rr
