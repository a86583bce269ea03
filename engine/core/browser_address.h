// What a browser is handed for an address the game asks to open: web addresses as they are, a
// store link ("market://details?id=...") as the store page's web fallback from the settings,
// anything else nothing.
#pragma once

#include <optional>
#include <string>

#include "../engine_only.h"

namespace rr {

std::optional<std::string> BrowserAddress(const std::string& address);

}  // namespace rr
