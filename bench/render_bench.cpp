// The scene renderer on the test track at 540x960 in a hidden window: 1,000 frames of a run
// (fixed 1/60 s frames, scripted jumps and lane changes), each timed from the start of Render to
// the end of the swap with the GPU finished.
//   render.frame_ms_median, render.frame_ms_p99: milliseconds per frame
//   render.draw_calls, render.triangles: the most of any of those frames
//   render.first_frame_ms: from the start of main to the first frame swapped (window, renderer,
//                          models, scene and the first frame's batches)
// Then BM_RenderTrackFrame times frames of the same run through Google Benchmark.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "content/models/model_table.h"
#include "content/scene_table.h"
#include "engine/backends/desktop/gl_window.h"
#include "engine/backends/gl/scene_renderer.h"
#include "engine/core/engine.h"
#include "engine/session/input_player.h"
#include "engine/store/memory_store.h"

namespace rr {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFrames = 1000;
constexpr float kDt = 1.0f / 60.0f;
// Over the barrier, round the wall, then a lane change every few seconds.
constexpr const char* kScript =
    "1.9 swipe up\n4.5 swipe right\n11.5 swipe left\n13.0 swipe left\n14.5 swipe right\n16.0 swipe right\n";

struct Run {
    GlWindow window;
    SceneRenderer renderer;
    MemoryStore store;
    std::unique_ptr<Engine> engine;
    InputScript script;
    std::unique_ptr<InputPlayer> input;
    double clock = 0;

    bool Open() {
        GlWindowConfig config;
        config.width = 540;
        config.height = 960;
        config.hidden = true;
        config.vsync = false;  // measure the work, not the display's pace
        if (!window.Open(config) || !renderer.Init()) return false;
        RegisterGameScenes();
        RegisterModels();
        Restart();
        return true;
    }
    void Restart() {
        engine.reset();
        engine = std::make_unique<Engine>(store, 1);
        engine->screenSize = Vec2(window.FramebufferSize());
        engine->loader.LoadNow(*engine, "TestTrack_Scene");
        std::string error;
        InputScript::Parse(kScript, "bench", &script, &error);
        input = std::make_unique<InputPlayer>(script, engine->screenSize, kDt);
        clock = 0;
    }
    void Advance() {
        const InputFrame f = input->Next(clock + kDt);
        clock += kDt;
        engine->RunFrame(kDt, f);
    }
    // Milliseconds of rendering, swapping and the GPU's work for one frame.
    double Draw() {
        const auto start = Clock::now();
        renderer.Render(*engine, window.FramebufferSize());
        window.SwapBuffers();
        glFinish();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
};

Run* theRun = nullptr;

void BM_RenderTrackFrame(benchmark::State& state) {
    if (theRun == nullptr) {
        state.SkipWithError("no GL ES 3.0 display");
        return;
    }
    theRun->Restart();
    int frames = 0;
    for (auto _ : state) {
        if (++frames > kFrames) {
            theRun->Restart();
            frames = 0;
        }
        theRun->Advance();
        theRun->Draw();
    }
}
BENCHMARK(BM_RenderTrackFrame)->Unit(benchmark::kMillisecond);

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const auto i = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(i, values.size() - 1)];
}

}  // namespace
}  // namespace rr

int main(int argc, char** argv) {
    const auto mainStart = rr::Clock::now();
    benchmark::Initialize(&argc, argv);
    auto run = std::make_unique<rr::Run>();
    if (!run->Open()) {
        std::fprintf(stderr, "render_bench: no GL ES 3.0 display\n");
        return 1;
    }
    run->Advance();
    run->Draw();
    const double firstFrameMs = std::chrono::duration<double, std::milli>(rr::Clock::now() - mainStart).count();

    std::vector<double> ms;
    int drawCalls = 0;
    int triangles = 0;
    for (int i = 0; i < rr::kFrames; ++i) {
        run->Advance();
        ms.push_back(run->Draw());
        drawCalls = std::max(drawCalls, run->renderer.stats().drawCalls);
        triangles = std::max(triangles, run->renderer.stats().triangles);
    }

    rr::theRun = run.get();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rr::theRun = nullptr;

    std::printf("render.frame_ms_median: %.3f ms\n", rr::Percentile(ms, 0.5));
    std::printf("render.frame_ms_p99: %.3f ms\n", rr::Percentile(ms, 0.99));
    std::printf("render.draw_calls: %d calls\n", drawCalls);
    std::printf("render.triangles: %d triangles\n", triangles);
    std::printf("render.first_frame_ms: %.1f ms\n", firstFrameMs);
    return 0;
}
