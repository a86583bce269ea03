// The game's PrefStore: values in memory, mirrored to <folder>/prefs.json. Every write replaces
// the whole file atomically, so a crash at any moment leaves either the old or the new content.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "../engine_only.h"
#include "engine/store/file_system.h"
#include "engine/store/memory_store.h"
#include "engine/store/prefs_reader.h"

namespace rr {

class FileStore final : public MemoryStore {
public:
    // Far beyond the store the game writes (a few hundred bytes); a larger file is kept aside
    // rather than read, as each save of it would stall the game.
    static constexpr size_t kLargestFile = size_t(1) << 20;
    // The newest copies of damaged files kept as prefs.json.corrupt, .corrupt.1, ...
    static constexpr int kCorruptCopies = 10;

    // Creates the folder (with parents) if missing, locks it for this process and loads its
    // prefs.json, keeping every entry that can be read. A file that is not a JSON object is moved
    // aside to prefs.json.corrupt (or .corrupt.1, .2, ...); one read only in part stays and a copy
    // of it is kept there; one that cannot be read (or is too large) is moved aside to
    // prefs.json.unreadable before the first save. For a file that is missing, no JSON object or
    // cannot be read, the values come from prefs.json.backup, the copy every save leaves, when
    // that is whole, and are saved at once. Problems are reported through the log; nothing throws.
    FileStore(FileSystem& files, const std::filesystem::path& folder);

    // A string in the file that holds a number (a hand edit: "500", " 4,321", "+7", "12.0") reads
    // as that number; any other string read as a number keeps a copy of the file aside.
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override;
    void SetInt(const std::string& key, int32_t value) override;
    void SetString(const std::string& key, const std::string& value) override;
    // The file is written once, when the outermost batch ends.
    void Batch(const std::function<void()>& writes) override;

    const std::filesystem::path& Path() const { return path_; }
    // Non-empty when the folder cannot be held for this process (another copy holds it, or its
    // lock file cannot be used): this store then reads but never writes.
    const std::string& Refusal() const { return refusal_; }

private:
    void Lock();
    void Load();
    // True when the values came from the backup instead.
    bool Take(const std::string& text);
    // Every entry, or those of the keys in `only`.
    void TakeEntries(const PrefsReader::Result& read, const std::vector<std::string>& only = {});
    // The copy of the last save, when it is whole and not too large.
    std::optional<PrefsReader::Result> ReadBackup();
    // After prefs.json proved unusable or missing: true when the last save's values were taken.
    bool TakeBackup();
    // Before a save replaces the file: false while what must be kept could not be put aside.
    bool KeepAside();
    std::filesystem::path AsidePath(const char* suffix) const;
    void PruneCorruptCopies();
    void Written();
    void Save();
    void SaveBackup(const std::string& text);

    FileSystem& files_;
    std::filesystem::path folder_;
    std::filesystem::path path_;
    std::filesystem::path backupPath_;  // a copy of the last save
    std::unique_ptr<FileLock> lock_;
    std::string refusal_;
    bool unreadable_ = false;                       // prefs.json exists but could not be read
    std::string loadedText_;                        // the text the values were read from
    mutable std::optional<std::string> copyAside_;  // the original, still to be kept as .corrupt
    mutable bool originalKept_ = false;             // a copy of the original is kept already
    std::set<std::string> fileStrings_;             // strings as loaded from the file
    std::set<std::string> backupKeys_;              // what the backup holds
    std::string backupText_;                        // its text as last read or written
    int batchDepth_ = 0;
    bool unsaved_ = false;
};

}  // namespace rr
