// The clocks behind rr::Time, advanced once per frame by the engine.
#pragma once

#include <cstdint>

#include "../engine_only.h"

namespace rr {

// The engine's clocks are the ones rr::Time reads: a clock made is current until it goes, so
// that reading the frame time is one load, not a search for the engine.
class TimeState {
public:
    TimeState();
    ~TimeState();
    TimeState(const TimeState&) = delete;
    TimeState& operator=(const TimeState&) = delete;

    void Advance(float realSeconds);

    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    int targetFrameRate = -1;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double realTime = 0;  // unclamped, for real-time waits
    int64_t frameCount = 0;
};

}  // namespace rr
