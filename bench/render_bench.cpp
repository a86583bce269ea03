// The scene renderer on the test track at 540x960 in a hidden window: 1,000 frames of a run
// (fixed 1/60 s frames, scripted jumps and lane changes), each timed from the start of Render to
// the end of the swap with the GPU finished.
//   render.frame_ms_median, render.frame_ms_p99: milliseconds per frame
//   render.draw_calls, render.triangles: the most of any of those frames
//   render.first_frame_ms: from the start of main to the first frame swapped (window, renderer,
//                          content, scene and the first frame's batches)
//   render.process_first_frame_ms: the game program itself, from its start until it has drawn
//                          its first frame (sound synthesis, font baking and all), measured as a
//                          one-frame screenshot run, so it also holds writing the PNG and exiting
//   render.game_frame_ms_median, render.game_draw_calls: the same as the first two for 1,000
//                          frames of "Game_Scene" played by the autopilot (road, scenery, coins, cars)
// Then BM_RenderTrackFrame times frames of the test track's run through Google Benchmark.
#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/autopilot.h"
#include "content/content_table.h"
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
    std::unique_ptr<Autopilot> pilot;  // plays instead of the script when set
    std::string scene = "TestTrack_Scene";
    double clock = 0;

    bool Open() {
        GlWindowConfig config;
        config.width = 540;
        config.height = 960;
        config.hidden = true;
        config.vsync = false;  // measure the work, not the display's pace
        if (!window.Open(config) || !renderer.Init()) return false;
        RegisterContent();  // the chicken's clips too, so it runs as it does in the game
        Restart();
        return true;
    }
    void Restart() {
        engine.reset();
        engine = std::make_unique<Engine>(store, 1);
        engine->screenSize = Vec2(window.FramebufferSize());
        engine->loader.LoadNow(*engine, scene);
        std::string error;
        InputScript::Parse(kScript, "bench", &script, &error);
        input = std::make_unique<InputPlayer>(script, engine->screenSize, kDt);
        if (pilot) pilot = std::make_unique<Autopilot>();
        clock = 0;
    }
    void Advance() {
        if (pilot) input->PlayLine(pilot->Next(input->busy()));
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

// Runs the game with `args` (no shell between: the path is the build's), its output dropped;
// true when it exits with status 0.
bool RunGame(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(RR_BINARY));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, RR_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Milliseconds the game takes from its start to its first frame, the fastest of a few runs;
// negative when it could not run.
double ProcessFirstFrameMilliseconds() {
    const std::string dir = "/tmp/rr-render-bench-" + std::to_string(getpid());
    const std::vector<std::string> args = {"--screenshot", dir + "/first.png", "--frames", "1", "--data-dir", dir};
    double best = -1;
    for (int run = 0; run < 5; ++run) {
        const auto start = Clock::now();
        if (!RunGame(args)) break;
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (best < 0 || ms < best) best = ms;
    }
    std::filesystem::remove_all(dir);
    return best;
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

    // The game scene in the same window, played by the autopilot.
    run->scene = "Game_Scene";
    run->pilot = std::make_unique<rr::Autopilot>();
    run->Restart();
    std::vector<double> gameMs;
    int gameDrawCalls = 0;
    for (int i = 0; i < rr::kFrames; ++i) {
        run->Advance();
        gameMs.push_back(run->Draw());
        gameDrawCalls = std::max(gameDrawCalls, run->renderer.stats().drawCalls);
    }
    run->scene = "TestTrack_Scene";
    run->pilot.reset();

    rr::theRun = run.get();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rr::theRun = nullptr;

    std::printf("render.frame_ms_median: %.3f ms\n", rr::Percentile(ms, 0.5));
    std::printf("render.frame_ms_p99: %.3f ms\n", rr::Percentile(ms, 0.99));
    std::printf("render.draw_calls: %d calls\n", drawCalls);
    std::printf("render.triangles: %d triangles\n", triangles);
    std::printf("render.first_frame_ms: %.1f ms\n", firstFrameMs);
    std::printf("render.game_frame_ms_median: %.3f ms\n", rr::Percentile(gameMs, 0.5));
    std::printf("render.game_draw_calls: %d calls\n", gameDrawCalls);
    const double processMs = rr::ProcessFirstFrameMilliseconds();
    if (processMs >= 0) {
        std::printf("render.process_first_frame_ms: %.1f ms\n", processMs);
    } else {
        std::fprintf(stderr, "render_bench: the game (%s) did not write its first frame\n", RR_BINARY);
    }
    return 0;
}
