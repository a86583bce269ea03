// The desktop game: a window, the renderer, sound, and the player's mouse and keyboard; or,
// with a screenshot path, a hidden window that plays fixed frames and writes a PNG.
#pragma once

#include <functional>
#include <string>

#include "../../engine_only.h"
#include "engine/session/run_options.h"

namespace rr {

struct DesktopOptions {
    RunOptions run;              // scene, seed, input script, data folder; frames and dt for screenshots
    std::string screenshotPath;  // non-empty: render run.frames frames headlessly into this PNG
    std::string recordPath;      // non-empty: write the session as an input script
    int windowWidth = 540;
    int windowHeight = 960;
    // Called once the window and the renderer are up, before the engine starts: registers what
    // was being made on other threads meanwhile (waiting for it when it is not done yet).
    std::function<void()> registerAssets;
};

// Returns the process exit status.
int RunDesktop(const DesktopOptions& options);

}  // namespace rr
