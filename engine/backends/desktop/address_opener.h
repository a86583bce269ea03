// Opens addresses with the desktop's opener (xdg-open), the address as its one argument and no
// shell in between. A desktop has no app store: a "market://details?id=..." address goes to the
// store page's web fallback from the settings.
#pragma once

#include <string>

#include "../../engine_only.h"

namespace rr {

// Starts the opener without waiting for it; warns when the address is refused.
void OpenOnDesktop(const std::string& address);

}  // namespace rr
