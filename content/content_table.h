// Registers what the game is made of with the engine: scenes, models and animations, and, for a
// backend that makes sound, the synthesized clips (building them takes a tenth of a second).
#pragma once

#include <future>

namespace rr {

void RegisterContent();
// Begins synthesizing the clips on a thread where there are threads (else at the first wait),
// so that it overlaps other start-up work; RegisterSounds waits for it.
std::future<void> StartSoundSynthesis();
void RegisterSounds();

}  // namespace rr
