// The headless backend: plays scenes with fixed frame times and scripted input, no window, no
// GL, no sound device, and prints the session summary at the end.
#pragma once

#include <cstdint>
#include <string>

#include "platform/math.h"

namespace rr {

struct HeadlessOptions {
    std::string scene;
    long long frames = 600;
    float dt = 1.0f / 60.0f;
    uint64_t seed = 1;
    std::string inputPath;  // empty: no input
    std::string dataDir;    // empty: the player's data folder
    Vec2 screen{1080, 1920};
    // Where the local wall clock starts (ticks); without it, the system's local time now.
    bool clockGiven = false;
    uint64_t clockTicks = 0;
};

// Returns the process exit status: 0, or 2 when the input script cannot be used.
int RunHeadless(const HeadlessOptions& options);

}  // namespace rr
