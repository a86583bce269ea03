// TempFolder: mkdtemp under the system temporary folder.
#include "tests/support/temp_folder.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace rr {

TempFolder::TempFolder() {
    // mkdtemp writes a unique ending over the six X's in place, so the string has to be writable
    // and holds the real folder name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "rr-store-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // With an error_code, a failed removal is not thrown as a filesystem_error, which would end
    // the program if it left a destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string ReadText(const std::filesystem::path& file) {
    // Binary mode keeps line endings as they are. A file that can't be opened reads as empty text.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

std::vector<std::filesystem::path> TemporaryFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // The prefix also matches names with a further ending, but not prefs.json itself.
        if (entry.path().filename().string().starts_with("prefs.json.tmp")) found.push_back(entry.path());
    }
    return found;
}

}  // namespace rr
