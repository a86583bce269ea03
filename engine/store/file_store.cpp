// FileStore: loads prefs.json leniently (bad entries skipped, huge integers clamped, a corrupt
// file moved aside) and saves it through the file system's atomic replace.
#include "engine/store/file_store.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/store/prefs_reader.h"
#include "platform/log.h"

namespace rr {
namespace fs = std::filesystem;

namespace {

// A key or value as a JSON string: quoted, readable even when it holds invalid UTF-8, and cut
// after 200 bytes.
std::string Shown(const std::string& text) {
    constexpr size_t kShown = 200;
    const std::string shown =
        nlohmann::json(text.substr(0, kShown)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return text.size() > kShown ? shown + "..." : shown;
}

std::string JoinKeys(const std::vector<std::string>& keys) {
    std::string out;
    for (const std::string& key : keys) out += (out.empty() ? "" : ", ") + Shown(key);
    return out;
}

// The number of a copy set aside: 0 for `base` itself, n for `base`.n.
std::optional<int> CopyNumber(const std::string& name, const std::string& base) {
    if (name == base) return 0;
    if (name.size() <= base.size() + 1 || name.size() > base.size() + 7) return std::nullopt;
    if (name.compare(0, base.size() + 1, base + ".") != 0) return std::nullopt;
    int n = 0;
    for (const char c : name.substr(base.size() + 1)) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

}  // namespace

FileStore::FileStore(FileSystem& files, const fs::path& folder)
    : files_(files),
      folder_(folder.empty() ? fs::path(".") : folder),
      path_(folder_ / "prefs.json"),
      backupPath_(folder_ / "prefs.json.backup") {
    if (const std::string error = files_.CreateFolder(folder_); !error.empty()) {
        log::Warn("prefs: " + error);
    }
    Lock();
    Load();
}

int32_t FileStore::GetInt(const std::string& key, int32_t defaultValue) const {
    if (!fileStrings_.contains(key)) return MemoryStore::GetInt(key, defaultValue);
    bool clamped = false;
    const std::string text = GetString(key);
    if (const std::optional<int32_t> value = PrefsReader::NearNumber(text, &clamped)) {
        log::WarnOnce("prefs: " + path_.string() + ": " + Shown(key) + " holds the string " + Shown(text) +
                      "; reading it as the number " + std::to_string(*value));
        return *value;
    }
    // The game's next write of this key would drop what the player had there.
    if (!originalKept_ && !copyAside_) copyAside_ = loadedText_;
    log::WarnOnce("prefs: " + path_.string() + ": " + Shown(key) + " holds the string " + Shown(text) +
                  ", which is no number; reading it as " + std::to_string(defaultValue) +
                  " and keeping a copy of the file as it was");
    return defaultValue;
}

void FileStore::SetInt(const std::string& key, int32_t value) {
    MemoryStore::SetInt(key, value);
    fileStrings_.erase(key);
    Written();
}

void FileStore::SetString(const std::string& key, const std::string& value) {
    MemoryStore::SetString(key, value);
    fileStrings_.erase(key);
    Written();
}

void FileStore::Batch(const std::function<void()>& writes) {
    // Saves even when `writes` throws, so the file does not lag behind the values in memory.
    struct EndOfBatch {
        FileStore& store;
        ~EndOfBatch() {
            if (--store.batchDepth_ == 0 && store.unsaved_) store.Save();
        }
    };
    ++batchDepth_;
    EndOfBatch end{*this};
    writes();
}

void FileStore::Lock() {
    // Two copies of the game saving into one folder would each overwrite the other's progress,
    // so a lock that cannot be taken is a refusal too.
    const fs::path lockPath = folder_ / "prefs.lock";
    FileSystem::LockResult result = files_.Lock(lockPath);
    lock_ = std::move(result.lock);
    if (result.busy) {
        refusal_ = "another copy of the game is using the data folder " + folder_.string() + "; close it first";
    } else if (!lock_ && !result.noFolder) {
        refusal_ = "cannot lock the data folder " + folder_.string() + " (" + result.error +
                   "), so another copy could be saving into it too; fix or remove " + lockPath.string();
    }
}

void FileStore::Load() {
    // Only the copy that holds the folder changes files in it.
    if (refusal_.empty()) {
        files_.RemoveLeftovers(path_);
        files_.RemoveLeftovers(backupPath_);
    }
    bool recovered = false;
    const FileSystem::ReadResult read = files_.Read(path_);
    if (read.status == FileSystem::ReadResult::Status::Missing) {
        // Also what a save cut short after the damaged file was moved aside leaves.
        recovered = TakeBackup();
    } else if (read.status == FileSystem::ReadResult::Status::Failed || read.text.size() > kLargestFile) {
        // Never overwritten: it may hold the player's progress.
        unreadable_ = true;
        const std::string why = read.status == FileSystem::ReadResult::Status::Failed
                                    ? read.error
                                    : std::to_string(read.text.size()) +
                                          " bytes, far beyond what the game writes; it reads at most " +
                                          std::to_string(kLargestFile) + " bytes";
        log::Warn("prefs: cannot read " + path_.string() + " (" + why + "); it is moved aside before the first save");
        recovered = TakeBackup();
    } else {
        loadedText_ = read.text;
        recovered = Take(read.text);
    }
    if (backupText_.empty()) {
        if (const std::optional<PrefsReader::Result> backup = ReadBackup()) {
            for (const auto& entry : backup->entries) backupKeys_.insert(entry.first);
        }
    }
    // Made durable now, while the backup is still the only whole copy.
    if (recovered && refusal_.empty()) Save();
}

bool FileStore::Take(const std::string& text) {
    const PrefsReader::Result read = PrefsReader::Read(text);
    if (!read.isObject) {
        const fs::path aside = AsidePath(".corrupt");
        const std::string error = refusal_.empty() ? files_.Move(path_, aside) : "the folder is in use";
        if (error.empty()) {
            originalKept_ = true;
            PruneCorruptCopies();
            log::Warn("prefs: " + path_.string() + " is corrupt; moved it to " + aside.string() +
                      " and starting empty");
        } else {
            copyAside_ = text;
            log::Warn("prefs: " + path_.string() + " is corrupt and could not be moved to " + aside.string() + " (" +
                      error + "); starting empty");
        }
        return TakeBackup();
    }
    TakeEntries(read);
    if (!read.skipped.empty()) {
        log::Warn("prefs: " + path_.string() +
                  ": skipped values that are not 32-bit integers or strings: " + JoinKeys(read.skipped));
    }
    if (!read.clamped.empty()) {
        log::Warn("prefs: " + path_.string() + ": clamped integers to the 32-bit range: " + JoinKeys(read.clamped));
    }
    if (read.endsEarly) {
        log::Warn("prefs: " + path_.string() + " breaks off after " + std::to_string(read.entries.size()) +
                  " readable entries; kept those");
    }
    if (read.trailing) log::Warn("prefs: " + path_.string() + ": ignored the bytes after the closing brace");
    if (!read.Lossy()) return false;
    // What the damaged file lacks, the last save may still hold.
    if (const std::optional<PrefsReader::Result> backup = ReadBackup()) {
        std::vector<std::string> taken;
        for (const auto& entry : backup->entries) {
            if (!HasKey(entry.first)) taken.push_back(entry.first);
        }
        TakeEntries(*backup, taken);
        for (const auto& entry : backup->entries) backupKeys_.insert(entry.first);
        if (!taken.empty()) log::Warn("prefs: took " + JoinKeys(taken) + " from " + backupPath_.string());
    }
    if (refusal_.empty()) {
        // The first save would drop what could not be read: keep the original now.
        copyAside_ = text;
        KeepAside();
    }
    return false;
}

void FileStore::TakeEntries(const PrefsReader::Result& read, const std::vector<std::string>& only) {
    for (const auto& [key, value] : read.entries) {
        if (!only.empty() && std::find(only.begin(), only.end(), key) == only.end()) continue;
        if (const int32_t* number = std::get_if<int32_t>(&value)) {
            MemoryStore::SetInt(key, *number);
            fileStrings_.erase(key);
        } else {
            MemoryStore::SetString(key, std::get<std::string>(value));
            fileStrings_.insert(key);
        }
    }
}

std::optional<PrefsReader::Result> FileStore::ReadBackup() {
    const FileSystem::ReadResult backup = files_.Read(backupPath_);
    if (backup.status != FileSystem::ReadResult::Status::Read || backup.text.size() > kLargestFile) return {};
    PrefsReader::Result read = PrefsReader::Read(backup.text);
    if (read.Lossy()) return {};
    backupText_ = backup.text;
    return read;
}

bool FileStore::TakeBackup() {
    // A missing, emptied or unreadable file is not the player's data while the last save's copy
    // is whole.
    const std::optional<PrefsReader::Result> backup = ReadBackup();
    if (!backup) return false;
    TakeEntries(*backup);
    // The text the values now come from, should one of them need keeping.
    loadedText_ = backupText_;
    originalKept_ = false;
    for (const auto& entry : backup->entries) backupKeys_.insert(entry.first);
    log::Warn("prefs: took the values of the last save from " + backupPath_.string());
    return true;
}

bool FileStore::KeepAside() {
    std::string error;
    if (unreadable_) {
        const fs::path aside = AsidePath(".unreadable");
        error = files_.Move(path_, aside);
        if (error.empty()) {
            unreadable_ = false;
            log::Warn("prefs: moved the unreadable " + path_.string() + " to " + aside.string());
        }
    } else if (copyAside_) {
        const fs::path aside = AsidePath(".corrupt");
        error = files_.Replace(aside, *copyAside_);
        if (error.empty()) {
            copyAside_.reset();
            originalKept_ = true;
            PruneCorruptCopies();
            log::Warn("prefs: kept the original of " + path_.string() + " as " + aside.string());
        }
    }
    if (error.empty()) return true;
    // Retried at every save, said once.
    log::WarnOnce("prefs: not saving over " + path_.string() + " until it is kept aside (" + error +
                  "); keeping the values in memory");
    return false;
}

fs::path FileStore::AsidePath(const char* suffix) const {
    // After the newest earlier one and never over one: each may hold progress worth recovering.
    const std::string base = path_.filename().string() + suffix;
    int next = 0;
    for (const std::string& name : files_.Names(folder_)) {
        if (const std::optional<int> n = CopyNumber(name, base)) next = std::max(next, *n + 1);
    }
    const auto named = [&](int n) { return folder_ / (n == 0 ? base : base + "." + std::to_string(n)); };
    while (files_.Exists(named(next))) ++next;
    return named(next);
}

void FileStore::PruneCorruptCopies() {
    const std::string base = path_.filename().string() + ".corrupt";
    std::vector<int> copies;
    for (const std::string& name : files_.Names(folder_)) {
        if (const std::optional<int> n = CopyNumber(name, base)) copies.push_back(*n);
    }
    std::sort(copies.begin(), copies.end());
    for (size_t i = 0; i + kCorruptCopies < copies.size(); ++i) {
        files_.Remove(folder_ / (copies[i] == 0 ? base : base + "." + std::to_string(copies[i])));
    }
}

void FileStore::Written() {
    if (batchDepth_ > 0) {
        unsaved_ = true;
    } else {
        Save();
    }
}

void FileStore::Save() {
    unsaved_ = false;
    if (!refusal_.empty()) return;
    std::string error = files_.CreateFolder(folder_);
    if (error.empty() && !lock_) {
        Lock();  // the folder may only now exist
        if (!refusal_.empty()) {
            log::Warn("prefs: " + refusal_ + "; playing on without saving to it");
            return;
        }
        if (!lock_) error = "cannot lock " + (folder_ / "prefs.lock").string();
    }
    if (error.empty() && !KeepAside()) return;
    if (error.empty()) {
        nlohmann::json json = nlohmann::json::object();
        for (const auto& entry : Entries()) {
            std::visit([&json, &entry](const auto& v) { json[entry.first] = v; }, entry.second);
        }
        // Invalid UTF-8 in a key or value is replaced rather than thrown about.
        const std::string text = json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
        error = files_.Replace(path_, text);
        // Written after the file, so one of the two always holds the last save whole.
        if (error.empty()) SaveBackup(text);
    }
    if (!error.empty()) {
        log::Warn("prefs: could not save " + path_.string() + " (" + error + "); keeping the values in memory");
    }
}

void FileStore::SaveBackup(const std::string& text) {
    if (text == backupText_) return;
    // Never replaced by a store that lacks what the backup holds: no play removes a key, so such
    // a store lost them outside the game.
    std::vector<std::string> lacking;
    for (const std::string& key : backupKeys_) {
        if (!HasKey(key)) lacking.push_back(key);
    }
    if (!lacking.empty()) {
        log::WarnOnce("prefs: keeping " + backupPath_.string() + " as it is: it holds values " + path_.string() +
                      " lacks (" + JoinKeys(lacking) + ")");
        return;
    }
    if (const std::string error = files_.Replace(backupPath_, text); !error.empty()) {
        log::WarnOnce("prefs: could not keep a copy of the last save (" + error + ")");
        return;
    }
    backupText_ = text;
    for (const auto& entry : Entries()) backupKeys_.insert(entry.first);
}

}  // namespace rr
