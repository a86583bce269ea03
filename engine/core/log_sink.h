// Where warnings go: standard error unless a test or a backend redirects them.
#pragma once

#include <functional>
#include <string_view>

#include "../engine_only.h"

namespace rr::log {

using Sink = std::function<void(std::string_view)>;

// Replaces the sink (an empty one restores standard error) and returns the one it replaced.
Sink SetSink(Sink sink);
// Forgets which messages were said once, so a test sees them again.
void ForgetSaidOnce();

}  // namespace rr::log
