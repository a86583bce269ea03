// FileStore: loads prefs.json leniently (bad entries skipped, huge integers clamped, a corrupt
// file moved aside) and saves it through the file system's atomic replace.
#include "engine/store/file_store.h"

#include <cstdio>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/prefs_reader.h"

namespace rr {
namespace fs = std::filesystem;

namespace {

// Keys as JSON strings: quoted, and readable even when a key holds invalid UTF-8.
std::string JoinKeys(const std::vector<std::string>& keys) {
    std::string out;
    for (const std::string& key : keys) {
        out += (out.empty() ? "" : ", ") + nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return out;
}

}  // namespace

FileStore::FileStore(FileSystem& files, const fs::path& folder)
    : files_(files), folder_(folder.empty() ? fs::path(".") : folder), path_(folder_ / "prefs.json") {
    if (const std::string error = files_.CreateFolder(folder_); !error.empty()) {
        std::fprintf(stderr, "prefs: %s\n", error.c_str());
    }
    Lock();
    Load();
}

int32_t FileStore::GetInt(const std::string& key, int32_t defaultValue) const {
    if (!numericStrings_.contains(key)) return MemoryStore::GetInt(key, defaultValue);
    bool clamped = false;
    const std::string text = GetString(key);
    const int32_t value = *PrefsReader::WholeNumber(text, &clamped);
    if (toldNumeric_.insert(key).second) {
        std::fprintf(stderr, "prefs: %s: \"%s\" holds the string \"%s\"; reading it as the number %d\n",
                     path_.c_str(), key.c_str(), text.c_str(), value);
    }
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
    if (refusal_.empty()) files_.RemoveLeftovers(path_);
    const FileSystem::ReadResult read = files_.Read(path_);
    switch (read.status) {
        case FileSystem::ReadResult::Status::Missing:
            return;
        case FileSystem::ReadResult::Status::Failed:
            // Never overwritten: it may hold the player's progress.
            unreadable_ = true;
            std::fprintf(stderr, "prefs: cannot read %s (%s); it is moved aside before the first save\n",
                         path_.c_str(), read.error.c_str());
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
            std::fprintf(stderr, "prefs: %s is corrupt; moved it to %s and starting empty\n", path_.c_str(),
                         aside.c_str());
        } else {
            copyAside_ = text;
            std::fprintf(stderr, "prefs: %s is corrupt and could not be moved to %s (%s); starting empty\n",
                         path_.c_str(), aside.c_str(), error.c_str());
        }
        return;
    }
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
    if (!read.skipped.empty()) {
        std::fprintf(stderr, "prefs: %s: skipped values that are not 32-bit integers or strings: %s\n", path_.c_str(),
                     JoinKeys(read.skipped).c_str());
    }
    if (!read.clamped.empty()) {
        std::fprintf(stderr, "prefs: %s: clamped integers to the 32-bit range: %s\n", path_.c_str(),
                     JoinKeys(read.clamped).c_str());
    }
    if (read.endsEarly) {
        std::fprintf(stderr, "prefs: %s breaks off after %zu readable entries; kept those\n", path_.c_str(),
                     read.entries.size());
    }
    if (read.trailing) std::fprintf(stderr, "prefs: %s: ignored the bytes after the closing brace\n", path_.c_str());
    if (read.Lossy() && refusal_.empty()) {
        // The first save would drop what could not be read: keep the original now.
        copyAside_ = text;
        KeepAside();
    }
}

bool FileStore::KeepAside() {
    std::string error;
    if (unreadable_) {
        const fs::path aside = AsidePath(".unreadable");
        error = files_.Rename(path_, aside);
        if (error.empty()) {
            unreadable_ = false;
            std::fprintf(stderr, "prefs: moved the unreadable %s to %s\n", path_.c_str(), aside.c_str());
        }
    } else if (copyAside_) {
        const fs::path aside = AsidePath(".corrupt");
        error = files_.Replace(aside, *copyAside_);
        if (error.empty()) {
            copyAside_.reset();
            std::fprintf(stderr, "prefs: kept the original of %s as %s\n", path_.c_str(), aside.c_str());
        }
    }
    if (error.empty()) return true;
    if (!toldNotSaving_) {
        toldNotSaving_ = true;
        std::fprintf(stderr, "prefs: not saving over %s until it is kept aside (%s); keeping the values in memory\n",
                     path_.c_str(), error.c_str());
    }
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
        for (const auto& [key, value] : Entries()) {
            std::visit([&json, &key](const auto& v) { json[key] = v; }, value);
        }
        // Invalid UTF-8 in a key or value is replaced rather than thrown about.
        error = files_.Replace(path_, json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
    }
    if (!error.empty()) {
        std::fprintf(stderr, "prefs: could not save %s (%s); keeping the values in memory\n", path_.c_str(),
                     error.c_str());
    }
}

}  // namespace rr
