// The clocks behind rr::Time, advanced once per frame by the engine.
#pragma once

#include <cstdint>

#include "../engine_only.h"

namespace rr {

class TimeState {
public:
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
