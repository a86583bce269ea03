// FileStore: loads prefs.json leniently (bad entries skipped, huge integers clamped, a corrupt
// file moved aside) and saves it through a temporary file, fsync and rename.
#include "engine/store/file_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace rr {
namespace fs = std::filesystem;

namespace {

// The entry as a 32-bit integer clamped into range, or nothing when it is not a whole number.
std::optional<int32_t> AsInt32(const nlohmann::json& value, bool& clamped) {
    constexpr int32_t lo = std::numeric_limits<int32_t>::min();
    constexpr int32_t hi = std::numeric_limits<int32_t>::max();
    if (value.is_number_unsigned()) {
        const uint64_t v = value.get<uint64_t>();
        clamped = v > uint64_t(hi);
        return int32_t(std::min(v, uint64_t(hi)));
    }
    if (value.is_number_integer()) {
        const int64_t v = value.get<int64_t>();
        clamped = v < lo || v > hi;
        return int32_t(std::clamp<int64_t>(v, lo, hi));
    }
    if (value.is_number_float()) {
        // Integers too long for 64 bits arrive here, as do numbers written like 250.0.
        const double v = value.get<double>();
        if (!std::isfinite(v) || v != std::trunc(v)) return std::nullopt;
        clamped = v < lo || v > hi;
        return int32_t(std::clamp(v, double(lo), double(hi)));
    }
    return std::nullopt;
}

std::string JoinKeys(const std::vector<std::string>& keys) {
    std::string out;
    for (const std::string& key : keys) out += (out.empty() ? "\"" : ", \"") + key + "\"";
    return out;
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno != EINTR) return false;
        if (n > 0) done += size_t(n);
    }
    return true;
}

std::string Failure(const char* step, const fs::path& path, int error) {
    return std::string(step) + " " + path.string() + ": " + std::strerror(error);
}

}  // namespace

FileStore::FileStore(const fs::path& folder)
    : folder_(folder.empty() ? fs::path(".") : folder),
      path_(folder_ / "prefs.json"),
      tempPath_(folder_ / "prefs.json.tmp") {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        std::fprintf(stderr, "prefs: cannot create folder %s: %s\n", folder_.c_str(),
                     ec.message().c_str());
    }
    Load();
}

void FileStore::SetInt(const std::string& key, int32_t value) {
    MemoryStore::SetInt(key, value);
    Written();
}

void FileStore::SetString(const std::string& key, const std::string& value) {
    MemoryStore::SetString(key, value);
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

void FileStore::Load() {
    std::error_code ec;
    // Left by a writer that died before its rename; the real file is intact.
    fs::remove(tempPath_, ec);

    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        const int error = errno;
        if (fs::exists(path_, ec)) {
            std::fprintf(stderr, "prefs: cannot read %s: %s; starting empty\n", path_.c_str(),
                         std::strerror(error));
        }
        return;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object()) {
        MoveAside();
        return;
    }

    std::vector<std::string> skipped;
    std::vector<std::string> clamped;
    for (const auto& [key, value] : json.items()) {
        bool wasClamped = false;
        if (value.is_string()) {
            MemoryStore::SetString(key, value.get<std::string>());
        } else if (const std::optional<int32_t> number = AsInt32(value, wasClamped)) {
            MemoryStore::SetInt(key, *number);
            if (wasClamped) clamped.push_back(key);
        } else {
            skipped.push_back(key);
        }
    }
    if (!skipped.empty()) {
        std::fprintf(stderr, "prefs: %s: skipped entries that are not integers or strings: %s\n",
                     path_.c_str(), JoinKeys(skipped).c_str());
    }
    if (!clamped.empty()) {
        std::fprintf(stderr, "prefs: %s: clamped integers to the 32-bit range: %s\n",
                     path_.c_str(), JoinKeys(clamped).c_str());
    }
}

void FileStore::MoveAside() const {
    // Keeps every earlier corrupt file: each may hold a player's progress worth recovering.
    std::error_code ec;
    fs::path aside = path_.string() + ".corrupt";
    for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) {
        aside = path_.string() + ".corrupt." + std::to_string(n);
    }
    fs::rename(path_, aside, ec);
    if (ec) {
        std::fprintf(stderr,
                     "prefs: %s is corrupt and could not be moved to %s (%s); starting empty\n",
                     path_.c_str(), aside.c_str(), ec.message().c_str());
    } else {
        std::fprintf(stderr, "prefs: %s is corrupt; moved it to %s and starting empty\n",
                     path_.c_str(), aside.c_str());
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
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : Entries()) {
        std::visit([&json, &key](const auto& v) { json[key] = v; }, value);
    }
    // Invalid UTF-8 in a key or value is replaced rather than thrown about.
    const std::string text =
        json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    const std::string error = ReplaceFile(text);
    if (!error.empty()) {
        std::fprintf(stderr, "prefs: could not save %s (%s); keeping the values in memory\n",
                     path_.c_str(), error.c_str());
    }
}

std::string FileStore::ReplaceFile(const std::string& text) const {
    const int fd = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Failure("open", tempPath_, errno);
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(tempPath_.c_str());
        return Failure("write", tempPath_, error);
    }
    if (::rename(tempPath_.c_str(), path_.c_str()) != 0) {
        error = errno;
        ::unlink(tempPath_.c_str());
        return Failure("rename to", path_, error);
    }
    // The rename itself is durable only once the folder is synced.
    const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return Failure("open", folder_, errno);
    ok = ::fsync(dir) == 0;
    error = errno;
    ::close(dir);
    return ok ? std::string() : Failure("fsync", folder_, error);
}

}  // namespace rr
