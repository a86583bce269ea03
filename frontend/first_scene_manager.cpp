/*
 * Sets the frame-rate target as the scene starts and, on request, restores normal time before
 * loading the first run.
 */
#include "frontend/first_scene_manager.h"

#include "platform/engine_scene.h"
#include "platform/engine_time.h"
#include "vocabulary/scene_names.h"

namespace rr {

void First_Scene_Manager::Start() { Time::SetTargetFrameRate(300); }

void First_Scene_Manager::StartGame() {
    Time::SetTimeScale(1);
    SceneManager::LoadSceneAsync(SceneNames::kFirstLaunchGame);
}

}  // namespace rr
