// The headless backend: plays scenes with fixed frame times and scripted input, no window, no
// GL, no sound device, and prints the session summary at the end.
#pragma once

#include <string>

#include "engine/session/run_options.h"

namespace rr {

// Returns the process exit status: 0, 1 when another copy of the game holds the data folder,
// or 2 when the input script cannot be used. `recordPath`: where to write the session as a
// recording (empty: nowhere).
int RunHeadless(const RunOptions& options, const std::string& recordPath = "");

}  // namespace rr
