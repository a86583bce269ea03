// The front end's scenes on the real engine: a memory store, the local wall clock at a fixed
// moment, and helpers for the menu's parts.
#pragma once

#include <string>

#include "engine/core/local_clock.h"
#include "platform/engine_clock.h"
#include "tests/support/game_fixture.h"

namespace rr {

class Chest;
class MM_Manager;

class FrontendFixture : public GameFixture {
protected:
    FrontendFixture() {
        uint64_t start = 0;
        LocalClock::Parse("2026-12-24T10:00:00", &start);
        engine->localClock.Set(start);
    }
    uint64_t Now() const { return engine->localClock.ticks(); }
    // Moves the wall clock without running a frame.
    void ShiftClock(double seconds) { engine->localClock.Tick(0, seconds); }
    // The scene a pending load leads to is in place after the next frame.
    std::string SceneName() const { return engine->scene()->name(); }

    MM_Manager& Menu();
    Chest& TheChest();
    bool Shown(const std::string& name) { return Find(name).activeInHierarchy(); }
    bool Interactable(const std::string& name);
    float Mixer(const char* parameter);  // decibels
};

}  // namespace rr
