// What the store needs of a file system, so that the store's logic runs wherever a backend can
// keep a few small files. Every call reports failure as text and never throws.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../engine_only.h"

namespace rr {

// Held while the store writes to its folder; released when destroyed (or the process ends).
class FileLock {
public:
    virtual ~FileLock() = default;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    struct ReadResult {
        enum class Status { Read, Missing, Failed };
        Status status = Status::Missing;
        std::string text;
        std::string error;  // when Failed
    };
    // The whole of a regular file. Anything else at the path (a folder, a FIFO, a device) fails
    // without blocking, as does a file too large to be read into memory.
    virtual ReadResult Read(const std::filesystem::path& file) = 0;

    // Each returns an empty string on success, else what failed.
    // Creates the folder and its parents when missing.
    virtual std::string CreateFolder(const std::filesystem::path& folder) = 0;

    // The steps of a durable replace. None of them alone survives a power cut.
    // Creates `file`, which must not exist yet, holding `text`.
    virtual std::string Write(const std::filesystem::path& file, const std::string& text) = 0;
    // Puts the file's content on the disk.
    virtual std::string Flush(const std::filesystem::path& file) = 0;
    virtual std::string Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Puts the folder's names (renames, new files) on the disk.
    virtual std::string FlushFolder(const std::filesystem::path& folder) = 0;
    // Removes the file; a missing one is no failure.
    virtual std::string Remove(const std::filesystem::path& file) = 0;
    // A name next to `file` for a temporary copy, unique to this writer so writers never share one.
    virtual std::filesystem::path TemporaryName(const std::filesystem::path& file) = 0;

    // Replaces the file's content in one step that survives a crash or a power cut: the old or
    // the new content. By default a temporary file written, flushed and renamed over it.
    virtual std::string Replace(const std::filesystem::path& file, const std::string& text);
    // A rename that survives a power cut.
    std::string Move(const std::filesystem::path& from, const std::filesystem::path& to);

    // True also for a path that exists but cannot be read.
    virtual bool Exists(const std::filesystem::path& path) = 0;
    // The names of the entries in `folder` (none when it cannot be listed).
    virtual std::vector<std::string> Names(const std::filesystem::path& folder) = 0;
    // Removes the temporary files of `file` whose writers are gone.
    virtual void RemoveLeftovers(const std::filesystem::path& file) = 0;

    struct LockResult {
        std::unique_ptr<FileLock> lock;
        bool busy = false;      // another process holds it
        bool noFolder = false;  // the folder is not there (yet)
        std::string error;      // when not locked
    };
    // An exclusive lock on `file` (created when missing) that other processes are refused while
    // it is held. Locks of one process on one file are shared.
    virtual LockResult Lock(const std::filesystem::path& file) = 0;

protected:
    static std::filesystem::path FolderOf(const std::filesystem::path& file);
};

}  // namespace rr
