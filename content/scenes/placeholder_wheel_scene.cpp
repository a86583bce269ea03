/*
 * Builds the scene from one camera and one canvas that holds a backdrop, a title, the saved coin
 * count and a button. The count is read from the preferences once, during the build, so the label
 * does not follow later changes to the store. The button asks the scene manager to load the main
 * menu.
 */
#include "content/scenes/placeholder_wheel_scene.h"

#include "content/scenes/ui_builder.h"
#include "frontend/scene_names.h"
#include "platform/engine_camera.h"
#include "platform/engine_scene.h"
#include "platform/engine_store.h"
#include "run/pref_keys.h"

namespace rr {

void BuildPlaceholderWheelScene(Scene& scene) {
    scene.CreateObject("MainCamera").AddComponent<Camera>();
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    ui::Panel(canvas, "Backdrop", {{0.5f, 0.5f}, {0, 0}, {1080, 1920}}, {0.45f, 0.72f, 0.93f, 1});
    ui::Label(canvas, "Title", {{0.5f, 0.5f}, {0, 520}, {1000, 200}}, "Wheel of Fortune", 130);
    const PrefStore& store = Prefs();
    // Before the coin key has been written, the label shows 0.
    ui::Label(canvas, "CoinsText", {{0.5f, 0.5f}, {0, 120}, {900, 110}},
              store.HasKey(PrefKeys::kCoins) ? FormatPlain(store.GetInt(PrefKeys::kCoins)) : "0", 90,
              {1, 0.82f, 0.2f, 1});
    ui::MakeButton(canvas, "CloseButton", {{0.5f, 0.5f}, {0, -200}, {640, 200}}, "Menu", {0.95f, 0.55f, 0.15f, 1},
                   [] { SceneManager::LoadSceneAsync(SceneNames::kMainMenu); });
}

}  // namespace rr
