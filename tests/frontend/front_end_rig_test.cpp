// The front end's scenes are built with every reference their components need, and with each
// part at the child position its component looks it up at.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "frontend/chest.h"
#include "frontend/game_rate.h"
#include "frontend/loading_manager.h"
#include "frontend/mm_manager.h"
#include "frontend/mm_player.h"
#include "frontend/settings_panel_mm.h"
#include "frontend/timeline_mm.h"
#include "frontend/update_coins_mm.h"
#include "tests/frontend/frontend_fixture.h"
#include "tests/support/unset_references.h"

namespace rr {
namespace {

using ::testing::IsEmpty;

// Loads the start-up scene and the main menu and checks their wiring without playing them: no
// frames are run here. Each component's pointers are handed to Unset together with their names,
// and nothing may come back. Parts that a component finds by child index are checked at that
// index, so reordering a scene's children fails here and not in the middle of play.
class FrontEndRig : public FrontendFixture {};

TEST_F(FrontEndRig, TheStartUpSceneHasItsBarAndTermsPanel) {
    Load("StartUp_Scene");
    auto& m = *Find("Loading_Manager").GetComponent<Loading_Manager>();
    EXPECT_THAT(Unset({{"slider", m.slider}, {"conditionsPanel", m.conditionsPanel}}), IsEmpty());
    EXPECT_EQ(m.gamesForShowADS, 2);
}

TEST_F(FrontEndRig, TheMenuSetsEveryReference) {
    Load("MainMenu_Scene");
    auto& m = Menu();
    EXPECT_THAT(Unset({{"highScoreText", m.highScoreText},
                       {"numberOfCoinsText", m.numberOfCoinsText},
                       {"button_Sound", m.button_Sound},
                       {"shop", m.shop},
                       {"MMcanvas", m.MMcanvas},
                       {"RatePanel", m.RatePanel},
                       {"GO", m.GO},
                       {"Store", m.Store},
                       {"Audio", m.Audio},
                       {"Prize", m.Prize}}),
                IsEmpty());
    // A set reference is not enough here: the object itself has to carry the Image.
    EXPECT_NE(m.button_Sound->GetComponent<Image>(), nullptr);

    Chest& c = TheChest();
    EXPECT_THAT(Unset({{"chestButton", c.chestButton},
                       {"chestTimer", c.chestTimer},
                       {"chestImage", c.chestImage},
                       {"prizeCoins", c.prizeСoins},
                       {"mm_manager", c.mm_manager}}),
                IsEmpty());
    // The glow is reached by its index among the chest's children, so a child inserted before it
    // would put another object in its place.
    EXPECT_EQ(c.transform().GetChild(Chest::kSunShineChild)->gameObject().name(), "sunShine");

    GameObject& chicken = Find("MenuChicken");
    // Asserted, because the next line goes through this pointer.
    ASSERT_NE(chicken.ChildAt({MM_Player::kModelChild}), nullptr);
    // The Animator may sit on the model child or deeper.
    EXPECT_NE(chicken.ChildAt({MM_Player::kModelChild})->GetComponentInChildren<Animator>(), nullptr);

    auto& intro = *Find("TimeLine").GetComponent<TimeLineMM>();
    EXPECT_THAT(Unset({{"playerAnim", intro.playerAnim}, {"director", intro.director}}), IsEmpty());
    // If the timeline outlasted the object's life, the object would be switched off before the
    // timeline stopped.
    EXPECT_LT(intro.director->duration, TimeLineMM::kLifeSeconds) << "the hand-back needs the object on";

    auto& rate = *Find("RatePanel").GetComponent<GameRate>();
    EXPECT_THAT(Unset({{"acceptButton", rate.acceptButton}, {"mmManager", rate.mmManager}}), IsEmpty());
    EXPECT_EQ(rate.starButton.size(), 5u);
    // The lit look is a child of the star, so a star without children has nothing to light.
    for (Button* star : rate.starButton) EXPECT_GT(star->transform().childCount(), 0) << "each star's lit look";

    auto& settings = *Find("SettingsPanel_MM").GetComponent<SettingsPanel_MM>();
    EXPECT_THAT(Unset({{"panel", settings.panel},
                       {"MMcanvas", settings.MMcanvas},
                       {"mmManager", settings.mmManager},
                       {"musicBar", settings.musicBar},
                       {"effectsBar", settings.effectsBar},
                       {"vibrationText", settings.vibrationText},
                       {"leftHandedText", settings.leftHandedText}}),
                IsEmpty());
    // The badge has its own reference to a coin text, apart from the menu's one above.
    EXPECT_NE(Find("CoinBadge").GetComponent<UpdateCoins_MM>()->numberOfCoinsText, nullptr);
}

}  // namespace
}  // namespace rr
