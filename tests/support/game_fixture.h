// A running game for tests: the real engine with a memory store, the game's scenes, and
// scripted input played frame by frame at a fixed frame time.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/session/input_player.h"
#include "engine/store/memory_store.h"

namespace rr {

class PlayerMovement;
class MenuManager;

class GameFixture : public ::testing::Test {
protected:
    GameFixture();
    ~GameFixture() override;

    // Loads a registered scene at once (the whole track moved to `originZ` for the test track).
    void Load(const std::string& scene, double originZ = 0);
    // Input to play from now on; times are seconds since the scene was loaded.
    void Script(const std::string& text);
    void RunFrames(int frames);
    void RunFor(double seconds);
    // Runs until `done` holds or `maxSeconds` of real time pass; true when it held.
    template <class F>
    bool RunUntil(F done, double maxSeconds) {
        const double end = clock_ + maxSeconds;
        while (clock_ < end - 1e-9) {
            if (done()) return true;
            RunFrames(1);
        }
        return done();
    }
    void Click(const std::string& button);  // a press and release on it, over two frames

    PlayerMovement& runner();
    MenuManager& manager();
    GameObject& Find(const std::string& name);  // fails the test when missing
    int Sounds(const std::string& clip) const;  // one-shots of that clip so far
    double clock() const { return clock_; }     // real seconds since the scene was loaded

    float dt = 1.0f / 60.0f;
    // A player deciding each frame's input, as the backends' --autoplay does; empty: none.
    std::function<std::string(bool busy)> autoplay;
    MemoryStore store;
    std::unique_ptr<Engine> engine;

private:
    InputScript script_;
    std::unique_ptr<InputPlayer> input_;
    double clock_ = 0;
    double scriptStart_ = 0;
};

}  // namespace rr
