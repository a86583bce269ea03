// Registers what the game is made of with the engine: scenes, models and animations, and, for a
// backend that makes sound, the synthesized clips (building them takes a tenth of a second).
#pragma once

namespace rr {

void RegisterContent();
void RegisterSounds();

}  // namespace rr
