// The durable replace and move, in terms of a backend's steps.
#include "engine/store/file_system.h"

namespace rr {
namespace fs = std::filesystem;

fs::path FileSystem::FolderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

std::string FileSystem::Replace(const fs::path& file, const std::string& text) {
    const fs::path temp = TemporaryName(file);
    std::string error = Write(temp, text);
    // Flushed before the rename: else a power cut can publish a name whose content never landed.
    if (error.empty()) error = Flush(temp);
    if (error.empty()) error = Rename(temp, file);
    if (!error.empty()) {
        Remove(temp);
        return error;
    }
    return FlushFolder(FolderOf(file));
}

std::string FileSystem::Move(const fs::path& from, const fs::path& to) {
    const std::string error = Rename(from, to);
    return error.empty() ? FlushFolder(FolderOf(to)) : error;
}

}  // namespace rr
