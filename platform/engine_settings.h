// Settings with defaults that the command line may override (`--set key=value`), such as the
// advert unit ids and the simulated advert network.
#pragma once

#include <string>

namespace rr::Settings {

// "1" where the system asks for less motion on screen (a browser's prefers-reduced-motion).
inline constexpr const char* kSystemReducedMotion = "system.reduced_motion";

// The override when one was given, else `defaultValue`.
std::string Get(const std::string& key, const std::string& defaultValue);
double GetNumber(const std::string& key, double defaultValue);
void Set(const std::string& key, const std::string& value);

}  // namespace rr::Settings
