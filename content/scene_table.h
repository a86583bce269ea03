// The game's scenes by name, registered with the engine at start-up.
#pragma once

namespace rr {

// The scene the game opens with.
inline constexpr const char* kFirstScene = "TestTrack_Scene";

void RegisterGameScenes();

}  // namespace rr
