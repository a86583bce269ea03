// The game's PrefStore: values in memory, mirrored to <folder>/prefs.json. Every write replaces
// the whole file atomically, so a crash at any moment leaves either the old or the new content.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>

#include "../engine_only.h"
#include "engine/store/file_system.h"
#include "engine/store/memory_store.h"
#include "engine/store/prefs_reader.h"

namespace rr {

class FileStore final : public MemoryStore {
public:
    // Creates the folder (with parents) if missing, locks it for this process and loads its
    // prefs.json, keeping every entry that can be read. A file that is not a JSON object is moved
    // aside to prefs.json.corrupt (or .corrupt.1, .2, ...); one read only in part stays and a copy
    // of it is kept there; one that cannot be read is moved aside to prefs.json.unreadable before
    // the first save. For a file that is no JSON object or cannot be read, the values come from
    // prefs.json.backup, the copy every save leaves, when that is whole. Problems are reported
    // through the log; nothing throws.
    FileStore(FileSystem& files, const std::filesystem::path& folder);

    // A string in the file that holds a whole number (a hand edit) reads as that number.
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override;
    void SetInt(const std::string& key, int32_t value) override;
    void SetString(const std::string& key, const std::string& value) override;
    // The file is written once, when the outermost batch ends.
    void Batch(const std::function<void()>& writes) override;

    const std::filesystem::path& Path() const { return path_; }
    // Non-empty when another process holds the folder: this store then reads but never writes.
    const std::string& Refusal() const { return refusal_; }

private:
    void Lock();
    void Load();
    void Take(const std::string& text);
    void TakeEntries(const PrefsReader::Result& read);
    // After prefs.json proved unusable: the copy of the last save, when it is whole.
    void TakeBackup();
    // Before a save replaces the file: false while what must be kept could not be put aside.
    bool KeepAside();
    std::filesystem::path AsidePath(const char* suffix) const;
    void Written();
    void Save();

    FileSystem& files_;
    std::filesystem::path folder_;
    std::filesystem::path path_;
    std::filesystem::path backupPath_;  // a copy of the last save
    std::unique_ptr<FileLock> lock_;
    std::string refusal_;
    bool unreadable_ = false;               // prefs.json exists but could not be read
    std::optional<std::string> copyAside_;  // a file read only in part, still to be kept
    std::set<std::string> numericStrings_;  // loaded strings that hold whole numbers
    int batchDepth_ = 0;
    bool unsaved_ = false;
};

}  // namespace rr
