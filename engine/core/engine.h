// The engine: one instance drives one game. The backend owns the loop and calls RunFrame once
// per frame; game code reaches the engine only through platform/.
#pragma once

#include <cassert>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../engine_only.h"
#include "engine/ads/ad_network.h"
#include "engine/audio/audio_system.h"
#include "engine/base/input_frame.h"
#include "engine/base/input_recorder.h"
#include "engine/base/random_source.h"
#include "engine/core/local_clock.h"
#include "engine/core/object_lifecycle.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene_loader.h"
#include "engine/core/time_state.h"
#include "engine/physics/physics_binding.h"
#include "engine/store/file_system.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/ui_events.h"
#include "platform/engine_scene.h"
#include "platform/engine_store.h"
#include "platform/engine_ui.h"

namespace rr {

struct GizmoRay {
    DVec3 from;
    Vec3 direction;  // its length is the ray's
    Color color;
};

class Engine {
public:
    Engine(PrefStore& store, uint64_t seed);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine, for the entry points of platform/ (inline: they are on hot paths).
    static Engine& Get() {
        assert(current_ && "no engine running");
        return *current_;
    }
    static bool exists() { return current_ != nullptr; }

    // One frame: `realSeconds` of wall time have passed and `frameInput` is what the player did.
    void RunFrame(float realSeconds, const InputFrame& frameInput);

    Scene* scene() { return scene_.get(); }
    // Asks every active component to draw its debug shapes and returns them.
    const std::vector<GizmoRay>& CollectGizmos();
    void AddGizmoRay(const GizmoRay& ray) { gizmoRays_.push_back(ray); }
    void ReplaceScene(std::unique_ptr<Scene> next);
    // Records the run the game keeps (a daily run) from the frame this is called in.
    void BeginRunRecording(const std::string& sceneName, const std::string& daily);

    Vec2 screenSize{1080, 1920};
    PrefStore& store;
    TimeState time;
    RandomSource random;
    std::optional<RandomSource> randomAside;  // the game's own stream while a daily run draws
    RoutineScheduler routines{time};
    ObjectLifecycle lifecycle{routines};
    SceneLoader loader;
    PhysicsBinding physics{{ObjectLifecycle::CallTriggerEnter, ObjectLifecycle::CallControllerHit}};
    UiEvents ui;
    TweenSystem tweens;
    AudioSystem audio{time.frameCount};
    AdNetwork ads;
    InputFrame input;  // what game code reads this frame (empty while an advert covers the game)
    std::map<std::string, float> shaderGlobals;
    LocalClock localClock;
    // Every address the game asked to open, in order; the backend's opener (if any) opens them.
    std::vector<std::string> openedAddresses;
    std::function<void(const std::string&)> addressOpener;
    InputRecorder runRecording;
    // The data folder's files beside the store (none: the game keeps no files).
    FileSystem* files = nullptr;
    std::filesystem::path dataFolder;
    // Hands a file to the player (the page's share sheet); empty: written into the data folder.
    std::function<std::string(const std::string& name, const std::string& text)> fileSharer;

private:
    static inline Engine* current_ = nullptr;
    const InputFrame* frameInput_ = nullptr;  // while a frame runs
    float frameSeconds_ = 0;
    std::unique_ptr<Scene> scene_;
    std::vector<GizmoRay> gizmoRays_;
};

}  // namespace rr
