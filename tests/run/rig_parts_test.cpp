// The rigs that components find their parts in: every scene with a run is built with each part
// at the child position its component looks up, of the kind it looks for, and with every
// required reference set. Reordering the content fails here instead of leaving nulls.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "platform/engine_animator.h"
#include "platform/engine_audio.h"
#include "platform/engine_effects.h"
#include "platform/engine_physics.h"
#include "platform/engine_ui.h"
#include "run/admob_script_game_scene.h"
#include "run/admob_wheel_fortune.h"
#include "run/camera_follow.h"
#include "run/menu_manager.h"
#include "run/player_control_lesson.h"
#include "run/sound_game_scene.h"
#include "run/ui_camera.h"
#include "runner/player_movement.h"
#include "tests/support/game_fixture.h"
#include "tests/support/unset_references.h"
#include "world/obs.h"
#include "world/rockets_control.h"

namespace rr {
namespace {

using ::testing::IsEmpty;

// Loads one scene per parameter and walks its object tree the way the run's components do, using
// the child index constants those components declare. Parts are checked by kind, or by identity
// with the object of the expected name where kind alone could not tell two siblings apart.
// References held in public fields are passed to Unset by name, and its result must be empty.
class RigParts : public GameFixture, public ::testing::WithParamInterface<std::string> {
protected:
    // The scene is loaded before each test body, so runner(), manager() and Find() there refer to
    // the scene named by the parameter.
    void SetUp() override { Load(GetParam()); }

    // The part at a path of child positions below `root`, with a component of kind T on or below it.
    template <class T>
    static T* PartBelow(GameObject& root, std::initializer_list<int> path) {
        // A path that leads nowhere gives null just as a missing component does, so the caller's
        // check fails in both cases without a null being dereferenced.
        GameObject* part = root.ChildAt(path);
        return part ? part->GetComponentInChildren<T>() : nullptr;
    }
};

TEST_P(RigParts, TheRunnerFindsEachAttachmentAtItsChildPosition) {
    using P = PlayerMovement;
    GameObject& player = Find("Player");
    EXPECT_NE(player.GetComponent<CharacterController>(), nullptr);
    EXPECT_NE(PartBelow<Animator>(player, {P::kModelChild}), nullptr);
    // The rockets' own components are looked up on this very object, not below it, so a part that
    // slipped one level down fails here. The assertion guards the two dereferences that follow.
    GameObject* rockets = player.ChildAt({P::kRocketsChild});
    ASSERT_NE(rockets, nullptr);
    EXPECT_NE(rockets->GetComponent<RocketsControl>(), nullptr);
    EXPECT_NE(rockets->GetComponent<Animator>(), nullptr);
    // The two flame paths differ only in their last step, so both nozzles must hang under the same
    // parent and each must carry an effect.
    EXPECT_NE(PartBelow<ParticleEffect>(player,
                                        {P::kRocketsChild, P::kRocketModelChild, P::kNozzlesChild, P::kLeftFlameChild}),
              nullptr);
    EXPECT_NE(PartBelow<ParticleEffect>(
                  player, {P::kRocketsChild, P::kRocketModelChild, P::kNozzlesChild, P::kRightFlameChild}),
              nullptr);
    EXPECT_NE(PartBelow<MenuManager>(player, {P::kManagerChild}), nullptr);
    EXPECT_NE(PartBelow<AudioSource>(player, {P::kManagerChild, MenuManager::kMusicChild}), nullptr);
    // Compared by address: the index and the name must lead to the same object, so swapping Stars
    // and BigCook fails although both positions would still be filled.
    EXPECT_EQ(player.ChildAt({P::kStarsChild}), &Find("Stars"));
    EXPECT_EQ(player.ChildAt({P::kBigCookChild}), &Find("BigCook"));
    EXPECT_NE(PartBelow<ParticleEffect>(player, {P::kCoinSparkleChild}), nullptr);
}

TEST_P(RigParts, TheRunManagerFindsItsSourcesAndTheCountdownDigit) {
    MenuManager& m = manager();
    EXPECT_NE(m.gameObject().GetComponent<Animator>(), nullptr);
    // This link is checked upwards: the manager has to sit below the player for the parent search
    // to reach the runner.
    EXPECT_EQ(m.gameObject().GetComponentInParent<PlayerMovement>(), &runner());
    GameObject& self = m.gameObject();
    for (int child : {MenuManager::kRocketSoundChild, MenuManager::kMusicChild}) {
        GameObject* source = self.ChildAt({child});
        ASSERT_NE(source, nullptr) << child;
        // The source must be on the child itself; the child index is printed to tell which of the
        // two failed.
        EXPECT_NE(source->GetComponent<AudioSource>(), nullptr) << child;
    }
    // The digit is reached through the panel, so a null panel has to end the test before ChildAt
    // is called on it.
    ASSERT_NE(m.ContinuePanel, nullptr);
    GameObject* digit = m.ContinuePanel->ChildAt({MenuManager::kContinueDigitChild});
    ASSERT_NE(digit, nullptr);
    EXPECT_NE(digit->GetComponent<Text>(), nullptr);
}

TEST_P(RigParts, TheTutorialFindsBothHints) {
    // For this scene the absence of the tutorial is the expected result, and the early return
    // skips the checks that need it. The other two scenes go on to them.
    if (GetParam() == "Game_Scene") {  // after the first run the game has no tutorial
        EXPECT_EQ(engine->scene()->Find("Tutorial", true), nullptr);
        return;
    }
    GameObject& tutorial = Find("Tutorial");
    EXPECT_NE(tutorial.GetComponent<Player_Control_Lesson>(), nullptr);
    // Identity matters because the two hints are told apart only by position: in the wrong order,
    // the up-down hint would show in the left-right hint's time.
    EXPECT_EQ(tutorial.ChildAt({Player_Control_Lesson::kUpDownChild}), &Find("UpDown"));
    EXPECT_EQ(tutorial.ChildAt({Player_Control_Lesson::kLeftRightChild}), &Find("LeftRight"));
}

// The references the scene must set; the spawners are optional and may be absent.
TEST_P(RigParts, EveryRequiredSceneReferenceIsSet) {
    const PlayerMovement& p = runner();
    // Each pointer is paired with its field's name so that a failure can say which one is null.
    // The obstacle spawner is not listed, since a scene may do without it; the flight switch test
    // covers it.
    EXPECT_THAT(Unset({{"LeftRightBoxs", p.LeftRightBoxs},
                       {"leftBox", p.leftBox},
                       {"rightBox", p.rightBox},
                       {"coinText", p.coinText},
                       {"playScoreText", p.playScoreText},
                       {"highScoreText", p.highScoreText},
                       {"sound_game", p.sound_game},
                       {"sound_source", p.sound_source},
                       {"adMobScript", p.adMobScript}}),
                IsEmpty());
    const MenuManager& m = manager();
    EXPECT_THAT(Unset({{"PausePanel", m.PausePanel},
                       {"pauseButton", m.pauseButton},
                       {"ContinuePanel", m.ContinuePanel},
                       {"LosePanel", m.LosePanel},
                       {"GameInform", m.GameInform},
                       {"scoreGameResultText", m.scoreGameResultText},
                       {"coinGameResultText", m.coinGameResultText},
                       {"newRecord", m.newRecord},
                       {"UIcameraScript", m.UIcameraScript},
                       {"sounds_afterGame", m.sounds_afterGame},
                       {"adMobScript_GameScene", m.adMobScript_GameScene},
                       {"adMob_WheelFortune", m.adMob_WheelFortune},
                       {"OpenFortuneButton", m.OpenFortuneButton}}),
                IsEmpty());
}

// Both optional, but the switch the runner throws in flight is the obstacle spawner's own.
TEST_P(RigParts, TheFlightSwitchIsTheObstacleSpawners) {
    const PlayerMovement& p = runner();
    GameObject* spawner = engine->scene()->Find("ObstacleSpawner", true);
    // Obs is converted to FlightBlockSwitch, the type the runner holds, before the pointers are
    // compared. In a scene without a spawner the expected value is null, so a runner that still
    // holds a switch fails too.
    EXPECT_EQ(p.obsSpawner, spawner ? static_cast<FlightBlockSwitch*>(spawner->GetComponent<Obs>()) : nullptr);
}

TEST_P(RigParts, TheRunsHelpersHaveTheirReferences) {
    GameObject& adverts = Find("Adverts");
    const auto* pacer = adverts.GetComponent<AdMobScript_GameScene>();
    const auto* wheel = adverts.GetComponent<AdMob_WheelFortune>();
    // The camera follower is expected on the manager's own object, unlike the advert, sound and
    // canvas helpers, which are found by their objects' names.
    const auto* follow = manager().gameObject().GetComponent<CameraFollow>();
    const auto* sounds = Find("Sound_GameScene").GetComponent<Sound_GameScene>();
    GameObject& canvas = Find("Canvas");
    const auto* switcher = canvas.GetComponent<UI_Camera>();
    // All five helpers are dereferenced while the list below is built, so one missing helper must
    // stop the test here. The Canvas component is only passed on as a pointer and can be judged in
    // the list itself.
    ASSERT_TRUE(pacer && wheel && follow && sounds && switcher);
    EXPECT_THAT(Unset({{"pacer.menuManager", pacer->menuManager},
                       {"pacer.player", pacer->player},
                       {"wheel.menuManager", wheel->menuManager},
                       {"follow.target", follow->target},
                       {"sounds.audioSource", sounds->audioSource},
                       {"switcher.UIcamera", switcher->UIcamera},
                       {"switcher's canvas", canvas.GetComponent<Canvas>()}}),
                IsEmpty());
}

// Each of the six tests runs once per scene, 18 cases in all. The string is both the name of the
// scene to load and the value the tutorial test compares, so a scene added here without a tutorial
// needs its own exception there.
INSTANTIATE_TEST_SUITE_P(ScenesWithARun, RigParts,
                         ::testing::Values("TestTrack_Scene", "Game_Scene", "FirstLaunchGame_Scene"));

}  // namespace
}  // namespace rr
