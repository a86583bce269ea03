// The store's file access on POSIX systems: open/read/write/fsync/rename and flock.
#pragma once

#include "engine/store/file_system.h"

namespace rr {

class PosixFileSystem final : public FileSystem {
public:
    ReadResult Read(const std::filesystem::path& file) override;
    std::string CreateFolder(const std::filesystem::path& folder) override;
    std::string Replace(const std::filesystem::path& file, const std::string& text) override;
    std::string Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    std::string Remove(const std::filesystem::path& file) override;
    bool Exists(const std::filesystem::path& path) override;
    void RemoveLeftovers(const std::filesystem::path& file) override;
    LockResult Lock(const std::filesystem::path& file) override;
};

}  // namespace rr
