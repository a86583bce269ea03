// Where the game keeps its persistent data (the PrefStore file).
#pragma once

#include <string>

#include "../../engine_only.h"

namespace rr {

// The command-line value when non-empty, else $XDG_DATA_HOME/roostrush when XDG_DATA_HOME is an
// absolute path, else $HOME/.local/share/roostrush, else ./roostrush-data.
std::string DataFolder(const std::string& fromCommandLine);

}  // namespace rr
