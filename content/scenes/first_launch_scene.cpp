/*
 * Puts the title, a swipe hint and a START button in front of the farm backdrop, with the chicken
 * already dancing. START hands over to the manager object made here.
 */
#include "content/scenes/first_launch_scene.h"

#include "content/scenes/farm_backdrop.h"
#include "content/scenes/menu_style.h"
#include "frontend/first_scene_manager.h"
#include "platform/engine_scene.h"

namespace rr {

void BuildFirstLaunchScene(Scene& scene) {
    FarmBackdrop farm = BuildFarmBackdrop(scene);
    farm.animator->SetBool("Dance_3", true);  // the chicken sways, keen to go
    auto& manager = scene.CreateObject("First_Scene_Manager").AddComponent<First_Scene_Manager>();
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    style::Title(canvas, 620);
    ui::Panel(canvas, "HintBadge", {{0.5f, 0}, {0, 560}, {900, 120}}, style::kBadge);
    ui::Label(canvas, "Hint", {{0.5f, 0}, {0, 560}, {880, 100}}, "Swipe to dodge, jump and slide", 52);
    // The handler holds the manager by reference, so the manager has to live as long as the
    // button; both belong to objects of this scene.
    ui::MakeButton(canvas, "StartGame", {{0.5f, 0}, {0, 300}, {700, 210}}, "START", style::kGreen,
                   [&manager] { manager.StartGame(); });
}

}  // namespace rr
