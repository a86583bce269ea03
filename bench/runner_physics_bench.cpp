// The runner's physics per frame on a track with 500 colliders alive: one controller move,
// the five rays and the trigger step, as the runner does them every frame. The track is a
// scene built as the game builds its scenes, so each collider has its size and kind when it
// joins the world.
//   runner.physics_frame_us: mean microseconds per frame
//   runner.physics_trigger_entries: coins entered per 1,000 frames (none means no triggers)
#include <benchmark/benchmark.h>

#include "bench/frame_timer.h"
#include "engine/core/engine.h"
#include "engine/store/memory_store.h"
#include "platform/engine_scene.h"
#include "runner/player_movement.h"
#include "vocabulary/layers.h"

namespace rr {
namespace {

constexpr int kColliders = 500;
constexpr double kTrackLength = 2000;

// Counts the trigger volumes its object enters.
class TriggerCounter : public Component {
public:
    long long entries = 0;

protected:
    void OnTriggerEnter(GameObject&) override { ++entries; }
};

void BuildTrack(Scene& s) {
    GameObject& road = s.CreateObject("Road");
    road.SetLayer(layers::kGround);
    auto& ground = road.AddComponent<BoxCollider>();
    ground.size = {8, 1, static_cast<float>(kTrackLength)};
    road.transform().SetPosition({0, -0.5, kTrackLength / 2});
    // Obstacles in the side lanes and coins in the middle one, spread along the track.
    for (int i = 1; i < kColliders; ++i) {
        const bool coin = i % 3 == 0;
        GameObject& o = s.CreateObject(coin ? "Coin" : "Obstacle");
        o.SetLayer(coin ? layers::kPickup : layers::kObstacle);
        const double x = coin ? 0.0 : (i % 2 ? -2.0 : 2.0);
        o.transform().SetPosition({x, coin ? 0.8 : 0.6, 10 + (kTrackLength - 20) * i / kColliders});
        auto& box = o.AddComponent<BoxCollider>();
        box.isTrigger = coin;
        box.size = coin ? Vec3{0.6f, 0.6f, 0.2f} : Vec3{1.6f, 1.2f, 0.4f};
    }
    GameObject& p = s.CreateObject("Player");
    p.transform().SetPosition({0, 0, 0});
    p.AddComponent<CharacterController>().collisionMask = LayerBit(layers::kGround) | LayerBit(layers::kObstacle);
    p.AddComponent<TriggerCounter>();
}

struct PhysicsTrack {
    MemoryStore store;
    Engine engine{store, 1};
    CharacterController* cc = nullptr;
    TriggerCounter* counter = nullptr;
    Transform* player = nullptr;

    PhysicsTrack() {
        SceneManager::Register("PhysicsBench_Scene", BuildTrack);
        engine.loader.LoadNow(engine, "PhysicsBench_Scene");
        GameObject& p = *engine.scene()->Find("Player");
        cc = p.GetComponent<CharacterController>();
        counter = p.GetComponent<TriggerCounter>();
        player = &p.transform();
        engine.RunFrame(1.0f / 60, {});
    }

    void Frame() {
        cc->Move(Vec3(0, -0.5f, 16.0f / 60));
        const DVec3 at = player->position();
        for (const Vec3& ray : {PlayerMovement::kLowRay, PlayerMovement::kMiddleRay, PlayerMovement::kHighRay})
            benchmark::DoNotOptimize(Physics::Raycast(at + DVec3(ray), {0, 0, 1}, 0.02f, layers::kWhatIsWall));
        const DVec3 side = at + DVec3(PlayerMovement::kSideRay);
        benchmark::DoNotOptimize(Physics::Raycast(side, {-1, 0, 0}, 0.5f, layers::kWhatIsWall));
        benchmark::DoNotOptimize(Physics::Raycast(side, {1, 0, 0}, 0.5f, layers::kWhatIsWall));
        engine.physics.DeliverTriggers();
        if (at.z > kTrackLength - 10) player->SetPosition({0, 0, 0});
    }
};

void BM_RunnerPhysicsFrame(benchmark::State& state) {
    PhysicsTrack track;
    for (auto _ : state) track.Frame();
}
BENCHMARK(BM_RunnerPhysicsFrame);

constexpr int kTimedFrames = 50000;

struct TrackFigures {
    double frameMicroseconds;
    double triggerEntriesPer1000;
};

TrackFigures MeasureTrack() {
    PhysicsTrack track;
    const double us = MeanFrameMicroseconds(2000, kTimedFrames, [&] { track.Frame(); });
    // The warm-up frames entered coins too; the count covers both.
    const double frames = 2000.0 + kTimedFrames;
    return {us, 1000.0 * static_cast<double>(track.counter->entries) / frames};
}

}  // namespace
}  // namespace rr

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const rr::TrackFigures figures = rr::MeasureTrack();
    rr::PrintFigure("runner.physics_frame_us", figures.frameMicroseconds, "us", 3);
    rr::PrintFigure("runner.physics_trigger_entries", figures.triggerEntriesPer1000, "entries", 2);
    return 0;
}
