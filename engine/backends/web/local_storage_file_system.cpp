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
        const size = lengthBytesUTF8(text) + 1;
        const buffer = _malloc(size);
        stringToUTF8(text, buffer, size);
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
        window.localStorage.removeItem(UTF8ToString(key));
        return true;
    } catch (e) {
        return false;
    }
});
// clang-format on

class NoLock final : public FileLock {};

}  // namespace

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

std::string LocalStorageFileSystem::Replace(const fs::path& file, const std::string& text) {
    if (SetEntry(file.c_str(), text.c_str())) return {};
    return "the browser refused to store " + file.string() + " (local storage full or switched off)";
}

std::string LocalStorageFileSystem::Rename(const fs::path& from, const fs::path& to) {
    const ReadResult read = Read(from);
    if (read.status != ReadResult::Status::Read) return "cannot read " + from.string();
    // Copied before the old entry goes, so a closed tab leaves at least one of the two.
    if (std::string error = Replace(to, read.text); !error.empty()) return error;
    if (!RemoveEntry(from.c_str())) return "the browser refused to remove " + from.string();
    return {};
}

std::string LocalStorageFileSystem::Remove(const fs::path& file) {
    if (!RemoveEntry(file.c_str())) return "the browser refused to remove " + file.string();
    return {};
}

bool LocalStorageFileSystem::Exists(const fs::path& path) { return Read(path).status != ReadResult::Status::Missing; }

void LocalStorageFileSystem::RemoveLeftovers(const fs::path&) {}

FileSystem::LockResult LocalStorageFileSystem::Lock(const fs::path&) {
    LockResult result;
    result.lock = std::make_unique<NoLock>();
    return result;
}

}  // namespace rr
