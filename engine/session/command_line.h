// The program's options. A wrong option gets a message and exit status 2.
#pragma once

#include <string>
#include <vector>

#include "../engine_only.h"
#include "engine/session/run_options.h"

namespace rr {

struct CommandLine {
    bool headless = false;
    bool help = false;
    bool autoplay = false;                 // the autopilot plays
    std::string autoplaySkill = "expert";  // how well: new, casual or expert
    RunOptions run;                        // also what the desktop game starts from
    std::string screenshotPath;            // desktop: render --frames frames and write a PNG
    std::string recordPath;                // write the session as an input script
    std::string verifyPath;                // replay this recording headless and print its result
    bool framesGiven = false;
    bool screenGiven = false;

    // False with `error` set when an option is wrong.
    static bool Parse(const std::vector<std::string>& args, CommandLine* out, std::string* error);
    static std::string Usage();
};

}  // namespace rr
