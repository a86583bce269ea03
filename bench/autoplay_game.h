// The game as the benchmarks play it: a scene of the headless engine, the autopilot's swipes
// through the ordinary input player, fixed frame times.
#pragma once

#include <cstdint>

#include "autoplay/autopilot.h"
#include "engine/core/engine.h"
#include "engine/session/input_player.h"
#include "engine/store/memory_store.h"

namespace rr {

struct AutoplayGame {
    MemoryStore store;
    Engine engine;
    InputScript script;
    InputPlayer input;
    Autopilot pilot;
    float dt;
    double clock = 0;

    explicit AutoplayGame(float frameSeconds, uint64_t seed = 1, Autopilot::Skill skill = Autopilot::kExpert)
        : engine(store, seed), input(script, {1080, 1920}, frameSeconds), pilot(skill, seed), dt(frameSeconds) {
        engine.screenSize = {1080, 1920};
        engine.audio.recordEvents = false;  // as the simulator plays: nobody reads the record
    }
    void Load(const char* scene) { engine.loader.LoadNow(engine, scene); }
    void Frame() {
        input.PlayLine(pilot.Next(input.busy()));
        const InputFrame f = input.Next(clock);
        clock += dt;
        engine.RunFrame(dt, f);
    }
};

}  // namespace rr
