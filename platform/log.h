// Warnings for whoever runs the game: a bad asset, a setting out of range, a file that could
// not be written. Recoverable faults say so here and carry on with safe data.
#pragma once

#include <string_view>

namespace rr::log {

void Warn(std::string_view message);
// Says a given message text only the first time: for faults that could repeat every frame.
void WarnOnce(std::string_view message);

}  // namespace rr::log
