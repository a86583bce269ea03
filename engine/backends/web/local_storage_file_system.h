// The store's files in the browser's local storage: each file is one entry, keyed by its path.
// An entry is replaced whole and synchronously, so a tab closed at any moment keeps the old or the
// new content and needs no temporary files. Local storage has no folders and no locks: every tab
// of the page shares it, and the last tab to save wins.
#pragma once

#include "../../engine_only.h"
#include "engine/store/file_system.h"

namespace rr {

class LocalStorageFileSystem final : public FileSystem {
public:
    ReadResult Read(const std::filesystem::path& file) override;
    std::string CreateFolder(const std::filesystem::path& folder) override;
    // One entry set whole: already a step that a closed tab cannot tear.
    std::string Replace(const std::filesystem::path& file, const std::string& text) override;
    std::string Write(const std::filesystem::path& file, const std::string& text) override;
    std::string Flush(const std::filesystem::path& file) override;
    std::string Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    std::string FlushFolder(const std::filesystem::path& folder) override;
    std::string Remove(const std::filesystem::path& file) override;
    std::filesystem::path TemporaryName(const std::filesystem::path& file) override;
    bool Exists(const std::filesystem::path& path) override;
    std::vector<std::string> Names(const std::filesystem::path& folder) override;
    void RemoveLeftovers(const std::filesystem::path& file) override;
    LockResult Lock(const std::filesystem::path& file) override;
};

}  // namespace rr
