// How hard the road is. From the block maps: how many obstacle blocks there are and the share
// of them that put a wall or a car in the middle lane. Played: the first run of each player
// model over 20 seeds of "Game_Scene" at 60 frames a second (real seconds, as a person plays),
// the new and the casual player until their first loss, the expert for up to ten minutes.
//   world.obstacle_blocks, world.middle_lane_share
//   game.survival_s_new_median, game.survival_s_casual_median: median first run, seconds
//   game.expert_10min_survivors: seeds of 20 in which the expert's first run lasts ten minutes
//   game.first_run_15s_new_survivors: seeds of 20 in which the new player's first launch
//                                      ("FirstLaunchGame_Scene") has no loss in its first 15 s
// RR_ROAD_BENCH_VERBOSE=1 also lists each model's runs, seed by seed, on stderr.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/autoplay_game.h"
#include "bench/frame_timer.h"
#include "content/blocks/block_map.h"
#include "content/content_table.h"
#include "content/templates/block_templates.h"
#include "platform/engine_scene.h"
#include "runner/player_movement.h"

namespace rr {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kSeeds = 20;
constexpr double kTenMinutes = 600;
constexpr double kLesson = 15;  // the first run's opening: the tutorial and the lesson block

// Real seconds until the first run in `scene` is lost, or `limit`.
double FirstRun(const char* scene, const Autopilot::Skill& skill, uint64_t seed, double limit) {
    AutoplayGame game(kDt, seed, skill);
    game.Load(scene);
    const long long frames = std::llround(limit / kDt);
    for (long long n = 1; n <= frames; ++n) {
        game.Frame();
        if (game.pilot.runsLost() > 0) return static_cast<double>(n) * kDt;
    }
    return limit;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return (v[v.size() / 2] + v[(v.size() - 1) / 2]) / 2;
}

// A wall or a car in the middle lane: the chicken cannot stay there.
bool ThreatensTheMiddle(const BlockMap& map) {
    for (const BlockMap::Piece& p : map.Pieces())
        if (p.lane == 1 && (p.cell == 'W' || p.cell == 'C' || p.cell == 'D')) return true;
    return false;
}

}  // namespace
}  // namespace rr

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    rr::RegisterContent();

    const auto blocks = rr::BlockMapsOf(rr::BlockMap::Kind::Obstacle);
    const auto middle = std::count_if(blocks.begin(), blocks.end(), [](auto* b) { return rr::ThreatensTheMiddle(*b); });
    rr::PrintFigure("world.obstacle_blocks", static_cast<double>(blocks.size()), "blocks", 0);
    rr::PrintFigure("world.middle_lane_share", static_cast<double>(middle) / static_cast<double>(blocks.size()), "", 2);

    const bool verbose = std::getenv("RR_ROAD_BENCH_VERBOSE") != nullptr;
    std::vector<double> lessons;
    for (uint64_t seed = 1; seed <= rr::kSeeds; ++seed)
        lessons.push_back(rr::FirstRun("FirstLaunchGame_Scene", rr::Autopilot::kNew, seed, rr::kLesson));
    if (verbose) {
        std::fprintf(stderr, "first run, new:");
        for (double r : lessons) std::fprintf(stderr, " %.2f", r);
        std::fprintf(stderr, "\n");
    }
    const auto passed = std::count_if(lessons.begin(), lessons.end(), [](double r) { return r >= rr::kLesson; });
    rr::PrintFigure("game.first_run_15s_new_survivors", static_cast<double>(passed), "of 20", 0);

    struct Model {
        const char* name;
        rr::Autopilot::Skill skill;
        double limit;
    };
    for (const Model& m :
         {Model{"new", rr::Autopilot::kNew, rr::kTenMinutes}, Model{"casual", rr::Autopilot::kCasual, rr::kTenMinutes},
          Model{"expert", rr::Autopilot::kExpert, rr::kTenMinutes}}) {
        std::vector<double> runs;
        for (uint64_t seed = 1; seed <= rr::kSeeds; ++seed)
            runs.push_back(rr::FirstRun("Game_Scene", m.skill, seed, m.limit));
        if (verbose) {
            std::fprintf(stderr, "%s:", m.name);
            for (double r : runs) std::fprintf(stderr, " %.1f", r);
            std::fprintf(stderr, "\n");
        }
        if (std::string(m.name) == "expert") {
            const auto survivors =
                std::count_if(runs.begin(), runs.end(), [](double r) { return r >= rr::kTenMinutes; });
            rr::PrintFigure("game.expert_10min_survivors", static_cast<double>(survivors), "of 20", 0);
        } else {
            const std::string name = std::string("game.survival_s_") + m.name + "_median";
            rr::PrintFigure(name.c_str(), rr::Median(runs), "s", 1);
        }
    }
    return 0;
}
