// core_bench: what the engine core costs per frame with 1,000 objects that each update one
// component and 200 routines waiting for varied times, so that some resume in every frame.
// Besides Google Benchmark's table it prints `core.frame_us: <mean> us`, timed over 20,000
// frames after a warm-up.
#include <benchmark/benchmark.h>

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
        for (int i = 0; i < routines; ++i) owner.StartRoutine(Waiter(0.05f + 0.05f * static_cast<float>(i % 20), &resumes));
    }

    void Frame() { engine_.RunFrame(kFrameSeconds, {}); }
    long long resumes = 0;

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
BENCHMARK(BM_CoreFrame)->Args({0, 0})->Args({kObjects, 0})->Args({0, kRoutines})->Args({kObjects, kRoutines})
    ->Unit(benchmark::kMicrosecond);

double MeanCoreFrameMicroseconds() {
    CoreScene scene(kObjects, kRoutines);
    return MeanFrameMicroseconds(600, 20000, [&] { scene.Frame(); });
}

}  // namespace
}  // namespace rr

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rr::PrintFigure("core.frame_us", rr::MeanCoreFrameMicroseconds(), "us", 2);
    return 0;
}
