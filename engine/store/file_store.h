// The game's PrefStore: values in memory, mirrored to <folder>/prefs.json. Every write replaces
// the whole file atomically, so a crash at any moment leaves either the old or the new content.
#pragma once

#include <filesystem>

#include "engine/store/memory_store.h"

namespace rr {

class FileStore final : public MemoryStore {
public:
    // Creates the folder (with parents) if missing and loads its prefs.json. A file that is not
    // a JSON object is moved aside to prefs.json.corrupt (or .corrupt.1, .2, ...) and the store
    // starts empty. Problems are reported on stderr; nothing throws.
    explicit FileStore(const std::filesystem::path& folder);

    void SetInt(const std::string& key, int32_t value) override;
    void SetString(const std::string& key, const std::string& value) override;
    // The file is written once, when the outermost batch ends.
    void Batch(const std::function<void()>& writes) override;

    const std::filesystem::path& Path() const { return path_; }

private:
    void Load();
    void MoveAside() const;
    void Written();
    void Save();
    // Empty on success, else what failed.
    std::string ReplaceFile(const std::string& text) const;

    std::filesystem::path folder_;
    std::filesystem::path path_;
    std::filesystem::path tempPath_;
    int batchDepth_ = 0;
    bool unsaved_ = false;
};

}  // namespace rr
