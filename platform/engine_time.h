// The game clock. Game frame time = clamped real frame time x time scale.
#pragma once

#include <cstdint>

namespace rr::Time {

float deltaTime();          // scaled, this frame
float unscaledDeltaTime();  // real, clamped
double time();              // game seconds since start-up
double unscaledTime();      // the sum of the clamped real frame times
int64_t frameCount();

float timeScale();
void SetTimeScale(float scale);  // negative values are taken as 0

// Longest real frame time the game takes in one step; a stall of seconds must not teleport
// the chicken.
float maximumDeltaTime();
void SetMaximumDeltaTime(float seconds);

// A cap on frames per second the backend honours (0 or less: no cap).
int targetFrameRate();
void SetTargetFrameRate(int fps);

}  // namespace rr::Time
