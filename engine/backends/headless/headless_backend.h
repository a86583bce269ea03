// The headless backend: plays scenes with fixed frame times and scripted input, no window, no
// GL, no sound device, and prints the session summary at the end.
#pragma once

#include <string>

#include "../../engine_only.h"
#include "engine/session/run_options.h"

namespace rr {

// Returns the process exit status: 0, 1 when the data folder cannot be held for this copy, or 2
// when the input script cannot be used or the recording (`recordPath`, when given) not written.
int RunHeadless(const RunOptions& options, const std::string& recordPath = {});

}  // namespace rr
