/*
 * Builds an engine over the in-memory store, loads scenes into it and steps it by a fixed dt.
 * Script turns text into an input player, and RunFrames hands that player's input to the engine
 * frame by frame; RunFor and Click are built on it. They share clock_, which Load sets back to
 * zero. Load or Script has to run before the first frame, because input_ is null until then.
 */
#include "tests/support/game_fixture.h"

#include <string>

#include "content/content_table.h"
#include "engine/audio/audio_system.h"
#include "platform/engine_settings.h"
#include "run/menu_manager.h"
#include "runner/player_movement.h"

namespace rr {

GameFixture::GameFixture() {
    RegisterContent();
    engine = std::make_unique<Engine>(store, 7);
}

GameFixture::~GameFixture() {
    // The engine goes while its store is still alive. The origin setting outlives the fixture, so
    // it is put back to 0 for the next test.
    engine.reset();
    Settings::Set("track.origin_z", "0");
}

void GameFixture::Load(const std::string& scene, double originZ) {
    Settings::Set("track.origin_z", std::to_string(originZ));
    ASSERT_TRUE(engine->loader.LoadNow(*engine, scene)) << scene;
    clock_ = 0;
    Script("");
}

void GameFixture::Script(const std::string& text) {
    std::string error;
    ASSERT_TRUE(InputScript::Parse(text, "script", &script_, &error)) << error;
    // Script times count from now.
    for (auto& e : script_.events) e.time += clock_;
    input_ = std::make_unique<InputPlayer>(script_, engine->screenSize, dt);
}

void GameFixture::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (autoplay) input_->PlayLine(autoplay(input_->busy()));
        InputFrame f = input_->Next(clock_);
        clock_ += dt;
        engine->RunFrame(dt, f);
    }
}

// Time left over is run as a whole frame: at 1/60 s, RunFor(0.02) runs two.
void GameFixture::RunFor(double seconds) {
    const double end = clock_ + seconds;
    while (clock_ < end - 1e-9) RunFrames(1);
}

void GameFixture::Click(const std::string& button) {
    // This replaces whatever was left of the script playing before.
    Script("0 click " + button);
    RunFrames(2);
}

PlayerMovement& GameFixture::runner() {
    GameObject* p = engine->scene()->Find("Player");
    EXPECT_NE(p, nullptr);
    return *p->GetComponent<PlayerMovement>();
}

MenuManager& GameFixture::manager() { return *runner().gameObject().GetComponentInChildren<MenuManager>(); }

GameObject& GameFixture::Find(const std::string& name) {
    GameObject* o = engine->scene()->Find(name, true);
    if (!o) o = engine->ads.overlay().Find(name, true);
    EXPECT_NE(o, nullptr) << name;
    return *o;
}

int GameFixture::Sounds(const std::string& clip) const {
    return engine->audio.CountOf(clip, AudioEvent::Kind::OneShot);
}

}  // namespace rr
