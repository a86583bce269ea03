// core_bench: what the engine core costs per frame.
//   core.frame_us: 1,000 objects that each update one component and 200 routines waiting for
//                  varied times, so that some resume in every frame (1/60 s frames)
//   core.moving_frame_us, core.moving_frame_us_10k, core.moving_frame_us_100k: 1,000 (10,000,
//                  100,000) objects under one parent, each moved by its own update, and 200
//                  routines that wait 0.5 s and start again (1/300 s frames)
//   core.teardown_ms_100k: replacing the 100,000 movers' scene with an empty one
// Each is a mean over many frames after a warm-up.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/frame_timer.h"
#include "engine/core/engine.h"
#include "engine/store/memory_store.h"
#include "platform/engine_scene.h"
#include "platform/engine_time.h"

namespace rr {
namespace {

constexpr int kObjects = 1000;
constexpr int kRoutines = 200;
constexpr float kFrameSeconds = 1.0f / 60.0f;

// The trivial per-object work: enough that the update cannot be left out.
class Spinner : public Component {
public:
    float angle = 0;

protected:
    void Update() override { angle += Time::deltaTime(); }
};

// Moves its object a little along its own forward axis every frame.
class Mover : public Component {
protected:
    void Update() override { transform().Translate({0, 0, Time::deltaTime()}); }
};

Routine Waiter(float seconds, long long* resumes) {
    for (;;) {
        co_await Wait(seconds);
        ++*resumes;
    }
}

// One engine with the benchmark's scene loaded.
class CoreScene {
public:
    explicit CoreScene(int objects, int routines) {
        SceneManager::Register("CoreBench_Scene", [objects](Scene& s) {
            GameObject& root = s.CreateObject("Objects");
            for (int i = 0; i < objects; ++i) {
                // Roots and children both, as a scene has them.
                GameObject& o = i % 4 == 0 ? s.CreateObject("Object" + std::to_string(i))
                                           : root.CreateChild("Object" + std::to_string(i));
                o.AddComponent<Spinner>();
            }
        });
        engine_.loader.LoadNow(engine_, "CoreBench_Scene");
        GameObject* host = engine_.scene()->Find("Objects");
        auto& owner = host->AddComponent<Spinner>();
        // Waits from 0.05 s to 1 s: at 60 frames a second a few routines resume in every frame.
        for (int i = 0; i < routines; ++i)
            owner.StartRoutine(Waiter(0.05f + 0.05f * static_cast<float>(i % 20), &resumes));
    }

    void Frame() { engine_.RunFrame(kFrameSeconds, {}); }
    long long resumes = 0;

private:
    MemoryStore store_;
    Engine engine_{store_, 1};
};

// A timer that runs out after half a second and starts a fresh copy of itself.
Routine Timer(Component& owner) {
    co_await Wait(0.5f);
    owner.StartRoutine(Timer(owner));
}

// One engine with the moving-objects scene loaded.
class MovingScene {
public:
    static constexpr float kFrameSeconds = 1.0f / 300.0f;

    explicit MovingScene(int objects) {
        SceneManager::Register("CoreMovingBench_Scene", [objects](Scene& s) {
            GameObject& parent = s.CreateObject("Movers");
            for (int i = 0; i < objects; ++i) {
                GameObject& o = parent.CreateChild("Mover" + std::to_string(i));
                o.transform().SetLocalPosition({i % 10, 0, i / 10});
                o.AddComponent<Mover>();
            }
        });
        engine_.loader.LoadNow(engine_, "CoreMovingBench_Scene");
        auto& owner = engine_.scene()->Find("Movers")->AddComponent<Spinner>();
        for (int i = 0; i < kRoutines; ++i) owner.StartRoutine(Timer(owner));
    }

    void Frame() { engine_.RunFrame(kFrameSeconds, {}); }
    // Milliseconds to unload the scene: disable and destroy hooks, then deletion.
    double TearDownMilliseconds() {
        const auto start = std::chrono::steady_clock::now();
        engine_.ReplaceScene(nullptr);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

private:
    MemoryStore store_;
    Engine engine_{store_, 1};
};

void BM_CoreFrame(benchmark::State& state) {
    CoreScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (int i = 0; i < 120; ++i) scene.Frame();
    for (auto _ : state) scene.Frame();
    state.counters["resumes/frame"] =
        benchmark::Counter(static_cast<double>(scene.resumes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CoreFrame)
    ->Args({0, 0})
    ->Args({kObjects, 0})
    ->Args({0, kRoutines})
    ->Args({kObjects, kRoutines})
    ->Unit(benchmark::kMicrosecond);

void BM_CoreMovingFrame(benchmark::State& state) {
    MovingScene scene(static_cast<int>(state.range(0)));
    for (int i = 0; i < 300; ++i) scene.Frame();
    for (auto _ : state) scene.Frame();
}
BENCHMARK(BM_CoreMovingFrame)->Arg(kObjects)->Arg(10 * kObjects)->Unit(benchmark::kMicrosecond);

double MeanCoreFrameMicroseconds() {
    CoreScene scene(kObjects, kRoutines);
    return MeanFrameMicroseconds(600, 20000, [&] { scene.Frame(); });
}

// Frames of 1/300 s: a whole number of timer periods (150 frames each) is timed.
double MeanMovingFrameMicroseconds(int objects, int frames) {
    MovingScene scene(objects);
    return MeanFrameMicroseconds(300, frames, [&] { scene.Frame(); });
}

double TearDownMilliseconds(int objects) {
    MovingScene scene(objects);
    for (int i = 0; i < 10; ++i) scene.Frame();
    return scene.TearDownMilliseconds();
}

}  // namespace
}  // namespace rr

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rr::PrintFigure("core.frame_us", rr::MeanCoreFrameMicroseconds(), "us", 2);
    rr::PrintFigure("core.moving_frame_us", rr::MeanMovingFrameMicroseconds(rr::kObjects, 15000), "us", 2);
    rr::PrintFigure("core.moving_frame_us_10k", rr::MeanMovingFrameMicroseconds(10 * rr::kObjects, 3000), "us", 1);
    rr::PrintFigure("core.moving_frame_us_100k", rr::MeanMovingFrameMicroseconds(100 * rr::kObjects, 600), "us", 0);
    rr::PrintFigure("core.teardown_ms_100k", rr::TearDownMilliseconds(100 * rr::kObjects), "ms", 1);
    return 0;
}
