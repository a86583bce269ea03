#include "engine/core/engine.h"

#include <cassert>

namespace rr {

Engine::Engine(PrefStore& s, uint64_t seed) : store(s), random(seed) {
    assert(!current_ && "one engine at a time");
    current_ = this;
    scene_ = std::make_unique<Scene>("");
    ads.CreateOverlay();
    ads.Seed(seed);
}

Engine::~Engine() {
    ReplaceScene(nullptr);
    scene_.reset();
    ads.DestroyOverlay();
    routines.StopAll();
    current_ = nullptr;
}

void Engine::ReplaceScene(std::unique_ptr<Scene> next) {
    // The new scene is current while the old one is torn down, so a hook that makes objects
    // as its scene goes never finds no scene.
    std::unique_ptr<Scene> old = std::move(scene_);
    scene_ = next ? std::move(next) : std::make_unique<Scene>("");
    old.reset();
    physics.Clear();
    tweens.Clear();
}

void Engine::BeginRunRecording(const std::string& sceneName, const std::string& daily) {
    runRecording.Begin(random.seed(), sceneName, screenSize, daily);
    if (frameInput_) runRecording.Record(frameSeconds_, *frameInput_);
}

void Engine::RunFrame(float realSeconds, const InputFrame& frameInput) {
    runRecording.Record(realSeconds, frameInput);
    frameInput_ = &frameInput;
    frameSeconds_ = realSeconds;
    // 1. Input and the clock. An advert on screen takes every press for itself.
    time.Advance(realSeconds);
    localClock.Tick(time.unscaledDeltaTime, frameInput.clockShift);
    input = ads.overlayShown() ? InputFrame{} : frameInput;
    // 2. A finished load replaces the scene; the advert network reports at the same boundary.
    loader.Apply(*this);
    ads.Tick(time.realTime);
    if (frameInput.focusLost) lifecycle.BroadcastFocus(false);
    if (frameInput.focusGained) lifecycle.BroadcastFocus(true);
    // 3. Start steps.
    lifecycle.RunStarts();
    // 4. Interface clicks, then every component's update and late update.
    ui.Process(frameInput, screenSize, *scene_, ads.overlay(), ads.overlayShown());
    lifecycle.RunUpdates();
    tweens.Step(time.deltaTime);
    // 5. Trigger entries found by this frame's moves.
    physics.DeliverTriggers();
    // 6. Routines, end-of-frame waits, deferred destruction.
    routines.ResumeDue();
    routines.ResumeEndOfFrame();
    lifecycle.FlushDestroyed();
    audio.EndFrame();
    frameInput_ = nullptr;
}

PrefStore& Prefs() { return Engine::Get().store; }

}  // namespace rr
