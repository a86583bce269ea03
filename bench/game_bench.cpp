// The whole game's logic, headless: "Game_Scene" played by the autopilot at 1/300 s frames for
// 60 simulated minutes (runs lost along the way are replayed through the lose panel, as a player
// would). Every RunFrame is timed, the autopilot's decision included.
//   game.frame_us_median, game.frame_us_p99: microseconds per frame
//   game.sim_fps: simulated frames per second of wall time on one core
//   game.rss_mb_1min, game.rss_mb_60min: resident memory after 1 and 60 simulated minutes
//   game.objects_1min, game.objects_60min: scene objects alive in the first and the 60th minute,
//                          the mean of one count a second (blocks differ in what they carry)
//   game.flights_per_hour: rocket flights the autopilot took in the hour
// Then BM_GameFrame times frames of the same run through Google Benchmark.
// With --frame-instructions=N (run under callgrind with instrumentation off at the start, as
// scripts/bench does) it plays the first minute, then only N frames are counted:
//   game.frame_instructions: callgrind's instructions over N, which scripts/bench prints
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define RR_CALLGRIND 1
#endif

#include "bench/autoplay_game.h"
#include "bench/frame_timer.h"
#include "content/content_table.h"
#include "platform/engine_scene.h"

namespace rr {
namespace {

using Clock = std::chrono::steady_clock;

constexpr float kDt = 1.0f / 300.0f;
constexpr long long kFramesPerMinute = 300 * 60;

struct Game : AutoplayGame {
    Game() : AutoplayGame(kDt) { Load("Game_Scene"); }
    int Objects() {
        int n = 0;
        engine.scene()->ForEachObject([&](const GameObject& o) { n += !o.destroyed(); });
        return n;
    }
};

// Resident memory in megabytes, from the kernel's account of this process.
double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb / 1024;
        }
        status.ignore(1 << 16, '\n');
    }
    return 0;
}

// Frame times counted in buckets of 10 ns, allocated before the run so that keeping them adds
// nothing to the memory measured along the way.
class FrameHistogram {
public:
    FrameHistogram() : counts_(kBuckets, 0) {}
    void Add(double us) {
        ++counts_[std::min<size_t>(static_cast<size_t>(us * 100), kBuckets - 1)];
        ++total_;
    }
    double Percentile(double p) const {
        const auto wanted = static_cast<long long>(p * static_cast<double>(total_ - 1));
        long long seen = 0;
        for (size_t i = 0; i < kBuckets; ++i) {
            seen += counts_[i];
            if (seen > wanted) return (static_cast<double>(i) + 0.5) / 100;
        }
        return static_cast<double>(kBuckets) / 100;
    }

private:
    static constexpr size_t kBuckets = 1000000;  // up to 10 ms
    std::vector<long long> counts_;
    long long total_ = 0;
};

void BM_GameFrame(benchmark::State& state) {
    auto game = std::make_unique<Game>();
    for (auto _ : state) game->Frame();
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rr

namespace rr {
namespace {
// Plays the first minute uncounted, then `frames` frames with callgrind counting.
int CountFrameInstructions(long long frames) {
#ifdef RR_CALLGRIND
    RegisterContent();
    auto game = std::make_unique<Game>();
    for (long long i = 0; i < kFramesPerMinute; ++i) game->Frame();
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
    for (long long i = 0; i < frames; ++i) game->Frame();
    CALLGRIND_DUMP_STATS_AT("frames");
    CALLGRIND_STOP_INSTRUMENTATION;
    return 0;
#else
    (void)frames;
    std::fprintf(stderr, "game_bench: built without valgrind's callgrind header\n");
    return 1;
#endif
}
}  // namespace
}  // namespace rr

int main(int argc, char** argv) {
    const std::string countFlag = "--frame-instructions=";
    if (argc == 2 && std::string(argv[1]).rfind(countFlag, 0) == 0)
        return rr::CountFrameInstructions(std::stoll(std::string(argv[1]).substr(countFlag.size())));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    rr::RegisterContent();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    auto histogram = std::make_unique<rr::FrameHistogram>();
    auto game = std::make_unique<rr::Game>();
    double rss1 = 0, rss60 = 0;
    double objects1 = 0, objects60 = 0;
    double spent = 0;
    for (long long frame = 1; frame <= 60 * rr::kFramesPerMinute; ++frame) {
        const auto start = rr::Clock::now();
        game->Frame();
        const double us = std::chrono::duration<double, std::micro>(rr::Clock::now() - start).count();
        histogram->Add(us);
        spent += us;
        if (frame % 300 == 0 && frame <= rr::kFramesPerMinute) objects1 += game->Objects() / 60.0;
        if (frame % 300 == 0 && frame > 59 * rr::kFramesPerMinute) objects60 += game->Objects() / 60.0;
        if (frame == rr::kFramesPerMinute) rss1 = rr::ResidentMegabytes();
    }
    rss60 = rr::ResidentMegabytes();

    rr::PrintFigure("game.frame_us_median", histogram->Percentile(0.5), "us", 2);
    rr::PrintFigure("game.frame_us_p99", histogram->Percentile(0.99), "us", 2);
    rr::PrintFigure("game.sim_fps", 60 * rr::kFramesPerMinute / (spent / 1e6), "frames/s", 0);
    rr::PrintFigure("game.rss_mb_1min", rss1, "MB", 1);
    rr::PrintFigure("game.rss_mb_60min", rss60, "MB", 1);
    rr::PrintFigure("game.objects_1min", objects1, "objects", 1);
    rr::PrintFigure("game.objects_60min", objects60, "objects", 1);
    rr::PrintFigure("game.flights_per_hour", game->pilot.flights(), "flights", 0);
    return 0;
}
