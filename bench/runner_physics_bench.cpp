// The runner's physics per frame on a track with 500 colliders alive: one controller move,
// the five rays and the trigger step, as the runner does them every frame.
//   runner.physics_frame_us: mean microseconds per frame
#include <benchmark/benchmark.h>

#include "bench/frame_timer.h"
#include "content/layers.h"
#include "engine/core/engine.h"
#include "engine/store/memory_store.h"
#include "runner/player_movement.h"

namespace rr {
namespace {

constexpr int kColliders = 500;
constexpr double kTrackLength = 2000;

struct PhysicsTrack {
    MemoryStore store;
    Engine engine{store, 1};
    CharacterController* cc = nullptr;
    Transform* player = nullptr;

    PhysicsTrack() {
        Scene& s = *engine.scene();
        GameObject& road = s.CreateObject("Road");
        road.SetLayer(layers::kGround);
        auto& ground = road.AddComponent<BoxCollider>();
        ground.size = {8, 1, static_cast<float>(kTrackLength)};
        road.transform().SetPosition({0, -0.5, kTrackLength / 2});
        // Obstacles in the side lanes and coins in the middle one, spread along the track.
        for (int i = 1; i < kColliders; ++i) {
            GameObject& o = s.CreateObject(i % 3 == 0 ? "Coin" : "Obstacle");
            const bool coin = i % 3 == 0;
            o.SetLayer(coin ? layers::kPickup : layers::kObstacle);
            const double x = coin ? 0.0 : (i % 2 ? -2.0 : 2.0);
            o.transform().SetPosition({x, coin ? 0.8 : 0.6, 10 + (kTrackLength - 20) * i / kColliders});
            auto& box = o.AddComponent<BoxCollider>();
            box.isTrigger = coin;
            box.size = coin ? Vec3{0.6f, 0.6f, 0.2f} : Vec3{1.6f, 1.2f, 0.4f};
        }
        GameObject& p = s.CreateObject("Player");
        p.transform().SetPosition({0, 0, 0});
        cc = &p.AddComponent<CharacterController>();
        cc->collisionMask = LayerBit(layers::kGround) | LayerBit(layers::kObstacle);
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

double MeanTrackFrameMicroseconds() {
    PhysicsTrack track;
    return MeanFrameMicroseconds(2000, 50000, [&] { track.Frame(); });
}

}  // namespace
}  // namespace rr

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rr::PrintFigure("runner.physics_frame_us", rr::MeanTrackFrameMicroseconds(), "us", 3);
    return 0;
}
