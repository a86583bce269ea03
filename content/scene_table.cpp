#include "content/scene_table.h"

#include "content/scenes/test_track_scene.h"
#include "platform/engine_scene.h"

namespace rr {

void RegisterGameScenes() {
    SceneManager::Register("TestTrack_Scene", BuildTestTrackScene);
}

}  // namespace rr
