/*
 * Pairs each scene name with the function that builds that scene and hands the pairs to
 * SceneManager. The builders are passed, not called, so registering creates no objects.
 */
#include "content/scene_table.h"

#include "content/scenes/app_icon_scene.h"
#include "content/scenes/first_launch_scene.h"
#include "content/scenes/game_scene.h"
#include "content/scenes/main_menu_scene.h"
#include "content/scenes/start_up_scene.h"
#include "content/scenes/test_track_scene.h"
#include "content/scenes/wheel_of_fortune_scene.h"
#include "platform/engine_scene.h"
#include "vocabulary/scene_names.h"

namespace rr {

const char* const kFirstScene = SceneNames::kStartUp;

void RegisterGameScenes() {
    SceneManager::Register(SceneNames::kStartUp, BuildStartUpScene);
    SceneManager::Register(SceneNames::kFirstLaunch, BuildFirstLaunchScene);
    SceneManager::Register(SceneNames::kMainMenu, BuildMainMenuScene);
    SceneManager::Register(SceneNames::kTestTrack, BuildTestTrackScene);
    SceneManager::Register(SceneNames::kGame, BuildGameScene);
    // The first run has a builder of its own: the same scene as kGame, but with the lesson block
    // near the start of its road and the control tutorial added.
    SceneManager::Register(SceneNames::kFirstLaunchGame, BuildFirstLaunchGameScene);
    SceneManager::Register(SceneNames::kWheelOfFortune, BuildWheelOfFortuneScene);
    SceneManager::Register(SceneNames::kAppIcon, BuildAppIconScene);
}

}  // namespace rr
