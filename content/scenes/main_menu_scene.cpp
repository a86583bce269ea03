/*
 * Assembles the main menu from the farm backdrop, a timed intro and a canvas of controls around
 * one MM_Manager. The builders store pointers to the controls in the manager, and buttons such as
 * PLAY call back into it. The order in BuildMainMenuScene matters: the intro needs the chicken's
 * bones from the backdrop, and the settings panel needs the finished canvas with its Settings
 * button.
 */
#include "content/scenes/main_menu_scene.h"

#include "content/scenes/farm_backdrop.h"
#include "content/scenes/menu_panels.h"
#include "content/scenes/menu_style.h"
#include "content/scenes/wardrobe_panel.h"
#include "frontend/chest.h"
#include "frontend/mm_manager.h"
#include "frontend/mm_player.h"
#include "frontend/timeline_mm.h"
#include "frontend/ui_score_scale.h"
#include "frontend/update_coins_mm.h"
#include "platform/engine_audio.h"
#include "platform/engine_render.h"
#include "platform/engine_scene.h"

namespace rr {

namespace {

// Starts at nothing and grows into place `delay` seconds after the menu opens.
void ScaleIn(GameObject& o, float delay, float hundredths = 25) {
    // Zero from the moment it is built, so the control is not seen at full size before its delay
    // has passed.
    o.transform().SetLocalScale(Vec3(0));
    auto& s = o.AddComponent<UI_ScoreScale>();
    s.delayScale = delay;
    s.speedScale = hundredths;
}

// The intro: the chicken drops in spinning and flapping, lands with a squash and settles; the
// timeline ends with every bone back at rest, where the state machine takes over.
void BuildIntro(Scene& scene, const FarmBackdrop& farm) {
    GameObject& timeline = scene.CreateObject("TimeLine");
    auto& director = timeline.AddComponent<PlayableDirector>();
    director.duration = 1.6f;
    TransformTrack drop{farm.chicken};
    // Each key is time, position, angles and scale. The chicken falls 3.2 and turns 160 degrees by
    // 0.7 s, squashes to 0.75 of its height at 0.85, hops 0.25 at 1.1, squashes more lightly at
    // 1.35 and rests at 1.6, which is also the director's duration; move the two together.
    drop.keys = {
        {0.0f, {0, 3.2f, 0}, {0, -180, 0}, {0.8f, 1.2f, 0.8f}}, {0.7f, {0, 0, 0}, {0, -20, 0}, {1, 1, 1}},
        {0.85f, {0, 0, 0}, {0, 0, 0}, {1.25f, 0.75f, 1.25f}},   {1.1f, {0, 0.25f, 0}, {0, 0, 0}, {0.92f, 1.1f, 0.92f}},
        {1.35f, {0, 0, 0}, {0, 0, 0}, {1.05f, 0.95f, 1.05f}},   {1.6f, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}}};
    // The track is copied in, so its keys have to be complete by now.
    director.transformTracks.push_back(drop);
    GameObject& model = farm.animator->gameObject();
    for (const char* wing : {"wing_l", "wing_r"}) {
        TransformTrack flap{model.FindInChildren(wing)};
        // Only the rotation is driven; the positions and scales in the keys below are fillers, and
        // the wings keep their own place on the body.
        flap.position = flap.scale = false;
        // Index 5 is the letter after "wing_": the left wing takes negative angles and the right
        // one positive, so they beat as mirror images.
        const float side = wing[5] == 'l' ? -1.0f : 1.0f;
        // Seven keys from 0 to 0.6 s swing between 40 degrees (even i) and 120 (odd i). The wing
        // then eases to 30 at 1.0 s and to 0 at 1.5, just before the timeline ends.
        for (int i = 0; i <= 6; ++i)
            flap.keys.push_back({0.1f * i, {}, {0, 0, side * (i % 2 ? 120.0f : 40.0f)}, {1, 1, 1}});
        flap.keys.push_back({1.0f, {}, {0, 0, side * 30}, {1, 1, 1}});
        flap.keys.push_back({1.5f, {}, {0, 0, 0}, {1, 1, 1}});
        director.transformTracks.push_back(flap);
    }
    auto& handOver = timeline.AddComponent<TimeLineMM>();
    handOver.playerAnim = farm.animator;
    handOver.director = &director;
}

// The chest: its glow first (the chest finds it at kSunShineChild), then its picture, the prize
// coins that rise from it and its label. It stands in a holder that grows in with the menu, so a
// press while it grows squashes the chest from its full size and leaves it there.
Chest& BuildChest(GameObject& canvas, MM_Manager& manager) {
    GameObject& holder = ui::Rect(canvas, "PrizeHolder", {{0.5f, 0.5f}, {-330, 150}, {240, 240}});
    ScaleIn(holder, 1.2f);
    GameObject& o = ui::Rect(holder, "Prize", {{0.5f, 0.5f}, {0, 0}, {240, 240}});
    auto& button = o.AddComponent<Button>();
    auto& chest = o.AddComponent<Chest>();
    button.AddListener([&chest] { chest.ChestClick(); });
    static_assert(Chest::kSunShineChild == 0, "the glow is the chest's first child");
    // Must be made before anything else under the chest, because the chest finds it by index; the
    // assertion guards the constant but not this order.
    ui::Panel(o, "sunShine", {{0.5f, 0.5f}, {0, 10}, {420, 420}}, {1, 0.9f, 0.45f, 0.55f})
        .GetComponent<Image>()
        ->picture = "sun_shine";
    GameObject& picture = ui::Panel(o, "ChestImage", {{0.5f, 0.5f}, {0, 0}, {240, 240}}, {1, 1, 1, 1});
    chest.chestImage = picture.GetComponent<Image>();
    chest.chestImage->picture = chest.chestClose;
    GameObject& coins = ui::Rect(o, "prizeCoins", {{0.5f, 0.5f}, {0, 40}, {200, 120}});
    // The coins stand at x = -60, 0 and 60, the middle one 10 higher because i % 2 is 1 only
    // there.
    for (int i = 0; i < 3; ++i)
        ui::Panel(coins, "Coin" + std::to_string(i + 1), {{0.5f, 0.5f}, {-60.0f + 60 * i, 10.0f * (i % 2)}, {90, 90}},
                  style::kGold)
            .GetComponent<Image>()
            ->picture = "coin";
    ui::Label(coins, "PrizeLabel", {{0.5f, 1}, {0, 40}, {300, 80}}, "+" + std::to_string(MM_Manager::kChestPrize), 64,
              style::kGold);
    // The coins and the prize label are children of this object, so switching it alone shows or
    // hides them together.
    coins.SetActive(false);
    chest.prizeСoins = &coins;
    ui::Panel(o, "ChestTimerBadge", {{0.5f, 0}, {0, -50}, {300, 76}}, style::kBadge);
    chest.chestTimer = &ui::Label(o, "chestTimer", {{0.5f, 0}, {0, -50}, {300, 76}}, "", 46);
    chest.mm_manager = &manager;
    return chest;
}

// A round button holding a picture, its first child.
Button& IconButton(GameObject& canvas, const char* name, Vec2 at, const std::string& picture, Color color,
                   std::function<void()> onClick) {
    Button& b = ui::MakeButton(canvas, name, {{0.5f, 0.5f}, at, {170, 170}}, "", color, std::move(onClick));
    // Half of the 170 side, which makes the square a circle; change both together.
    b.gameObject().GetComponent<Image>()->cornerRadius = 85;
    // Has to be child 0, since BuildMenuCanvas fetches the sound icon by that index. A button made
    // with a caption has its text there instead, which is why the caption above is empty.
    ui::Panel(b.gameObject(), std::string(name) + "Icon", {{0.5f, 0.5f}, {0, 0}, {110, 110}}, {1, 1, 1, 1})
        .GetComponent<Image>()
        ->picture = picture;
    return b;
}

// Makes the controls and fills in the manager's pointers to them. The ScaleIn delays set the order
// of appearance, not the order of the code: the two badges at 0.3 and 0.4 s, the title at 0.9, the
// large buttons and the subtitle between 0.95 and 1.1, then the chest, sound and settings up to
// 1.4.
void BuildMenuCanvas(MM_Manager& manager, GameObject& canvas) {
    style::Title(canvas, 600);
    // style::Title returns nothing, so its two labels are found by the names it gives them; the
    // names here and in menu_style.h must match.
    ScaleIn(*canvas.FindInChildren("Title"), 0.9f);
    ScaleIn(*canvas.FindInChildren("Subtitle"), 1.05f);

    // The all-time best and, beside it, today's best on the daily road.
    GameObject& best = ui::Panel(canvas, "BestBadge", {{0, 1}, {40, -40}, {600, 150}, {0, 1}}, style::kBadge);
    // The badge is read as two halves: anchors 0.25 and 0.75 centre the columns at 150 and 450 of
    // its 600 width, and scores 290 wide leave a gap of 10 between them.
    ui::Label(best, "BestLabel", {{0.25f, 1}, {0, -36}, {280, 50}}, "BEST", 40, style::kGold);
    manager.highScoreText = &ui::Label(best, "highScoreText", {{0.25f, 0}, {0, 50}, {290, 80}}, "000000", 60);
    ui::Label(best, "DailyLabel", {{0.75f, 1}, {0, -36}, {280, 50}}, "TODAY", 40, style::kGold);
    manager.dailyScoreText = &ui::Label(best, "dailyScoreText", {{0.75f, 0}, {0, 50}, {290, 80}}, "000000", 60);
    ScaleIn(best, 0.3f);

    GameObject& bank = ui::Panel(canvas, "CoinBadge", {{1, 1}, {-40, -40}, {360, 150}, {1, 1}}, style::kBadge);
    ui::Panel(bank, "CoinIcon", {{0, 0.5f}, {80, 0}, {90, 90}}, style::kGold).GetComponent<Image>()->picture = "coin";
    Text& coins = ui::Label(bank, "numberOfCoinsText", {{1, 0.5f}, {-30, 0}, {220, 90}, {1, 0.5f}}, "0", 72,
                            style::kGold, Text::Align::Right);
    manager.numberOfCoinsText = &coins;
    // The manager and this component share the one label.
    bank.AddComponent<UpdateCoins_MM>().numberOfCoinsText = &coins;
    ScaleIn(bank, 0.4f);

    // The manager gets the chest itself, not the holder around it that grows in.
    manager.Prize = &BuildChest(canvas, manager).gameObject();

    manager.Audio = &IconButton(canvas, "Audio", {360, 220}, manager.imageSoundOn, style::kBlue, [&manager] {
                         manager.SoundOnOff();
                     }).gameObject();
    manager.button_Sound = &manager.Audio->transform().GetChild(0)->gameObject();
    ScaleIn(*manager.Audio, 1.3f);
    // The handler is empty because the settings panel does not exist yet; BuildSettingsPanel adds
    // the listener that opens it, once BuildMainMenuScene has found this button by its name.
    ScaleIn(IconButton(canvas, "Settings", {360, 20}, "gear", style::kOrange, [] {}).gameObject(), 1.4f);

    manager.GO = &ui::MakeButton(canvas, "GO", {{0.5f, 0}, {0, 360}, {720, 230}}, "PLAY", style::kGreen, [&manager] {
                      manager.StartGame();
                  }).gameObject();
    ScaleIn(*manager.GO, 1.0f);
    manager.Daily =
        &ui::MakeButton(canvas, "Daily", {{0.5f, 0}, {0, 620}, {560, 150}}, "DAILY ROAD", style::kOrange, [&manager] {
             manager.StartDaily();
         }).gameObject();
    ScaleIn(*manager.Daily, 0.95f);
    manager.Store =
        &ui::MakeButton(canvas, "Store", {{0.5f, 0}, {0, 150}, {560, 150}}, "WARDROBE", style::kBlue, [&manager] {
             manager.OpenOrCloseShop();
         }).gameObject();
    ScaleIn(*manager.Store, 1.1f);
}

}  // namespace

void BuildMainMenuScene(Scene& scene) {
    auto& music = scene.CreateObject("Music").AddComponent<AudioSource>();
    music.clip = "music_menu";
    music.loop = true;
    music.playOnAwake = true;
    music.group = MixerGroup::Menu;

    FarmBackdrop farm = BuildFarmBackdrop(scene);
    farm.chicken->AddComponent<MM_Player>();
    BuildIntro(scene, farm);

    auto& manager = scene.CreateObject("MM_Manager").AddComponent<MM_Manager>();
    GameObject& canvas = scene.CreateObject("MMcanvas");
    canvas.AddComponent<Canvas>();
    // Set before BuildSettingsPanel, which copies this pointer out of the manager.
    manager.MMcanvas = &canvas;
    BuildMenuCanvas(manager, canvas);

    manager.shop =
        &BuildShopPanel(scene, manager, *farm.animator->gameObject().GetComponent<SkinnedMeshRenderer>(), *farm.camera);
    manager.RatePanel = &BuildRatePanel(scene, manager);
    BuildSettingsPanel(scene, manager, *canvas.FindInChildren("Settings")->GetComponent<Button>());
}

}  // namespace rr
