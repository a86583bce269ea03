#include "content/scene_table.h"

#include "content/scenes/game_scene.h"
#include "content/scenes/placeholder_menu_scene.h"
#include "content/scenes/test_track_scene.h"
#include "platform/engine_scene.h"

namespace rr {

void RegisterGameScenes() {
    SceneManager::Register("TestTrack_Scene", BuildTestTrackScene);
    SceneManager::Register("Game_Scene", BuildGameScene);
    SceneManager::Register("FirstLaunchGame_Scene", BuildFirstLaunchGameScene);
    SceneManager::Register("MainMenu_Scene", BuildPlaceholderMenuScene);
    SceneManager::Register("Wheel_of_Fortune_Scene", BuildPlaceholderWheelScene);
}

}  // namespace rr
