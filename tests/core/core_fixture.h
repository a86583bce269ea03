// The fixture of the engine core tests: one engine on a memory store, a scene built from a
// lambda, frames of a fixed length, and a log that hooks and routines write to. The log outlives
// the engine, so hooks that run while the engine tears the scene down still have it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/store/memory_store.h"
#include "platform/engine_scene.h"

namespace rr {

class CoreFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.1f;

    // Registers `build` under `name` and loads it at once, as the backend does at start-up.
    Scene& LoadScene(SceneManager::Builder build, const std::string& name = "CoreTest_Scene");
    void Frame(const InputFrame& input = {}, float dt = kFrame) { engine.RunFrame(dt, input); }
    void Frames(int count, float dt = kFrame);
    // The log since the last call, then cleared.
    std::vector<std::string> TakeLog();

    std::vector<std::string> log;
    MemoryStore store;
    Engine engine{store, 7};
};

}  // namespace rr
