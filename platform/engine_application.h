// What the game asks of the device outside the engine: opening an address in the system's
// browser or store. Only addresses from the game's settings are handed here.
#pragma once

#include <string>

namespace rr::Application {

void OpenURL(const std::string& address);

}  // namespace rr::Application
