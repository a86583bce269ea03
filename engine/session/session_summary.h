// The simulator's one-line JSON summary of a session: frames, game time, the scene at the end,
// every stored key, and what the scene's components report.
#pragma once

#include <functional>
#include <string>

#include "../engine_only.h"

namespace rr {

class Engine;
class Report;

// `more` adds what the session's player has to say (the autopilot's flights).
std::string SessionSummary(Engine& engine, long long frames, const std::function<void(Report&)>& more = {});

}  // namespace rr
