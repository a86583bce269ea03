// The way in: the terms panel of a first launch, the launch count, the second before the load,
// the loading bar and the first-launch scene's start control.
#include <gtest/gtest.h>

#include "frontend/loading_manager.h"
#include "platform/engine_time.h"
#include "tests/frontend/frontend_fixture.h"
#include "vocabulary/pref_keys.h"

namespace rr {
namespace {

// Scene tests that share the fixture's store: a test seeds keys before Load to pose as a returning
// player, or leaves them out to pose as a new one.
class StartUp : public FrontendFixture {
protected:
    // An absent key reads as -1, so a count that was never written can't pass for a stored 0.
    int Stored(const char* key) const { return store.GetInt(key, -1); }
    // Looks the slider up again on each call and dereferences it unchecked, so a scene holding one
    // must be loaded first.
    ProgressBar& Bar() { return *Find("slider").GetComponent<ProgressBar>(); }
};

TEST_F(StartUp, FirstLaunchWaitsOnTheTermsThenCountsAndLoadsTheFirstLaunchSceneASecondLater) {
    Load("StartUp_Scene");
    // Three seconds outlast the one-second wait, so a countdown running behind the terms would
    // show up here as a changed scene or a stored key.
    RunFor(3);
    EXPECT_TRUE(Shown("conditionsPanel"));
    EXPECT_EQ(SceneName(), "StartUp_Scene");
    EXPECT_FALSE(store.HasKey(PrefKeys::kNumberLaunch));
    EXPECT_FALSE(store.HasKey(PrefKeys::kFirstLaunch));

    Click("DefaultLoad");
    EXPECT_FALSE(Shown("conditionsPanel"));
    EXPECT_EQ(Stored(PrefKeys::kNumberLaunch), 1) << "counted at acceptance";
    EXPECT_FALSE(store.HasKey(PrefKeys::kFirstLaunch)) << "not before the second has passed";
    // The two steps bracket the one-second mark: nothing at 0.95 s, the key stored by 1.05 s.
    RunFor(0.95);
    EXPECT_FALSE(store.HasKey(PrefKeys::kFirstLaunch));
    EXPECT_EQ(SceneName(), "StartUp_Scene");
    RunFor(0.1);
    EXPECT_EQ(Stored(PrefKeys::kFirstLaunch), 1);
    // The key is written before the scene changes, so the switch gets a frame of its own.
    RunFrames(1);
    EXPECT_EQ(SceneName(), "FirstLaunch_Scene");
    EXPECT_EQ(Stored(PrefKeys::kNumberLaunch), 1);

    // Slowed on purpose: with the scale already at 1, the check after the click would prove
    // nothing.
    Time::SetTimeScale(0.5f);
    Click("StartGame");
    EXPECT_EQ(Time::timeScale(), 1);
    RunFrames(1);
    EXPECT_EQ(SceneName(), "FirstLaunchGame_Scene");
}

TEST_F(StartUp, QuittingInTheSecondAfterAcceptanceShowsTheTermsAgainButKeepsTheCount) {
    Load("StartUp_Scene");
    RunFrames(2);
    Click("DefaultLoad");
    RunFor(0.5);
    // A new launch on the same store.
    Load("StartUp_Scene");
    RunFrames(2);
    EXPECT_TRUE(Shown("conditionsPanel"));
    // Still 1, since the second launch is waiting on the terms and has not been accepted.
    EXPECT_EQ(Stored(PrefKeys::kNumberLaunch), 1);
    EXPECT_FALSE(store.HasKey(PrefKeys::kFirstLaunch));
}

TEST_F(StartUp, LaterLaunchCountsAtOnceAndLoadsTheMenuASecondLaterWithoutTheTerms) {
    store.SetInt(PrefKeys::kFirstLaunch, 1);
    store.SetInt(PrefKeys::kNumberLaunch, 4);
    // 9 and 7 differ from the expected 0 and 2, so the checks below can pass only if the launch
    // rewrites both keys.
    store.SetInt(PrefKeys::kNumberForAds, 9);
    store.SetInt(PrefKeys::kGamesShowAds, 7);
    Load("StartUp_Scene");
    RunFrames(1);
    EXPECT_FALSE(Shown("conditionsPanel"));
    EXPECT_EQ(Stored(PrefKeys::kNumberLaunch), 5);
    EXPECT_EQ(Stored(PrefKeys::kNumberForAds), 0);
    EXPECT_EQ(Stored(PrefKeys::kGamesShowAds), 2);
    EXPECT_FLOAT_EQ(Bar().value, 0) << "the bar waits with the load";
    ASSERT_TRUE(RunUntil([&] { return Bar().value > 0; }, 1.2));
    EXPECT_NEAR(clock(), 1.0, 3 * dt);
    EXPECT_FLOAT_EQ(Bar().value, 1) << "a load ready to switch reads 0.9: a full bar";
    RunFrames(1);
    EXPECT_EQ(SceneName(), "MainMenu_Scene");
    EXPECT_EQ(Stored(PrefKeys::kNumberLaunch), 5);
}

TEST_F(StartUp, AnyStoredFirstLaunchOtherThanZeroCountsAsAccepted) {
    // A negative value rules out a test for 1 or for greater than zero; it must also survive the
    // launch unchanged.
    store.SetInt(PrefKeys::kFirstLaunch, -3);
    Load("StartUp_Scene");
    RunFor(1.1);
    EXPECT_EQ(SceneName(), "MainMenu_Scene");
    EXPECT_EQ(Stored(PrefKeys::kFirstLaunch), -3);
}

TEST_F(StartUp, TheLaunchCounterStopsAtItsLargestValue) {
    store.SetInt(PrefKeys::kFirstLaunch, 1);
    // One more would overflow a signed int, so the count has to hold here.
    store.SetInt(PrefKeys::kNumberLaunch, INT32_MAX);
    Load("StartUp_Scene");
    RunFrames(1);
    EXPECT_EQ(Stored(PrefKeys::kNumberLaunch), INT32_MAX);
}

TEST_F(StartUp, TheLinksOpenTheConfiguredAddressesOnly) {
    Load("StartUp_Scene");
    RunFrames(2);
    Click("Open_TermsAndConditions");
    Click("Open_PrivacyPolicy");
    // Asserted, not expected: the indexing below needs both entries.
    ASSERT_EQ(engine->openedAddresses.size(), 2u);
    EXPECT_EQ(engine->openedAddresses[0], "https://roostrush.example.com/terms");
    EXPECT_EQ(engine->openedAddresses[1], "https://roostrush.example.com/privacy");
    EXPECT_TRUE(Shown("conditionsPanel")) << "reading the terms is not accepting them";
}

struct BarCase {
    float progress, bar;
};
class LoadingBar : public ::testing::TestWithParam<BarCase> {};
// Progress is divided by 0.9 and held to 0..1: 0.45 gives 0.5, 0.95 stays at 1, -0.2 gives 0, and
// NaN must come out as 0.
TEST_P(LoadingBar, FollowsTheLoadScaledSoThatNinetyPercentIsFull) {
    EXPECT_FLOAT_EQ(Loading_Manager::BarValue(GetParam().progress), GetParam().bar);
}
INSTANTIATE_TEST_SUITE_P(Progress, LoadingBar,
                         ::testing::Values(BarCase{0, 0}, BarCase{0.45f, 0.5f}, BarCase{0.9f, 1}, BarCase{0.95f, 1},
                                           BarCase{1, 1}, BarCase{-0.2f, 0}, BarCase{NAN, 0}));

TEST_F(StartUp, TheTermsCardHidesTheLoadingBarAndItsLabelOnEveryScreenShape) {
    Load("StartUp_Scene");
    RunFrames(1);
    for (Vec2 screen : {Vec2{1080, 1920}, Vec2{1080, 2340}, Vec2{1080, 2520}, Vec2{1536, 2048}, Vec2{2048, 1536}}) {
        // The card is found by position, as the panel's second child, so reordering the children
        // breaks this lookup.
        const UiRect::Rect card =
            Find("conditionsPanel").transform().GetChild(1)->gameObject().GetComponent<UiRect>()->ScreenRect(screen);
        for (const char* name : {"slider", "LoadingLabel"}) {
            const UiRect::Rect r = Find(name).GetComponent<UiRect>()->ScreenRect(screen);
            // With both opposite corners inside the card, the whole upright rectangle is inside.
            EXPECT_TRUE(card.Contains(r.min) && card.Contains(r.max)) << name << " at " << screen.x << "x" << screen.y;
        }
    }
}

}  // namespace
}  // namespace rr
