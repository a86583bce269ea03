// What a session plays: the scene, how many frames of what length, the seed, the input script,
// the data folder and the screen. The headless simulator plays them as given; the desktop game
// starts from them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "../engine_only.h"
#include "platform/math.h"

namespace rr {

class Report;

struct RunOptions {
    std::string scene;
    long long frames = 600;
    float dt = 1.0f / 60.0f;
    uint64_t seed = 1;
    std::string inputPath;  // empty: no input
    std::string dataDir;    // empty: the player's data folder
    Vec2 screen{1080, 1920};
    // A player that decides each frame's input as a line of the input script (empty: none);
    // `busy` says the last one is still being played.
    std::function<std::string(bool busy)> autoplay;
    std::function<void(Report&)> autoplayReport;  // what it adds to the summary
    // Where the local wall clock starts (ticks); without it, the system's local time now.
    bool clockGiven = false;
    uint64_t clockTicks = 0;
};

}  // namespace rr
