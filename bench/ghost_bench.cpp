// The daily run's ghost, headless: the autopilot plays today's daily road for 10 simulated
// minutes at 1/300 s frames, once with no ghost and once beside the ghost of that first run.
//   ghost.file_kb_10min: the first run's ghost file (its recording and poses), kilobytes
//   game.daily_frame_us_median: microseconds per frame of the daily run alone
//   game.ghost_frame_us_median: the same run with its ghost beside it
// Runs lost along the way are replayed, as in game_bench; each replay starts the ghost afresh.
// Each frame time is the best of three rounds, the two kinds of run taken in turn.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/autoplay_game.h"
#include "bench/frame_timer.h"
#include "content/content_table.h"
#include "engine/backends/files/posix_file_system.h"
#include "platform/engine_settings.h"
#include "platform/run_recording.h"

namespace rr {
namespace {

constexpr float kDt = 1.0f / 300.0f;
constexpr long long kFrames = 300 * 60 * 10;
constexpr const char* kDate = "2026-12-25";

// The ghost files' file system: made before the engine and gone after it.
struct DataFiles {
    PosixFileSystem files;
};

struct DailyGame : DataFiles, AutoplayGame {
    explicit DailyGame(const std::filesystem::path& folder) : AutoplayGame(kDt) {
        engine.files = &files;
        engine.dataFolder = folder;
        uint64_t noon = 0;
        LocalClock::Parse(std::string(kDate) + "T12:00:00", &noon);
        engine.localClock.Set(noon);
        Settings::Set(RunRecording::kDailySetting, kDate);
        Load("Game_Scene");
    }
};

// The median of every frame's time over the 10 minutes; `done` runs after the last frame.
template <class Done>
double MedianFrameMicroseconds(DailyGame& game, Done&& done) {
    std::vector<float> us;
    us.reserve(kFrames);
    for (long long n = 0; n < kFrames; ++n) {
        const auto start = std::chrono::steady_clock::now();
        game.Frame();
        us.push_back(std::chrono::duration<float, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    done();
    std::nth_element(us.begin(), us.begin() + kFrames / 2, us.end());
    return us[kFrames / 2];
}

}  // namespace
}  // namespace rr

int main() {
    rr::RegisterContent();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "roostrush-ghost-bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string ghostName = std::string("ghost-") + rr::kDate + ".rec";

    // The machine is shared: each figure is the best of three runs, the two kinds taken in turn.
    double alone = 1e9, withGhost = 1e9;
    double kb = 0;
    for (int round = 0; round < 3; ++round) {
        std::filesystem::remove(folder / ghostName);
        auto first = std::make_unique<rr::DailyGame>(folder);
        alone = std::min(alone, rr::MedianFrameMicroseconds(*first, [&] {
                             first->files.Replace(folder / ghostName, rr::RunRecording::Finish());
                         }));
        first.reset();
        kb = static_cast<double>(std::filesystem::file_size(folder / ghostName)) / 1024;
        auto second = std::make_unique<rr::DailyGame>(folder);
        withGhost = std::min(withGhost, rr::MedianFrameMicroseconds(*second, [] {}));
    }
    std::filesystem::remove_all(folder);
    rr::PrintFigure("ghost.file_kb_10min", kb, "KB", 1);
    rr::PrintFigure("game.daily_frame_us_median", alone, "us", 2);
    rr::PrintFigure("game.ghost_frame_us_median", withGhost, "us", 2);
    rr::PrintFigure("game.ghost_frame_overhead_percent", 100 * (withGhost / alone - 1), "%", 1);
    return 0;
}
