// Replays a recording headless, from a fresh start of its scene with an empty store, and
// prints one JSON line: its seed, its date (a daily run), the score, coins and distance at its
// end and a digest of every frame. The same recording gives the same line on every build.
#pragma once

#include <string>

#include "../../engine_only.h"

namespace rr {

// 0 when the recording replays to its end; 2 with a message when it is damaged or none.
int RunVerify(const std::string& path);

}  // namespace rr
