// The player's store on this machine: prefs.json in the data folder, on the POSIX file system.
#pragma once

#include <string>

#include "engine/backends/posix/posix_file_system.h"
#include "engine/store/file_store.h"

namespace rr {

class PlayerStore {
public:
    // `dataDir`: the command line's folder, empty for the player's data folder.
    explicit PlayerStore(const std::string& dataDir);

    FileStore& Store() { return store_; }
    // False, after saying why on stderr, when another copy of the game holds the folder.
    bool Usable() const;

private:
    PosixFileSystem files_;
    FileStore store_;
};

}  // namespace rr
