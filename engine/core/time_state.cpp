/*
 * Turns each frame's real duration into the game's clocks and answers the Time functions from the
 * clock made last. A new time scale or step limit changes no delta already computed; it takes
 * effect at the next Advance.
 */
#include "engine/core/time_state.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/engine_time.h"

namespace rr {

namespace {
TimeState* g_current = nullptr;
}

TimeState::TimeState() { g_current = this; }
TimeState::~TimeState() {
    // A newer clock may have become current since; only the current one clears the pointer.
    if (g_current == this) g_current = nullptr;
}

void TimeState::Advance(float realSeconds) {
    if (!std::isfinite(realSeconds) || realSeconds < 0) realSeconds = 0;
    realTime += realSeconds;
    // With a limit of 1/3 s and a scale of 0.5, a frame of 2 s adds 2 to realTime, about 0.333 to
    // unscaledTime and 0.167 to time.
    unscaledDeltaTime = std::min(realSeconds, maximumDeltaTime);
    deltaTime = unscaledDeltaTime * timeScale;
    unscaledTime += unscaledDeltaTime;
    time += deltaTime;
    ++frameCount;
}

namespace Time {
static TimeState& T() {
    assert(g_current && "no engine running");
    return *g_current;
}
float deltaTime() { return T().deltaTime; }
float unscaledDeltaTime() { return T().unscaledDeltaTime; }
double time() { return T().time; }
double unscaledTime() { return T().unscaledTime; }
int64_t frameCount() { return T().frameCount; }
float timeScale() { return T().timeScale; }
void SetTimeScale(float scale) { T().timeScale = std::isfinite(scale) ? std::max(0.0f, scale) : 1.0f; }
float maximumDeltaTime() { return T().maximumDeltaTime; }
void SetMaximumDeltaTime(float seconds) {
    if (std::isfinite(seconds) && seconds > 0) T().maximumDeltaTime = seconds;
}
int targetFrameRate() { return T().targetFrameRate; }
void SetTargetFrameRate(int fps) { T().targetFrameRate = fps; }
}  // namespace Time

}  // namespace rr
