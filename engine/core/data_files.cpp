/*
 * Reads and changes named files in the engine's data folder through its file system. Without a
 * file system, Read returns false, the changing calls return a message and PathOf returns an empty
 * string.
 */
#include "platform/data_files.h"

#include "engine/core/engine.h"

namespace rr::DataFiles {

namespace {
constexpr const char* kNoFolder = "no data folder";
}  // namespace

bool Read(const std::string& name, std::string* text) {
    Engine& engine = Engine::Get();
    if (!engine.files) return false;
    FileSystem::ReadResult read = engine.files->Read(engine.dataFolder / name);
    // On failure *text keeps what the caller had in it.
    if (read.status != FileSystem::ReadResult::Status::Read) return false;
    *text = std::move(read.text);
    return true;
}

std::string Replace(const std::string& name, const std::string& text) {
    Engine& engine = Engine::Get();
    return engine.files ? engine.files->Replace(engine.dataFolder / name, text) : kNoFolder;
}

std::string Remove(const std::string& name) {
    Engine& engine = Engine::Get();
    return engine.files ? engine.files->Remove(engine.dataFolder / name) : kNoFolder;
}

// The suffix goes after the whole name: "save.json" becomes "save.json.corrupt", which leaves the
// old name free for a new file.
std::string SetAside(const std::string& name) {
    Engine& engine = Engine::Get();
    if (!engine.files) return kNoFolder;
    return engine.files->Rename(engine.dataFolder / name, engine.dataFolder / (name + ".corrupt"));
}

std::string PathOf(const std::string& name) {
    Engine& engine = Engine::Get();
    return engine.files ? (engine.dataFolder / name).string() : "";
}

}  // namespace rr::DataFiles
