// Settings overridden from the command line; everything else reads its default.
#include <cstdlib>
#include <map>

#include "platform/engine_settings.h"

namespace rr::Settings {

namespace {
std::map<std::string, std::string>& Overrides() {
    static std::map<std::string, std::string> values;
    return values;
}
}  // namespace

std::string Get(const std::string& key, const std::string& defaultValue) {
    auto it = Overrides().find(key);
    return it == Overrides().end() ? defaultValue : it->second;
}

// The override counts only if strtod consumes its whole text: "2.5" gives 2.5, while "2.5x" gives
// the default. Comparing `end` with the start rejects text in which no number was found.
double GetNumber(const std::string& key, double defaultValue) {
    auto it = Overrides().find(key);
    if (it == Overrides().end()) return defaultValue;
    char* end = nullptr;
    const double v = std::strtod(it->second.c_str(), &end);
    return (end && *end == '\0' && end != it->second.c_str()) ? v : defaultValue;
}

// Setting a key again replaces its earlier value.
void Set(const std::string& key, const std::string& value) { Overrides()[key] = value; }

}  // namespace rr::Settings
