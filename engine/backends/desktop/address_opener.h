// Opens addresses with the desktop's opener (xdg-open), the address as its one argument and no
// shell in between. A desktop has no app store: a "market://details?id=..." address goes to the
// store page's web fallback from the settings.
#pragma once

#include <optional>
#include <string>

namespace rr {

// The web address a desktop opens for `address`; none for anything but http(s) and store links.
std::optional<std::string> DesktopAddress(const std::string& address);

// Starts the opener without waiting for it; warns when the address is refused.
void OpenOnDesktop(const std::string& address);

}  // namespace rr
