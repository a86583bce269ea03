// RecordingFileSystem: names the files by their names alone, and every temporary one as
// <file>.tmp, so that a test's expected steps read the same in any folder.
#include "tests/store/recording_file_system.h"

#include <signal.h>

namespace rr {
namespace fs = std::filesystem;

namespace {

// Cuts the name just after ".tmp", whose length is the 4 below, when a "-" follows:
// "prefs.json.tmp-12" becomes "prefs.json.tmp". Other names pass through whole.
std::string Name(const fs::path& path) {
    const std::string name = path.filename().string();
    const size_t temp = name.find(".tmp-");
    return temp == std::string::npos ? name : name.substr(0, temp + 4);
}

}  // namespace

// Callers record a step before they touch the disk, so a kill leaves that step undone. The push
// comes first to make the size the step's 1-based number: with killAt 3, two steps have reached
// the disk. SIGKILL can't be caught, so no destructor tidies up.
void RecordingFileSystem::Step(const std::string& step) {
    steps.push_back(step);
    if (steps.size() == killAt) ::raise(SIGKILL);
}

std::string RecordingFileSystem::Write(const fs::path& file, const std::string& text) {
    Step("write " + Name(file));
    return disk_.Write(file, text);
}

std::string RecordingFileSystem::Flush(const fs::path& file) {
    Step("flush " + Name(file));
    return disk_.Flush(file);
}

std::string RecordingFileSystem::Rename(const fs::path& from, const fs::path& to) {
    Step("rename " + Name(from) + " " + Name(to));
    return disk_.Rename(from, to);
}

std::string RecordingFileSystem::FlushFolder(const fs::path& folder) {
    Step("flush folder");
    return disk_.FlushFolder(folder);
}

std::string RecordingFileSystem::Remove(const fs::path& file) {
    Step("remove " + Name(file));
    return disk_.Remove(file);
}

fs::path RecordingFileSystem::TemporaryName(const fs::path& file) { return disk_.TemporaryName(file); }

FileSystem::LockResult RecordingFileSystem::Lock(const fs::path& file) {
    // With lockError set the real lock is not tried, so the failure doesn't depend on who else
    // holds the file.
    if (lockError.empty()) return disk_.Lock(file);
    LockResult failed;
    failed.error = lockError;
    return failed;
}

}  // namespace rr
