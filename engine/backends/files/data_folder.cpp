// Picks the data folder following the XDG base directory rules.
#include "engine/backends/files/data_folder.h"

#include <cstdlib>

namespace rr {

std::string DataFolder(const std::string& fromCommandLine) {
    if (!fromCommandLine.empty()) return fromCommandLine;
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/roostrush";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/roostrush";
    return "./roostrush-data";
}

}  // namespace rr
