// The game's scenes by name (vocabulary/scene_names.h), registered with the engine at start-up.
#pragma once

namespace rr {

// The scene the game opens with when no other is asked for.
extern const char* const kFirstScene;

void RegisterGameScenes();

}  // namespace rr
