// Every scene the game loads by name, and who loads it. Loads are asynchronous and replace the
// current scene whole; nothing else names a scene.
#pragma once

namespace rr::SceneNames {

// The start-up scene: the terms panel, the launch count and the loading bar (Loading_Manager).
// The engine opens it; the game never loads it.
inline constexpr const char* kStartUp = "StartUp_Scene";
// The way to the very first run (First_Scene_Manager); loaded by Loading_Manager.
inline constexpr const char* kFirstLaunch = "FirstLaunch_Scene";
// The game scene of the very first run; loaded by First_Scene_Manager.StartGame.
inline constexpr const char* kFirstLaunchGame = "FirstLaunchGame_Scene";
// The main menu; loaded by Loading_Manager, the run manager's return and the wheel's return.
inline constexpr const char* kMainMenu = "MainMenu_Scene";
// A run; loaded by MM_Manager.StartGame and the run manager's replay.
inline constexpr const char* kGame = "Game_Scene";
// The wheel of fortune; loaded by the wheel advert's closed handler.
inline constexpr const char* kWheelOfFortune = "Wheel_of_Fortune_Scene";
// The bare track with its control tutorial; only --scene and tests open it.
inline constexpr const char* kTestTrack = "TestTrack_Scene";
// The chicken alone, photographed for the page's icons; only --scene opens it.
inline constexpr const char* kAppIcon = "AppIcon_Scene";

}  // namespace rr::SceneNames
