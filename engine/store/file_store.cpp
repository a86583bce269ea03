// FileStore: loads prefs.json leniently (bad entries skipped, huge integers clamped, a corrupt
// file moved aside) and saves it through the file system's atomic replace.
#include "engine/store/file_store.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/store/prefs_reader.h"
#include "platform/log.h"

namespace rr {
namespace fs = std::filesystem;

namespace {

// Keys as JSON strings: quoted, and readable even when a key holds invalid UTF-8.
std::string JoinKeys(const std::vector<std::string>& keys) {
    std::string out;
    for (const std::string& key : keys) {
        out += (out.empty() ? "" : ", ") +
               nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return out;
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
    if (!numericStrings_.contains(key)) return MemoryStore::GetInt(key, defaultValue);
    bool clamped = false;
    const std::string text = GetString(key);
    const int32_t value = *PrefsReader::WholeNumber(text, &clamped);
    log::WarnOnce("prefs: " + path_.string() + ": \"" + key + "\" holds the string \"" + text +
                  "\"; reading it as the number " + std::to_string(value));
    return value;
}

void FileStore::SetInt(const std::string& key, int32_t value) {
    MemoryStore::SetInt(key, value);
    numericStrings_.erase(key);
    Written();
}

void FileStore::SetString(const std::string& key, const std::string& value) {
    MemoryStore::SetString(key, value);
    numericStrings_.erase(key);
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
    // Two copies of the game saving into one folder would each overwrite the other's progress.
    FileSystem::LockResult result = files_.Lock(folder_ / "prefs.lock");
    lock_ = std::move(result.lock);
    if (result.busy) {
        refusal_ = "another copy of the game is using the data folder " + folder_.string();
    }
}

void FileStore::Load() {
    // Only the copy that holds the folder changes files in it.
    if (refusal_.empty()) {
        files_.RemoveLeftovers(path_);
        files_.RemoveLeftovers(backupPath_);
    }
    const FileSystem::ReadResult read = files_.Read(path_);
    switch (read.status) {
        case FileSystem::ReadResult::Status::Missing:
            return;
        case FileSystem::ReadResult::Status::Failed:
            // Never overwritten: it may hold the player's progress.
            unreadable_ = true;
            log::Warn("prefs: cannot read " + path_.string() + " (" + read.error +
                      "); it is moved aside before the first save");
            TakeBackup();
            return;
        case FileSystem::ReadResult::Status::Read:
            Take(read.text);
            return;
    }
}

void FileStore::Take(const std::string& text) {
    const PrefsReader::Result read = PrefsReader::Read(text);
    if (!read.isObject) {
        const fs::path aside = AsidePath(".corrupt");
        const std::string error = refusal_.empty() ? files_.Rename(path_, aside) : "the folder is in use";
        if (error.empty()) {
            log::Warn("prefs: " + path_.string() + " is corrupt; moved it to " + aside.string() +
                      " and starting empty");
        } else {
            copyAside_ = text;
            log::Warn("prefs: " + path_.string() + " is corrupt and could not be moved to " + aside.string() + " (" +
                      error + "); starting empty");
        }
        TakeBackup();
        return;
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
    if (read.Lossy() && refusal_.empty()) {
        // The first save would drop what could not be read: keep the original now.
        copyAside_ = text;
        KeepAside();
    }
}

void FileStore::TakeEntries(const PrefsReader::Result& read) {
    for (const auto& [key, value] : read.entries) {
        if (const int32_t* number = std::get_if<int32_t>(&value)) {
            MemoryStore::SetInt(key, *number);
            numericStrings_.erase(key);
        } else {
            const std::string& string = std::get<std::string>(value);
            MemoryStore::SetString(key, string);
            bool clamped = false;
            if (PrefsReader::WholeNumber(string, &clamped)) {
                numericStrings_.insert(key);
            } else {
                numericStrings_.erase(key);
            }
        }
    }
}

void FileStore::TakeBackup() {
    // An emptied or unreadable file is not the player's data while the last save's copy is whole.
    const FileSystem::ReadResult backup = files_.Read(backupPath_);
    if (backup.status != FileSystem::ReadResult::Status::Read) return;
    const PrefsReader::Result read = PrefsReader::Read(backup.text);
    if (read.Lossy()) return;
    TakeEntries(read);
    log::Warn("prefs: took the values of the last save from " + backupPath_.string());
}

bool FileStore::KeepAside() {
    std::string error;
    if (unreadable_) {
        const fs::path aside = AsidePath(".unreadable");
        error = files_.Rename(path_, aside);
        if (error.empty()) {
            unreadable_ = false;
            log::Warn("prefs: moved the unreadable " + path_.string() + " to " + aside.string());
        }
    } else if (copyAside_) {
        const fs::path aside = AsidePath(".corrupt");
        error = files_.Replace(aside, *copyAside_);
        if (error.empty()) {
            copyAside_.reset();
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
    // Never over an earlier one: each may hold a player's progress worth recovering.
    const std::string base = path_.string() + suffix;
    fs::path aside = base;
    for (int n = 1; files_.Exists(aside); ++n) aside = base + "." + std::to_string(n);
    return aside;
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
        if (!refusal_.empty()) return;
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
        const std::string backupError = error.empty() ? files_.Replace(backupPath_, text) : std::string();
        if (!backupError.empty()) log::WarnOnce("prefs: could not keep a copy of the last save (" + backupError + ")");
    }
    if (!error.empty()) {
        log::Warn("prefs: could not save " + path_.string() + " (" + error + "); keeping the values in memory");
    }
}

}  // namespace rr
