// A run kept as its recording (seed, frame times, input): the daily run's ghost and the file a
// player shares. Replayed from a fresh start of its scene, it plays the same run again.
#pragma once

#include <string>

#include "platform/math.h"

namespace rr::RunRecording {

// The setting that holds the daily run's date (YYYY-MM-DD) while one is played; empty for none.
inline constexpr const char* kDailySetting = "run.daily";

// Keeps this frame and every later one, as a recording that starts `scene` with the random
// source's current seed; `daily` names the daily run's date (empty: none). Starts afresh when
// one is already being kept.
void Begin(const std::string& scene, const std::string& daily);
// Adds where the chicken is, `runSeconds` of game time into the run, for the run's ghost.
void AddPose(double runSeconds, const DVec3& position);
// Hands a recording to the player to pass on as the file `fileName`: the desktop writes it into
// the data folder, the page shares it (or downloads it where the browser cannot share files).
// Returns what the player is told.
std::string Share(const std::string& fileName, const std::string& text);
// Ends the recording with this frame and returns its text; empty when none was begun.
std::string Finish();

}  // namespace rr::RunRecording
