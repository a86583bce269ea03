/*
 * Assembles the objects of a run and links their components to one another by pointer. BuildRunRig
 * makes the chicken first, and building its attachments yields the run manager; the sound player,
 * adverts, cameras and canvas follow and are tied to the manager or the chicken. The interface
 * comes last, because its buttons and texts need the manager, the runner and the wheel advert to
 * exist. Many parts are found later by child position, so the order in which children are created
 * matters as much as their names. AddControlTutorial is a separate step that adds a second canvas
 * and takes nothing from the rig.
 */
#include "content/scenes/run_rig.h"

#include "content/animations/camera_shake_animations.h"
#include "content/animations/chicken_animations.h"
#include "content/animations/rocket_pack_animations.h"
#include "content/scenes/ui_builder.h"
#include "platform/engine_animator.h"
#include "platform/engine_audio.h"
#include "platform/engine_camera.h"
#include "platform/engine_effects.h"
#include "platform/engine_physics.h"
#include "platform/engine_render.h"
#include "platform/log.h"
#include "run/admob_script_game_scene.h"
#include "run/admob_wheel_fortune.h"
#include "run/camera_follow.h"
#include "run/menu_manager.h"
#include "run/player_control_lesson.h"
#include "run/sound_game_scene.h"
#include "run/ui_camera.h"
#include "runner/player_movement.h"
#include "runner/swipe_manager.h"
#include "vocabulary/layers.h"
#include "vocabulary/player_settings.h"
#include "vocabulary/tags.h"
#include "world/rockets_control.h"

namespace rr {

namespace {

constexpr Color kGold{1.0f, 0.82f, 0.2f, 1};
constexpr Color kButtonGreen{0.25f, 0.72f, 0.32f, 1};
constexpr Color kButtonBlue{0.22f, 0.5f, 0.86f, 1};
constexpr Color kButtonOrange{0.95f, 0.55f, 0.15f, 1};
constexpr Color kShade{0.05f, 0.07f, 0.12f, 0.72f};

// Sources made here join the Game mixer group. The component is returned by reference so that a
// caller can keep its address, as the sound player does.
AudioSource& Source(GameObject& o, const char* clip, bool loop, bool playOnAwake) {
    auto& s = o.AddComponent<AudioSource>();
    s.clip = clip;
    s.loop = loop;
    s.playOnAwake = playOnAwake;
    s.group = MixerGroup::Game;
    return s;
}

// A part that a component finds by its child position. The parts are built in that order; one
// out of place is said here, and the rig test fails on it.
GameObject& AtChild(int position, GameObject& part) {
    // The part already exists when this runs, since it is created in the argument, so its sibling
    // index is final unless children are reordered later. A mismatch is logged and the part
    // returned as usual: the build goes on with the wrong layout.
    if (part.transform().GetSiblingIndex() != position)
        log::Warn("content: " + part.name() + " is not at the child position its component looks up");
    return part;
}

// Returns the component rather than the object, so that callers can go on to place it, play it or
// set its duration and flash.
ParticleEffect& Effect(GameObject& o, ParticleEffect::Kind kind, Color color, bool looping) {
    auto& e = o.AddComponent<ParticleEffect>();
    e.kind = kind;
    e.color = color;
    e.looping = looping;
    return e;
}

// The run manager on the camera rig, with its two sources (the rocket loop first, the music
// second) and the camera that the rig's animator shakes.
MenuManager& BuildManager(GameObject& managerObject, Transform& chicken) {
    managerObject.AddComponent<Animator>().SetController(CameraShakeController());
    auto& manager = managerObject.AddComponent<MenuManager>();
    managerObject.AddComponent<CameraFollow>().target = &chicken;
    // The rocket loop waits to be started, while the music below plays as soon as the scene wakes.
    // Both repeat until stopped.
    Source(AtChild(MenuManager::kRocketSoundChild, managerObject.CreateChild("RocketSound")), "rocket_loop", true,
           false);
    Source(AtChild(MenuManager::kMusicChild, managerObject.CreateChild("Music")), "music_game", true, true);
    // The mask is the complement of the interface bit, so this camera draws the other layers and
    // leaves the interface layer out. BuildRunRig puts the canvas on that layer and hands the same
    // bit to UI_Camera.
    managerObject.CreateChild("MainCamera").AddComponent<Camera>().cullingMask = ~LayerBit(layers::kUi);
    return manager;
}

// The chicken's children, at the positions the runner finds them.
MenuManager& BuildChickenAttachments(GameObject& player) {
    // The order of creation below gives the positions: model 0, rockets 1, run manager 2, stars 3,
    // shadow 4, cook 5, sparkle 6. A new child belongs after the sparkle; put in earlier, it
    // shifts the later ones and the constants in PlayerMovement must change with it.
    GameObject& model = AtChild(PlayerMovement::kModelChild, player.CreateChild("ChickenModel"));
    model.AddComponent<Animator>().SetController(ChickenController());
    auto& skin = model.AddComponent<SkinnedMeshRenderer>();
    skin.model = "chicken";
    skin.rootBone = &model.transform();
    skin.bones = AddChickenBones(model);

    GameObject& rockets = AtChild(PlayerMovement::kRocketsChild, player.CreateChild("Rockets"));
    rockets.AddComponent<Animator>().SetController(RocketPackController());
    rockets.AddComponent<RocketsControl>();
    GameObject& pack = AtChild(PlayerMovement::kRocketModelChild, rockets.CreateChild("RocketModel"));
    pack.transform().SetLocalPosition({0, 0.55, -0.22});
    auto& packLook = pack.AddComponent<MeshRenderer>();
    packLook.model = "rocket_pack";
    packLook.size = {0.5f, 0.5f, 0.25f};
    // Takes the first place under the pack, so that the nozzles become its second child. Removing
    // it would move the nozzles up by one, away from the position that is looked up.
    pack.CreateChild("Straps");
    GameObject& nozzles = AtChild(PlayerMovement::kNozzlesChild, pack.CreateChild("Nozzles"));
    // The two flames mirror each other at 0.12 on either side of the pack's middle, and the left
    // one has to be created first to match its constant.
    Effect(AtChild(PlayerMovement::kLeftFlameChild, nozzles.CreateChild("Flame1")), ParticleEffect::Kind::Flame,
           {1, 0.55f, 0.1f, 1}, true)
        .gameObject()
        .transform()
        .SetLocalPosition({-0.12, -0.3, 0});
    Effect(AtChild(PlayerMovement::kRightFlameChild, nozzles.CreateChild("Flame2")), ParticleEffect::Kind::Flame,
           {1, 0.55f, 0.1f, 1}, true)
        .gameObject()
        .transform()
        .SetLocalPosition({0.12, -0.3, 0});
    // Switched off at the top of the branch, so the pack and both flames come and go with this one
    // object.
    rockets.SetActive(false);

    MenuManager& manager =
        BuildManager(AtChild(PlayerMovement::kManagerChild, player.CreateChild("RunManager")), player.transform());

    GameObject& stars = AtChild(PlayerMovement::kStarsChild, player.CreateChild("Stars"));
    stars.transform().SetLocalPosition({0, 1.35, 0.1});
    Effect(stars, ParticleEffect::Kind::Stars, {1, 0.95f, 0.3f, 1}, true).Play();
    stars.SetActive(false);

    player.CreateChild("Shadow");  // looked up by nothing; keeps the cook and the sparkle in place

    GameObject& cook = AtChild(PlayerMovement::kBigCookChild, player.CreateChild("BigCook"));
    // Stands 9 units ahead of the chicken on the z axis, the direction of the run, and is hidden
    // until something switches it on.
    cook.transform().SetLocalPosition({0, 0, 9});
    auto& cookLook = cook.AddComponent<MeshRenderer>();
    cookLook.model = "big_cook";
    cookLook.size = {3, 5, 1.5f};
    cook.SetActive(false);

    GameObject& sparkle = AtChild(PlayerMovement::kCoinSparkleChild, player.CreateChild("CoinSparkle"));
    sparkle.transform().SetLocalPosition({0, 0.6, 0.4680023});
    // Unlike the flames and the stars this effect does not loop: it plays once for each start and
    // its object stays active.
    ParticleEffect& pickup = Effect(sparkle, ParticleEffect::Kind::Sparkle, kGold, false);
    pickup.duration = 0.4f;
    // The setting is read once, while the rig is built. A player who changes it during a run sees
    // the difference when the next rig is made.
    pickup.flash = !PlayerSettings::ReducedMotion();
    return manager;
}

// Builds the widgets and stores their addresses in the manager and the runner, which fill them in
// later. The click handlers capture the manager and the wheel advert by reference, so both must
// live as long as the buttons. Panels are filled first and then switched off, which leaves the
// manager one object to switch on for each.
void BuildRunInterface(GameObject& canvasObject, MenuManager& m, PlayerMovement& p, AdMob_WheelFortune& wheel) {
    using ui::Place;
    // In-run information: score top left, coins top right, best score under the score.
    GameObject& inform = ui::Rect(canvasObject, "GameInform", ui::kFullScreen);
    m.GameInform = &inform;
    // A place reads as anchor, offset, size, pivot. Here anchor and pivot are both the top left
    // corner, so the text covers 40 to 150 units below the top edge, and the best score, offset by
    // 150, starts right where it ends.
    p.playScoreText = &ui::Label(inform, "ScoreText", {{0, 1}, {40, -40}, {420, 110}, {0, 1}}, "000000", 96,
                                 {1, 1, 1, 1}, Text::Align::Left);
    p.highScoreText = &ui::Label(inform, "HighScoreText", {{0, 1}, {44, -150}, {420, 70}, {0, 1}}, "000000", 56,
                                 {1, 0.92f, 0.6f, 1}, Text::Align::Left);
    ui::Panel(inform, "CoinIcon", {{1, 1}, {-40, -48}, {90, 90}, {1, 1}}, kGold).GetComponent<Image>()->picture =
        "coin";
    // Right aligned, so a growing count spreads to the left, away from the icon. The icon covers
    // 40 to 130 units from the right edge and the text ends at 150, which leaves a gap of 20.
    p.coinText =
        &ui::Label(inform, "CoinText", {{1, 1}, {-150, -40}, {300, 110}, {1, 1}}, "0", 96, kGold, Text::Align::Right);

    // A left-handed player gets the pause button under the left thumb.
    const Place pausePlace = PlayerSettings::LeftHanded() ? Place{{0, 0}, {40, 60}, {150, 150}, {0, 0}}
                                                          : Place{{0.5f, 1}, {0, -40}, {150, 150}, {0.5f, 1}};
    Button& pauseButton =
        ui::MakeButton(canvasObject, "PauseButton", pausePlace, "II", kButtonBlue, [&m] { m.PauseOn(); });
    // Escape and P are bound again on the Continue button, so the keys that stop a run also resume
    // it.
    pauseButton.shortcuts = {Key::Escape, Key::P};
    m.pauseButton = &pauseButton.gameObject();

    GameObject& pause = ui::Panel(canvasObject, "PausePanel", ui::kFullScreen, kShade);
    ui::Label(pause, "PauseTitle", {{0.5f, 0.5f}, {0, 420}, {900, 160}}, "Paused", 130);
    ui::MakeButton(pause, "ContinueButton", {{0.5f, 0.5f}, {0, 120}, {640, 170}}, "Continue", kButtonGreen, [&m] {
        m.Сontinue();
    }).shortcuts = {Key::Escape, Key::P, Key::Enter};
    // Leaving from the pause goes through the WithAD calls, whereas the buttons of the lose panel
    // call ReloadLevel and GoToMM directly.
    ui::MakeButton(pause, "PauseReplayButton", {{0.5f, 0.5f}, {0, -100}, {640, 170}}, "Replay", kButtonBlue,
                   [&m] { m.ReloadLevelWithAD(); });
    ui::MakeButton(pause, "PauseMenuButton", {{0.5f, 0.5f}, {0, -320}, {640, 170}}, "Menu", kButtonOrange,
                   [&m] { m.GoToMMWithAD(); });
    m.PausePanel = &pause;
    pause.SetActive(false);

    GameObject& cont = ui::Rect(canvasObject, "ContinuePanel", ui::kFullScreen);
    // The manager finds the digit by its child position, so it must stay the first child of the
    // panel. Digit and panel are switched off separately: showing the panel alone does not show
    // the digit.
    GameObject& digit =
        AtChild(MenuManager::kContinueDigitChild,
                ui::Label(cont, "ContinueNumber", {{0.5f, 0.5f}, {0, 0}, {400, 400}}, "3", 360).gameObject());
    digit.SetActive(false);
    m.ContinuePanel = &cont;
    cont.SetActive(false);

    GameObject& lose = ui::Panel(canvasObject, "LosePanel", ui::kFullScreen, kShade);
    ui::Label(lose, "LoseTitle", {{0.5f, 0.5f}, {0, 560}, {900, 150}}, "Ouch!", 130);
    ui::Label(lose, "ScoreCaption", {{0.5f, 0.5f}, {0, 380}, {900, 90}}, "Score", 70, {1, 0.92f, 0.6f, 1});
    m.scoreGameResultText = &ui::Label(lose, "ScoreResultText", {{0.5f, 0.5f}, {0, 270}, {900, 140}}, "0", 120);
    ui::Label(lose, "CoinCaption", {{0.5f, 0.5f}, {0, 130}, {900, 90}}, "Coins", 70, kGold);
    m.coinGameResultText = &ui::Label(lose, "CoinResultText", {{0.5f, 0.5f}, {0, 20}, {900, 140}}, "+0", 120, kGold);
    // The banner spans 655 to 785 above the middle and the title below it ends at 635, so the two
    // do not touch when the banner is switched on.
    GameObject& banner = ui::Panel(lose, "NewRecord", {{0.5f, 0.5f}, {0, 720}, {760, 130}}, {0.9f, 0.2f, 0.25f, 1});
    ui::Label(banner, "NewRecordLabel", {{0.5f, 0.5f}, {0, 0}, {760, 130}}, "New record!", 80);
    banner.SetActive(false);
    m.newRecord = &banner;
    // The loss has made its advert decision already: these leave at once.
    ui::MakeButton(lose, "LoseReplayButton", {{0.5f, 0.5f}, {0, -200}, {640, 170}}, "Replay", kButtonGreen,
                   [&m] { m.ReloadLevel(); });
    ui::MakeButton(lose, "LoseMenuButton", {{0.5f, 0.5f}, {0, -420}, {640, 170}}, "Menu", kButtonOrange,
                   [&m] { m.GoToMM(); });
    // The manager gets the Button itself here, since it is the interactable flag that changes. For
    // the share button it gets the object, which is shown or hidden as a whole.
    m.OpenFortuneButton = &ui::MakeButton(lose, "FortuneButton", {{0.5f, 0.5f}, {0, -640}, {640, 170}},
                                          "Spin the wheel", kButtonBlue, [&wheel] { wheel.ShowInterstitialAd(); });
    m.OpenFortuneButton->interactable = false;  // until the panel has asked the wheel advert
    // A daily run's recording, for a friend to check with --verify.
    m.shareButton = &ui::MakeButton(lose, "Share", {{0.5f, 0.5f}, {0, -850}, {640, 150}}, "Share", kButtonGreen, [&m] {
                         m.Share();
                     }).gameObject();
    m.shareButton->SetActive(false);
    // Covers 45 to 115 units below the middle, the strip between the coin result, which ends at
    // 50, and the Replay button, which starts at 115. A taller line would run into one of them.
    m.shareResultText = &ui::Label(lose, "ShareResult", {{0.5f, 0.5f}, {0, -80}, {1000, 70}}, "", 36);
    m.LosePanel = &lose;
    lose.SetActive(false);
}

}  // namespace

// The returned pointers refer to components that live in the scene, so they must not be used once
// the scene is gone.
RunRig BuildRunRig(Scene& scene, double startZ) {
    GameObject& playerObject = scene.CreateObject("Player");
    playerObject.SetTag(Tags::kPlayer);
    playerObject.transform().SetPosition({0, 0, startZ});
    auto& cc = playerObject.AddComponent<CharacterController>();
    // The controller is stopped by the ground and obstacle layers alone. An object that should
    // block the chicken has to be on one of them.
    cc.collisionMask = LayerBit(layers::kGround) | LayerBit(layers::kObstacle);
    // The front stops 0.15 + radius + skin = 0.27 ahead of the chicken's feet: inside the reach
    // of the 0.02-long forward rays that start at 0.267, so what it runs into, they see.
    cc.center = motion::kStanding.center;
    cc.height = motion::kStanding.height;
    // Those rays cover 0.267 to 0.287, so a surface at 0.27 lies 0.003 past their start and 0.017
    // short of their end. A change of radius or skin width moves the stop distance and has to keep
    // it within that span.
    cc.radius = motion::kRadius;
    cc.skinWidth = motion::kSkin;
    cc.stepOffset = motion::kStepOffset;
    auto& player = playerObject.AddComponent<PlayerMovement>();
    player.whatIsWall = layers::kWhatIsWall;
    MenuManager& manager = BuildChickenAttachments(playerObject);
    // The runner shares the source that BuildManager made instead of owning another, so this has
    // to come after the attachments are built.
    player.sound_source = manager.gameObject().ChildAt({MenuManager::kRocketSoundChild})->GetComponent<AudioSource>();

    // The side boxes ride along with the chicken; lane changes set their x.
    GameObject& boxes = scene.CreateObject("LeftRightBoxs");
    // This is a root object and not a child of the chicken, so it needs the start position too:
    // with startZ at 500, both stand at z = 500. The two boxes are placed relative to it, at equal
    // distances left and right.
    boxes.transform().SetPosition({0, 0, startZ});
    player.LeftRightBoxs = &boxes;
    player.leftBox = &boxes.CreateChild("LeftBox");
    player.leftBox->transform().SetLocalPosition({-motion::kSideBoxOuterX, 0, 0});
    player.rightBox = &boxes.CreateChild("RightBox");
    player.rightBox->transform().SetLocalPosition({motion::kSideBoxOuterX, 0, 0});

    GameObject& soundObject = scene.CreateObject("Sound_GameScene");
    auto& sounds = soundObject.AddComponent<Sound_GameScene>();
    // A single source serves the clips named below; it neither loops nor starts by itself.
    sounds.audioSource = &Source(soundObject, "", false, false);
    sounds.sound_CoinAndItem = "coin";
    sounds.sound_HitObs = "hit";
    sounds.sound_Jump = "jump";
    sounds.sound_Slide = "slide";
    sounds.sound_RightLeft = "lane_change";
    sounds.sound_Auch = "ouch";
    sounds.sound_ChefLaugh = "cook_laugh";
    sounds.sound_1_ShortRoarChef = "roar_1";
    sounds.sound_2_ShortRoarChef = "roar_2";
    sounds.sound_3_ShortRoarChef = "roar_3";
    sounds.sound_4_ShortRoarChef = "roar_4";
    sounds.sound_Score = "score";
    sounds.sound_NewRecord = "new_record";
    sounds.sound_Reward_X2Coins = "reward";
    // The runner and the manager point to the same sound player, so sounds during the run and
    // after it go through one source.
    player.sound_game = &sounds;
    manager.sounds_afterGame = &sounds;

    GameObject& adverts = scene.CreateObject("Adverts");
    auto& pacer = adverts.AddComponent<AdMobScript_GameScene>();
    // The links run both ways: the pacer needs the manager and the runner, and they in turn need
    // the pacer. The same holds for the wheel advert and the manager, so a replaced component has
    // to be set at both ends.
    pacer.menuManager = &manager;
    pacer.player = &player;
    player.adMobScript = &pacer;
    manager.adMobScript_GameScene = &pacer;
    auto& wheel = adverts.AddComponent<AdMob_WheelFortune>();
    wheel.menuManager = &manager;
    manager.adMob_WheelFortune = &wheel;

    scene.CreateObject("SwipeManager").AddComponent<SwipeManager>();

    GameObject& uiCamera = scene.CreateObject("UICamera");
    auto& uiCam = uiCamera.AddComponent<Camera>();
    uiCam.depth = 1;
    // A mask of 0 selects no layer, so this camera draws no objects as built. The switcher on the
    // canvas receives the camera together with the interface bit it may give it.
    uiCam.cullingMask = 0;
    scene.CreateObject("Sun").AddComponent<DirectionalLight>();

    GameObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.SetLayer(layers::kUi);
    canvasObject.AddComponent<Canvas>();
    auto& switcher = canvasObject.AddComponent<UI_Camera>();
    switcher.UIcamera = &uiCam;
    switcher.uiLayer = LayerBit(layers::kUi);
    manager.UIcameraScript = &switcher;
    BuildRunInterface(canvasObject, manager, player, wheel);
    return {&player, &manager};
}

// Both hints take the same 900 by 260 rectangle and start switched off, so with both on at once
// their texts would overlap.
void AddControlTutorial(Scene& scene) {
    // Its own canvas below the run's, so the pause and lose panels cover the hints.
    GameObject& canvas = scene.CreateObject("TutorialCanvas");
    canvas.SetLayer(layers::kUi);
    canvas.AddComponent<Canvas>().sortingOrder = -1;
    GameObject& tutorial = ui::Rect(canvas, "Tutorial", {{0.5f, 0.5f}, {0, -250}, {900, 260}});
    // The lesson finds its hints by child position: UpDown has to be created first and LeftRight
    // second.
    tutorial.AddComponent<Player_Control_Lesson>();
    const Color hint{1, 1, 1, 0.92f};
    GameObject& upDown =
        AtChild(Player_Control_Lesson::kUpDownChild, ui::Rect(tutorial, "UpDown", {{0.5f, 0.5f}, {0, 0}, {900, 260}}));
    ui::Label(upDown, "UpDownLabel", {{0.5f, 0.5f}, {0, 0}, {900, 260}}, "Swipe up to jump, down to slide", 54, hint);
    upDown.SetActive(false);
    GameObject& leftRight = AtChild(Player_Control_Lesson::kLeftRightChild,
                                    ui::Rect(tutorial, "LeftRight", {{0.5f, 0.5f}, {0, 0}, {900, 260}}));
    ui::Label(leftRight, "LeftRightLabel", {{0.5f, 0.5f}, {0, 0}, {900, 260}}, "Swipe left or right to change lanes",
              54, hint);
    leftRight.SetActive(false);
}

}  // namespace rr
