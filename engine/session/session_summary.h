// The simulator's one-line JSON summary of a session: frames, game time, the scene at the end,
// every stored key, and what the scene's components report.
#pragma once

#include <string>

#include "../engine_only.h"

namespace rr {

class Engine;

std::string SessionSummary(Engine& engine, long long frames);

}  // namespace rr
