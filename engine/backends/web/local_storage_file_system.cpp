/*
 * Presents the browser's localStorage as a file system, with the full path as the key and the
 * file's text as the value. The small JavaScript functions catch storage exceptions and, except
 * for the key listing, return a result that the C++ methods turn into a status or an error text.
 * Folders exist only as key prefixes, so the folder and flush calls have nothing to do and report
 * success with an empty string.
 */
#include "engine/backends/web/local_storage_file_system.h"

#include <emscripten.h>

#include <cstdlib>

namespace rr {
namespace fs = std::filesystem;

namespace {

// What GetEntry found. Storage may be switched off, full or refused to the page: each call
// says so rather than throw.
enum Entry { kMissing = 0, kRead = 1, kRefused = 2 };

// The entry's text in *out (to be freed) when it is there.
// clang-format off
EM_JS(int, GetEntry, (const char* key, char** out), {
    try {
        const text = window.localStorage.getItem(UTF8ToString(key));
        if (text === null) return 0;
        // One byte more than the UTF-8 length, for the terminating zero that stringToUTF8 writes.
        const size = lengthBytesUTF8(text) + 1;
        const buffer = _malloc(size);
        stringToUTF8(text, buffer, size);
        // Stores the pointer through out: HEAPU32 is indexed in 4-byte words, so the byte address
        // is divided by 4.
        HEAPU32[out >> 2] = buffer;
        return 1;
    } catch (e) {
        return 2;
    }
});
// clang-format on

// clang-format off
EM_JS(bool, SetEntry, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return true;
    } catch (e) {
        return false;
    }
});
// clang-format on

// clang-format off
EM_JS(bool, RemoveEntry, (const char* key), {
    try {
        // Removing a key that is not there raises no exception, so that case also returns true.
        window.localStorage.removeItem(UTF8ToString(key));
        return true;
    } catch (e) {
        return false;
    }
});
// clang-format on

// The keys of every entry, one a line, in *out (to be freed).
// clang-format off
EM_JS(void, EntryKeys, (char** out), {
    let keys = "";
    try {
        // If storage throws, the keys gathered so far are still returned, and the caller gets a
        // valid string, perhaps an empty one.
        for (let i = 0; i < window.localStorage.length; ++i) keys += window.localStorage.key(i) + "\n";
    } catch (e) {
    }
    const size = lengthBytesUTF8(keys) + 1;
    const buffer = _malloc(size);
    stringToUTF8(keys, buffer, size);
    HEAPU32[out >> 2] = buffer;
});
// clang-format on

class NoLock final : public FileLock {};

}  // namespace

// GetEntry allocates the text only when it returns kRead, so that is the one case that copies and
// frees it. The other two leave the pointer null.
FileSystem::ReadResult LocalStorageFileSystem::Read(const fs::path& file) {
    ReadResult result;
    char* text = nullptr;
    switch (GetEntry(file.c_str(), &text)) {
        case kRead:
            result.status = ReadResult::Status::Read;
            result.text = text;
            std::free(text);
            break;
        case kRefused:
            result.status = ReadResult::Status::Failed;
            result.error = "the browser refuses its local storage";
            break;
        case kMissing:
            result.status = ReadResult::Status::Missing;
            break;
    }
    return result;
}

std::string LocalStorageFileSystem::CreateFolder(const fs::path&) { return {}; }

// One setItem call swaps the whole value. If it throws, for instance because the quota is reached,
// the old entry stays as it was.
std::string LocalStorageFileSystem::Replace(const fs::path& file, const std::string& text) {
    if (SetEntry(file.c_str(), text.c_str())) return {};
    return "the browser refused to store " + file.string() + " (local storage full or switched off)";
}

std::string LocalStorageFileSystem::Write(const fs::path& file, const std::string& text) { return Replace(file, text); }

std::string LocalStorageFileSystem::Flush(const fs::path&) { return {}; }

std::string LocalStorageFileSystem::FlushFolder(const fs::path&) { return {}; }

fs::path LocalStorageFileSystem::TemporaryName(const fs::path& file) { return file.string() + ".tmp"; }

// Lists the direct children of a folder by filtering all keys of the page's storage. For the
// folder "/data", the key "/data/a.json" gives "a.json", while "/data/sub/b.json" is left out
// because a slash follows the prefix.
std::vector<std::string> LocalStorageFileSystem::Names(const fs::path& folder) {
    char* keys = nullptr;
    EntryKeys(&keys);
    const std::string prefix = folder.string() + "/";
    std::vector<std::string> names;
    std::string all = keys;
    std::free(keys);
    // Each key ends with a newline, the last one too, so the loop stops when no further newline is
    // found; an empty list yields no names.
    for (size_t at = 0, end; (end = all.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string key = all.substr(at, end - at);
        if (key.compare(0, prefix.size(), prefix) == 0 && key.find('/', prefix.size()) == std::string::npos) {
            names.push_back(key.substr(prefix.size()));
        }
    }
    return names;
}

std::string LocalStorageFileSystem::Rename(const fs::path& from, const fs::path& to) {
    const ReadResult read = Read(from);
    if (read.status != ReadResult::Status::Read) return "cannot read " + from.string();
    // Copied before the old entry goes, so a closed tab leaves at least one of the two.
    if (std::string error = Replace(to, read.text); !error.empty()) return error;
    // If this step fails, the text is already under the new name, so both entries exist while an
    // error is returned.
    if (!RemoveEntry(from.c_str())) return "the browser refused to remove " + from.string();
    return {};
}

std::string LocalStorageFileSystem::Remove(const fs::path& file) {
    if (!RemoveEntry(file.c_str())) return "the browser refused to remove " + file.string();
    return {};
}

// A refused read counts as existing, so storage that cannot be reached is not mistaken for a file
// that was never written.
bool LocalStorageFileSystem::Exists(const fs::path& path) { return Read(path).status != ReadResult::Status::Missing; }

void LocalStorageFileSystem::RemoveLeftovers(const fs::path&) {}

// Hands out a lock object that holds nothing, so other tabs on the same storage are not kept out.
FileSystem::LockResult LocalStorageFileSystem::Lock(const fs::path&) {
    LockResult result;
    result.lock = std::make_unique<NoLock>();
    return result;
}

}  // namespace rr
