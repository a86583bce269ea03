/*
 * Ties a FileStore to the data folder and reports whether it can be used, taking an empty refusal
 * text as yes.
 */
#include "engine/backends/posix/player_store.h"

#include <cstdio>

#include "engine/backends/posix/data_folder.h"

namespace rr {

// files_ is declared before store_, so it is built first and destroyed last.
PlayerStore::PlayerStore(const std::string& dataDir) : store_(files_, DataFolder(dataDir)) {}

bool PlayerStore::Usable() const {
    if (store_.Refusal().empty()) return true;
    std::fprintf(stderr, "roostrush: %s; close it first, or give this one its own --data-dir\n",
                 store_.Refusal().c_str());
    return false;
}

}  // namespace rr
