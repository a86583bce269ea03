// What every backend does before the first frame: read the input script, open the store of the
// data folder, and take the seed, first scene and screen a recording names over the options'.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "../engine_only.h"
#include "engine/session/input_script.h"
#include "engine/session/run_options.h"

namespace rr {

class Engine;
class FileStore;
class FileSystem;
class PrefStore;

class Session {
public:
    // `files`: where the store keeps its data; outlives the session.
    Session(const RunOptions& options, FileSystem& files);
    ~Session();
    // Reads the input script and opens the store; false with `error` set when the script cannot
    // be used, the first scene is not registered or another copy of the game holds the data
    // folder (then `refused()`).
    bool Open(std::string* error);
    bool refused() const { return refused_; }
    // Loads the first scene on a screen of `screen` pixels; false when it cannot be loaded.
    bool Start(Engine& engine, Vec2 screen) const;

    const RunOptions& options() const { return options_; }
    const InputScript& script() const { return script_; }
    PrefStore& store();
    uint64_t seed() const { return script_.hasSeed ? script_.seed : options_.seed; }
    const std::string& scene() const { return script_.scene.empty() ? options_.scene : script_.scene; }
    Vec2 screen() const { return script_.screen.x > 0 ? script_.screen : options_.screen; }

private:
    RunOptions options_;
    InputScript script_;
    FileSystem& files_;
    std::unique_ptr<FileStore> store_;
    bool refused_ = false;
};

}  // namespace rr
