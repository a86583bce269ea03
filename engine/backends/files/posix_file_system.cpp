// PosixFileSystem: temporary files are named <file>.tmp-<pid>-<n>, so a leftover names the
// writer that left it and is removed only once that writer is gone.
#include "engine/backends/files/posix_file_system.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace rr {
namespace fs = std::filesystem;

namespace {

// Far beyond any store the game writes; a bigger file is not read into memory.
constexpr off_t kLargestRead = off_t(64) << 20;

// Takes the error as a number, because building the message could itself change errno.
std::string Failure(const char* step, const fs::path& path, int error) {
    return std::string(step) + " " + path.string() + ": " + std::strerror(error);
}

// One write may accept only part of the text: if 60 of 100 bytes go out, the next call starts at
// byte 60. An interrupted call is retried. On false, errno still holds the cause.
bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno != EINTR) return false;
        if (n > 0) done += size_t(n);
    }
    return true;
}

// The writer's pid in a leftover's name, or 0 for a name from before temporary names were unique.
pid_t WriterOf(const std::string& suffix) {
    // The suffix is what follows ".tmp" in the name. For "-123-4" strtol stops at the second dash
    // and gives 123; "-123" or "x" gives -1, which RemoveLeftovers leaves alone.
    if (suffix.empty()) return 0;
    if (suffix[0] != '-') return -1;
    char* end = nullptr;
    const long pid = std::strtol(suffix.c_str() + 1, &end, 10);
    return (pid > 0 && end && *end == '-') ? pid_t(pid) : -1;
}

// One open lock file per path and process: flock would refuse a second store of this process.
class SharedLock final : public FileLock {
public:
    // Does not count itself as a user: Lock has already done so under the mutex.
    explicit SharedLock(std::string key) : key_(std::move(key)) {}
    ~SharedLock() override {
        // The mutex is not recursive, so a SharedLock must not be destroyed by a thread that
        // already holds it.
        std::lock_guard<std::mutex> guard(Mutex());
        // Closing the descriptor is what releases the flock, so it waits for the last user of the
        // path.
        if (--Held()[key_].users == 0) {
            ::close(Held()[key_].fd);
            Held().erase(key_);
        }
    }

    // The descriptor is valid only while users is above 0.
    struct Entry {
        int fd = -1;
        int users = 0;
    };
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
    // Read or change the map only with Mutex() held.
    static std::map<std::string, Entry>& Held() {
        static std::map<std::string, Entry> held;
        return held;
    }

private:
    std::string key_;
};

}  // namespace

FileSystem::ReadResult PosixFileSystem::Read(const fs::path& file) {
    ReadResult result;
    // O_NONBLOCK: opening a FIFO must not wait for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // The untouched result stands for a missing file, which callers can tell from a failed
        // read.
        if (errno == ENOENT || errno == ENOTDIR) return result;  // no file, or no folder for it
        result.status = ReadResult::Status::Failed;
        result.error = Failure("open", file, errno);
        return result;
    }
    struct stat info {};
    // Failure is assumed from here on; only reaching the end of the file turns the status to Read.
    result.status = ReadResult::Status::Failed;
    // Checks the open descriptor rather than the path, so the file examined is the very one that
    // is read.
    if (::fstat(fd, &info) != 0) {
        result.error = Failure("stat", file, errno);
    } else if (!S_ISREG(info.st_mode)) {
        result.error = file.string() + " is not a regular file";
    } else if (info.st_size > kLargestRead) {
        result.error = file.string() + " is too large (" + std::to_string(info.st_size) + " bytes)";
    } else {
        char buffer[16384];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result.error = Failure("read", file, errno);
                break;
            }
            if (n == 0) {
                result.status = ReadResult::Status::Read;
                break;
            }
            result.text.append(buffer, size_t(n));
        }
    }
    ::close(fd);
    // A read that breaks off midway must not hand out half a file.
    if (result.status == ReadResult::Status::Failed) result.text.clear();
    return result;
}

std::string PosixFileSystem::CreateFolder(const fs::path& folder) {
    std::error_code ec;
    // A folder that already exists is no error here.
    fs::create_directories(folder, ec);
    return ec ? "cannot create folder " + folder.string() + ": " + ec.message() : std::string();
}

std::string PosixFileSystem::Write(const fs::path& file, const std::string& text) {
    // O_EXCL makes an existing file or link of that name an error, so Write only creates;
    // replacing a file is left to Rename.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Failure("open", file, errno);
    bool ok = WriteAll(fd, text);
    // Saved before close, which may overwrite errno. A close that fails after good writes is an
    // error too, since some file systems report a failed write only then.
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    return ok ? std::string() : Failure("write", file, error);
}

std::string PosixFileSystem::Flush(const fs::path& file) {
    // fsync reaches every page of the file, whichever descriptor wrote it.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Failure("open", file, errno);
    const bool ok = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    return ok ? std::string() : Failure("fsync", file, error);
}

std::string PosixFileSystem::Rename(const fs::path& from, const fs::path& to) {
    // An existing target is replaced in one step, so a reader sees either the old file or the new
    // one.
    return ::rename(from.c_str(), to.c_str()) == 0 ? std::string() : Failure("rename to", to, errno);
}

std::string PosixFileSystem::FlushFolder(const fs::path& folder) {
    // A new, renamed or removed name is recorded in the folder, so syncing the file alone does not
    // make that change durable.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return Failure("open", folder, errno);
    const bool ok = ::fsync(dir) == 0;
    const int error = errno;
    ::close(dir);
    return ok ? std::string() : Failure("fsync", folder, error);
}

fs::path PosixFileSystem::TemporaryName(const fs::path& file) {
    // Shared by all stores and threads of the process, so no two calls get the same number:
    // process 123 gets save.tmp-123-0 and then save.tmp-123-1 for "save".
    static std::atomic<unsigned> count{0};
    return file.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(count++);
}

std::vector<std::string> PosixFileSystem::Names(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // An error ends the listing and keeps the names found so far; a missing folder gives an empty
    // list.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    return names;
}

std::string PosixFileSystem::Remove(const fs::path& file) {
    // A file that is already gone counts as removed, and the folder is still synced.
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) return Failure("remove", file, errno);
    return FlushFolder(FolderOf(file));
}

bool PosixFileSystem::Exists(const fs::path& path) {
    struct stat info {};
    // lstat counts a dangling symbolic link as existing. Errors such as a denied permission also
    // answer true, so false means the path was found to be absent.
    return ::lstat(path.c_str(), &info) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

void PosixFileSystem::RemoveLeftovers(const fs::path& file) {
    const std::string prefix = file.filename().string() + ".tmp";
    std::error_code ec;
    for (fs::directory_iterator it(FolderOf(file), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const pid_t writer = WriterOf(name.substr(prefix.size()));
        // Skips names that do not follow the pattern, and this process's own files, which another
        // thread may be writing.
        if (writer < 0 || writer == ::getpid()) continue;
        // Signal 0 only tests whether the process exists. A refusal for lack of permission still
        // proves that it does, so ESRCH alone marks the writer as gone.
        if (writer > 0 && (::kill(writer, 0) == 0 || errno != ESRCH)) continue;  // still writing
        ::unlink(it->path().c_str());
    }
}

FileSystem::LockResult PosixFileSystem::Lock(const fs::path& file) {
    LockResult result;
    std::error_code ec;
    // Different spellings of a path must share one entry: "a/../save.lock" and "save.lock" give
    // the same key. Symbolic links are not resolved.
    const std::string key = fs::absolute(file, ec).lexically_normal().string();
    // Held to the end, so two threads cannot both find no users and open the file twice.
    std::lock_guard<std::mutex> guard(SharedLock::Mutex());
    SharedLock::Entry& entry = SharedLock::Held()[key];
    if (entry.users == 0) {
        // flock needs no write access, so a lock file left by another user still serves. Never
        // through a symbolic link, and never waiting on a FIFO.
        const int fd = ::open(file.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        struct stat info {};
        if (fd < 0) {
            result.noFolder = errno == ENOENT || errno == ENOTDIR;
            result.error = errno == ELOOP ? file.string() + " is a symbolic link, which the game does not follow"
                                          : Failure("open", file, errno);
        } else if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            result.error = file.string() + " is not a regular file";
            ::close(fd);
        } else if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // LOCK_NB makes flock return at once, and EWOULDBLOCK then means that someone else
            // holds the lock.
            result.busy = errno == EWOULDBLOCK;
            result.error = result.busy ? file.string() + " is held by another process" : Failure("lock", file, errno);
            ::close(fd);
        } else {
            entry.fd = fd;
        }
        if (!result.error.empty()) {
            // The lookup above created the entry, so a failed attempt takes it out again. The
            // reference is dead after this.
            SharedLock::Held().erase(key);
            return result;
        }
    }
    // First and later users both pass here; each SharedLock takes its count back when destroyed.
    ++entry.users;
    result.lock = std::make_unique<SharedLock>(key);
    return result;
}

}  // namespace rr
