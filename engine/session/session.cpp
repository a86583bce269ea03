/*
 * Prepares a session in two steps. Open reads the input script, checks the scene and opens the
 * store; Start then fills in an engine and loads that scene. Open must come first, since store()
 * dereferences what it creates and Start uses the script it read.
 */
#include "engine/session/session.h"

#include "engine/backends/files/data_folder.h"
#include "engine/backends/files/input_script_file.h"
#include "engine/backends/os/system_clock.h"
#include "engine/core/engine.h"
#include "engine/session/session_values.h"
#include "engine/store/file_store.h"
#include "platform/engine_scene.h"
#include "platform/engine_settings.h"
#include "platform/run_recording.h"

namespace rr {

Session::Session(const RunOptions& options, FileSystem& files) : options_(options), files_(files) {}

// Defined here because the header only declares FileStore, and deleting one through the unique_ptr
// needs the full type.
Session::~Session() = default;

bool Session::Open(std::string* error) {
    // Read first, because scene() below prefers the script's scene to the options'.
    if (!options_.inputPath.empty() && !LoadInputScript(options_.inputPath, &script_, error)) return false;
    // A shared recording may name any scene: say which, quoted, before anything opens.
    if (!SceneManager::IsRegistered(scene())) {
        *error = "no scene named " + Quoted(scene());
        return false;
    }
    store_ = std::make_unique<FileStore>(files_, DataFolder(options_.dataDir));
    // Two copies saving into one folder would each overwrite the other's progress.
    refused_ = !store_->Refusal().empty();
    if (refused_) *error = store_->Refusal() + ", or give this copy its own --data-dir";
    return !refused_;
}

PrefStore& Session::store() { return *store_; }

bool Session::Start(Engine& engine, Vec2 screen) const {
    engine.screenSize = screen;
    engine.localClock.Set(options_.clockGiven ? options_.clockTicks : SystemLocalTicks());
    engine.files = &files_;
    engine.dataFolder = DataFolder(options_.dataDir);
    // Set before the load, so the scene can already see it while it starts.
    if (!script_.daily.empty()) Settings::Set(RunRecording::kDailySetting, script_.daily);
    return engine.loader.LoadNow(engine, scene());
}

}  // namespace rr
