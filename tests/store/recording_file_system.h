// The real file system that writes down each step that changes the disk ("write prefs.json.tmp",
// "flush ...", "rename A B", "flush folder"), and can kill its process at a chosen one, as a
// crash or a power cut would stop it there.
#pragma once

#include <string>
#include <vector>

#include "engine/backends/files/posix_file_system.h"

namespace rr {

class RecordingFileSystem final : public FileSystem {
public:
    std::vector<std::string> steps;
    // 1-based: the process dies by SIGKILL just before this step; 0 never.
    size_t killAt = 0;
    std::string lockError;  // non-empty: every lock fails with it

    ReadResult Read(const std::filesystem::path& file) override { return disk_.Read(file); }
    std::string CreateFolder(const std::filesystem::path& folder) override { return disk_.CreateFolder(folder); }
    std::string Write(const std::filesystem::path& file, const std::string& text) override;
    std::string Flush(const std::filesystem::path& file) override;
    std::string Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    std::string FlushFolder(const std::filesystem::path& folder) override;
    std::string Remove(const std::filesystem::path& file) override;
    std::filesystem::path TemporaryName(const std::filesystem::path& file) override;
    bool Exists(const std::filesystem::path& path) override { return disk_.Exists(path); }
    std::vector<std::string> Names(const std::filesystem::path& folder) override { return disk_.Names(folder); }
    void RemoveLeftovers(const std::filesystem::path& file) override { disk_.RemoveLeftovers(file); }
    LockResult Lock(const std::filesystem::path& file) override;

private:
    void Step(const std::string& step);

    PosixFileSystem disk_;
};

}  // namespace rr
