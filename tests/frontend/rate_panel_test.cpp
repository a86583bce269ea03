// The rate panel: stars light up to the chosen one, accept opens the store page, either way out
// moves the launch counter past the trigger for good.
#include <gtest/gtest.h>

#include "frontend/game_rate.h"
#include "frontend/mm_manager.h"
#include "tests/frontend/frontend_fixture.h"
#include "vocabulary/pref_keys.h"

namespace rr {
namespace {

// Plays the panel that asks for a rating: choosing stars, accepting and closing, and what each
// leaves in the store. Every test starts with the panel open, because SetUp stores the launch
// count that triggers it before loading the menu. Accepting and closing both write 13, a count
// that no longer triggers, while leaving the menu without an answer keeps 3.
class RatePanel : public FrontendFixture {
protected:
    void SetUp() override {
        store.SetInt(PrefKeys::kNumberLaunch, 3);
        Load("MainMenu_Scene");
        RunFor(1.6);
        // A failed assertion in SetUp keeps the test body from running, so no test presses stars
        // on a missing panel.
        ASSERT_TRUE(Shown("RatePanel"));
    }
    bool Lit(int star) { return Shown("starButton" + std::to_string(star) + "Lit"); }
};

TEST_F(RatePanel, AcceptIsPressableOnlyOnceAStarIsChosen) {
    EXPECT_FALSE(Interactable("acceptButton"));
    Click("acceptButton");
    EXPECT_TRUE(Shown("RatePanel")) << "nothing happens before a star";
    // The engine lists the addresses it was asked to open, so an empty list means no page was
    // opened.
    EXPECT_TRUE(engine->openedAddresses.empty());
}

TEST_F(RatePanel, EachStarLightsTheStarsUpToItAndAFewerChoiceDimsTheRest) {
    for (int chosen = 1; chosen <= 5; ++chosen) {
        Click("starButton" + std::to_string(chosen));
        for (int star = 1; star <= 5; ++star) EXPECT_EQ(Lit(star), star <= chosen) << chosen << " " << star;
    }
    // The loop above only ever goes up; going from four to two shows that stars three and four go
    // dark again.
    Click("starButton4");
    Click("starButton2");
    EXPECT_TRUE(Lit(1) && Lit(2));
    EXPECT_FALSE(Lit(3) || Lit(4) || Lit(5));
    EXPECT_TRUE(Interactable("acceptButton"));
}

TEST_F(RatePanel, AcceptOpensTheStorePageAndTheMenuComesBack) {
    Click("starButton5");
    Click("acceptButton");
    EXPECT_EQ(store.GetInt(PrefKeys::kNumberLaunch), 13);
    ASSERT_EQ(engine->openedAddresses.size(), 1u);
    EXPECT_EQ(engine->openedAddresses[0], "market://details?id=com.roostrush.game");
    EXPECT_TRUE(Shown("GO") && Shown("Prize"));
    // The panel is looked for after one more frame, which gives its removal time to take effect.
    RunFrames(1);
    EXPECT_EQ(engine->scene()->Find("RatePanel", true), nullptr);
}

TEST_F(RatePanel, CloseDismissesItForGood) {
    Click("CloseRatePanel");
    EXPECT_EQ(store.GetInt(PrefKeys::kNumberLaunch), 13);
    EXPECT_TRUE(engine->openedAddresses.empty());
    EXPECT_TRUE(Shown("GO") && Shown("Store") && Shown("Audio"));
    Load("MainMenu_Scene");  // later menu visits in this launch
    RunFor(1.6);
    EXPECT_FALSE(Shown("RatePanel"));
}

TEST_F(RatePanel, ComesBackOnEveryMenuVisitUntilAnswered) {
    Load("Game_Scene");
    RunFrames(2);
    Load("MainMenu_Scene");
    RunFor(1.6);
    EXPECT_TRUE(Shown("RatePanel"));
    EXPECT_FALSE(Shown("GO"));
}

}  // namespace
}  // namespace rr
