// The store's file access on POSIX systems: open/read/write/fsync/rename and flock.
#pragma once

#include "../../engine_only.h"
#include "engine/store/file_system.h"

namespace rr {

// Implements the FileSystem interface and declares no data members of its own. Each member is an
// `override`, so a signature changed here but not in the base stops compiling.
class PosixFileSystem final : public FileSystem {
public:
    ReadResult Read(const std::filesystem::path& file) override;
    std::string CreateFolder(const std::filesystem::path& folder) override;
    std::string Write(const std::filesystem::path& file, const std::string& text) override;
    std::string Flush(const std::filesystem::path& file) override;
    std::string Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    // Kept apart from Flush because on POSIX syncing a file does not sync its directory entry: a
    // rename is sure to survive a power loss only once the folder has been synced too.
    std::string FlushFolder(const std::filesystem::path& folder) override;
    std::string Remove(const std::filesystem::path& file) override;
    std::filesystem::path TemporaryName(const std::filesystem::path& file) override;
    bool Exists(const std::filesystem::path& path) override;
    std::vector<std::string> Names(const std::filesystem::path& folder) override;
    void RemoveLeftovers(const std::filesystem::path& file) override;
    LockResult Lock(const std::filesystem::path& file) override;
};

}  // namespace rr
