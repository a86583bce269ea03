#include "content/scenes/placeholder_menu_scene.h"

#include "content/scenes/ui_builder.h"
#include "platform/engine_audio.h"
#include "platform/engine_camera.h"
#include "platform/engine_scene.h"
#include "platform/engine_store.h"
#include "run/pref_keys.h"

namespace rr {

namespace {
// The camera, the backdrop, a title and the coin bank shared by both stand-ins.
GameObject& PlaceholderCanvas(Scene& scene, const char* title) {
    scene.CreateObject("MainCamera").AddComponent<Camera>();
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    ui::Panel(canvas, "Backdrop", {{0.5f, 0.5f}, {0, 0}, {1080, 1920}}, {0.45f, 0.72f, 0.93f, 1});
    ui::Label(canvas, "Title", {{0.5f, 0.5f}, {0, 520}, {1000, 200}}, title, 130);
    const PrefStore& store = Prefs();
    // Shows "0" when no coins have been saved. The text is set once, while the scene is built, and
    // nothing here updates it afterwards.
    ui::Label(canvas, "CoinsText", {{0.5f, 0.5f}, {0, 120}, {900, 110}},
              store.HasKey(PrefKeys::kCoins) ? FormatPlain(store.GetInt(PrefKeys::kCoins)) : "0", 90,
              {1, 0.82f, 0.2f, 1});
    return canvas;
}
}  // namespace

void BuildPlaceholderMenuScene(Scene& scene) {
    auto& music = scene.CreateObject("Music").AddComponent<AudioSource>();
    music.clip = "music_menu";
    music.loop = true;
    music.playOnAwake = true;
    music.group = MixerGroup::Menu;
    GameObject& canvas = PlaceholderCanvas(scene, "Roost Rush");
    ui::Label(canvas, "HighScoreText", {{0.5f, 0.5f}, {0, 260}, {900, 120}},
              FormatSixDigits(Prefs().GetInt(PrefKeys::kHighScore)), 100);
    // The scene is named by a plain string, here and in the wheel's button, not by a SceneNames
    // constant, so renaming a scene means changing these by hand.
    ui::MakeButton(canvas, "PlayButton", {{0.5f, 0.5f}, {0, -200}, {640, 200}}, "Play", {0.25f, 0.72f, 0.32f, 1},
                   [] { SceneManager::LoadSceneAsync("Game_Scene"); });
}

void BuildPlaceholderWheelScene(Scene& scene) {
    GameObject& canvas = PlaceholderCanvas(scene, "Wheel of Fortune");
    ui::MakeButton(canvas, "CloseButton", {{0.5f, 0.5f}, {0, -200}, {640, 200}}, "Menu", {0.95f, 0.55f, 0.15f, 1},
                   [] { SceneManager::LoadSceneAsync("MainMenu_Scene"); });
}

}  // namespace rr
