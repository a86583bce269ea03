// The reward chest on the local wall clock: ready on a first visit, paying and waiting after a
// press, ready again after more than its waiting time, across a restart and with the clock moved.
#include "frontend/chest.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "content/content_table.h"
#include "platform/engine_clock.h"
#include "tests/frontend/frontend_fixture.h"
#include "vocabulary/pref_keys.h"

namespace rr {
namespace {

// Drives the menu's reward chest in a real scene with a settable wall clock, and checks its
// button, label, picture, glow and stored opening time. The scene tests open the menu, let it run
// past the chest's growth, then press. Time passes either by running frames, which also plays the
// animation, or by shifting the clock alone. A stored opening must be written before the menu
// opens, because a loaded chest starts from it. The last two suites do without the fixture: one
// checks the label's arithmetic, the other builds its own engine over a store that records writes.
class ChestTest : public FrontendFixture {
protected:
    // The menu with its intro over, so the chest has grown in and can be pressed.
    void Open() {
        Load("MainMenu_Scene");
        // The chest reaches full size at 1.45 seconds, so 1.6 leaves a small margin.
        RunFor(1.6);
    }
    std::string Label() { return Find("chestTimer").GetComponent<Text>()->text; }
    bool Ready() { return TheChest().chestButton->interactable; }
    void StoreOpenedAgo(double seconds) {
        const auto ago = static_cast<uint64_t>(seconds * Clock::kTicksPerSecond);
        store.SetString(PrefKeys::kLastChestOpen, std::to_string(Now() - ago));
    }
};

TEST_F(ChestTest, FirstVisitIsReadyWithItsGlowTurning) {
    Open();
    EXPECT_TRUE(Ready());
    EXPECT_EQ(Label(), "Open");
    EXPECT_TRUE(Shown("sunShine"));
    const float before = Find("sunShine").transform().localEulerAngles().z;
    RunFor(0.5);
    // Half a second at 70 degrees a second is 35; the slack of 1.5 degrees is about 0.02 seconds
    // of turning.
    EXPECT_NEAR(Find("sunShine").transform().localEulerAngles().z - before, 35, 1.5) << "70 degrees a second";
}

TEST_F(ChestTest, PressStoresTheTimePaysOnceAndWaitsMoreThanItsTime) {
    store.SetInt(PrefKeys::kCoins, 50);
    Open();
    // The press is expected to be stamped one frame from now, and the check below allows two
    // frames either way.
    const uint64_t pressedAt = Now() + static_cast<uint64_t>(dt * Clock::kTicksPerSecond);
    Click("Prize");
    EXPECT_EQ(store.GetInt(PrefKeys::kCoins), 250);
    EXPECT_EQ(Find("numberOfCoinsText").GetComponent<Text>()->text, "250");
    const uint64_t stored = std::stoull(store.GetString(PrefKeys::kLastChestOpen));
    EXPECT_NEAR(static_cast<double>(stored), static_cast<double>(pressedAt), 2.0 * dt * Clock::kTicksPerSecond);
    EXPECT_FALSE(Ready());
    Click("Prize");
    EXPECT_EQ(store.GetInt(PrefKeys::kCoins), 250) << "a second press does nothing";
    EXPECT_FALSE(Shown("sunShine"));

    // Exactly the waiting time is not enough; a millisecond more is.
    TheChest().lastChestOpen = Now() - 5000 * Clock::kTicksPerMillisecond;
    EXPECT_FALSE(TheChest().IsChestReady());
    // Writing the field directly moves the opening without a reload or a frame, so the edge is
    // tested exactly, one millisecond apart.
    TheChest().lastChestOpen = Now() - 5001 * Clock::kTicksPerMillisecond;
    EXPECT_TRUE(TheChest().IsChestReady());
    EXPECT_EQ(Label(), "Open");
}

TEST_F(ChestTest, CountsDownAndOpensAgainOnItsOwn) {
    Open();
    Click("Prize");
    RunFor(2);  // the opening is over
    // Two of the five seconds have passed since the press, which leaves three.
    EXPECT_EQ(Label(), "0h 00m 03s");
    EXPECT_FLOAT_EQ(Find("chestTimer").GetComponent<Text>()->color.a, 1);
    ASSERT_TRUE(RunUntil([&] { return Ready(); }, 3.5));
    EXPECT_EQ(Label(), "Open");
    // Readiness can be seen a frame before the glow, so one more frame runs before looking for it.
    RunFrames(1);
    EXPECT_TRUE(Shown("sunShine"));
}

TEST_F(ChestTest, TheOpeningShowsThePrizeRisingAndEndsClosedAfterOnePointNineSeconds) {
    Open();
    Transform& coins = Find("prizeCoins").transform();
    const double chestY = Find("Prize").transform().position().y;
    Click("Prize");
    EXPECT_FLOAT_EQ(Find("chestTimer").GetComponent<Text>()->color.a, 0);
    // The waits add up: the checks fall at 0.3, 1.1, 1.3, 2.0 and 3.0 seconds after the press, so
    // changing one moves all the later ones.
    RunFor(0.3);
    EXPECT_EQ(TheChest().chestImage->picture, "chest_open");
    EXPECT_TRUE(Shown("prizeCoins"));
    RunFor(0.8);
    // Nine tenths of a rise of 130 is 117 above the chest, give or take 10.
    EXPECT_NEAR(coins.position().y, chestY + 130 * 0.9, 10);
    RunFor(0.2);
    EXPECT_FALSE(Shown("prizeCoins"));
    RunFor(0.7);
    EXPECT_EQ(TheChest().chestImage->picture, "chest_closed");
    EXPECT_FLOAT_EQ(Find("chestTimer").GetComponent<Text>()->color.a, 1);
    RunFor(1);
    EXPECT_NEAR(coins.position().y, chestY, 1e-6) << "the coins sink back, hidden, for the next opening";
    EXPECT_EQ(Find("Prize").transform().localScale(), Vec3(1));
}

TEST_F(ChestTest, PressedWhileItGrowsInItEndsAtItsFullSize) {
    // The chest grows in from 1.2 to 1.45 seconds after the menu opens.
    for (double pressedAt : {1.22, 1.3, 1.42}) {
        // Without this the second and third rounds would find the chest still waiting: the
        // previous press is only about 3.8 seconds old by then, less than the five it needs.
        store.SetString(PrefKeys::kLastChestOpen, "0");
        Load("MainMenu_Scene");
        RunFor(pressedAt);
        Click("Prize");
        ASSERT_FALSE(Ready()) << "pressed at " << pressedAt;
        RunFor(2.5);
        // The lossy scale includes the parents' scale, so a parent left part-grown would show up
        // here too.
        const Vec2 scale = Find("Prize").GetComponent<UiRect>()->LossyScale();
        EXPECT_FLOAT_EQ(scale.x, 1) << "pressed at " << pressedAt;
        EXPECT_FLOAT_EQ(scale.y, 1) << "pressed at " << pressedAt;
    }
}

TEST_F(ChestTest, HiddenDuringItsOpeningItComesBackClosed) {
    Open();
    Click("Prize");
    RunFor(0.4);
    Find("Prize").SetActive(false);
    RunFrames(1);
    Find("Prize").SetActive(true);
    // No frame runs after switching the chest back on, so the closed look has to be in place at
    // once.
    EXPECT_EQ(TheChest().chestImage->picture, "chest_closed");
    EXPECT_FALSE(Shown("prizeCoins"));
    EXPECT_FLOAT_EQ(Find("chestTimer").GetComponent<Text>()->color.a, 1);
}

TEST_F(ChestTest, TheWaitRunsOnAcrossARestart) {
    Open();
    TheChest().msToWait = 5000;
    Click("Prize");
    Open();  // a new launch, a moment later
    EXPECT_FALSE(Ready());
    // The reopened menu has already run 1.6 seconds; 3.5 more makes 5.1, just past the five-second
    // wait.
    ShiftClock(3.5);
    RunFrames(1);
    EXPECT_TRUE(Ready());
}

struct StoredCase {
    const char* name;
    // A function of the current time rather than a fixed text, since the fixture's clock is known
    // only once the test runs.
    std::string (*stored)(uint64_t now);
    bool ready;
};
class ChestStored : public ChestTest, public ::testing::WithParamInterface<StoredCase> {};
TEST_P(ChestStored, ReadsTheStoredOpening) {
    store.SetString(PrefKeys::kLastChestOpen, GetParam().stored(Now()));
    Open();
    EXPECT_EQ(Ready(), GetParam().ready);
    EXPECT_EQ(Label() == "Open", GetParam().ready) << Label();
}
// Text that is not a plain number in range counts as no opening, so the chest is ready. "Signed"
// holds the same moment as "JustNow", which would wait, and differs only by its plus sign.
// "LargestTicks" is the highest 64-bit value: it can be read, but lies far in the future, which is
// ready as well.
INSTANTIATE_TEST_SUITE_P(
    Values, ChestStored,
    ::testing::Values(
        StoredCase{"JustNow", [](uint64_t now) { return std::to_string(now); }, false},
        StoredCase{"LongAgo", [](uint64_t now) { return std::to_string(now - 3600 * Clock::kTicksPerSecond); }, true},
        StoredCase{"NotANumber", [](uint64_t) { return std::string("yesterday"); }, true},
        StoredCase{"Empty", [](uint64_t) { return std::string(); }, true},
        StoredCase{"Signed", [](uint64_t now) { return "+" + std::to_string(now); }, true},
        StoredCase{"TooBig", [](uint64_t) { return std::string("99999999999999999999999"); }, true},
        // The clock was set back a year: ready at once rather than locked for a year.
        StoredCase{"AYearAhead",
                   [](uint64_t now) { return std::to_string(now + 365ull * 86400 * Clock::kTicksPerSecond); }, true},
        StoredCase{"LargestTicks", [](uint64_t) { return std::string("18446744073709551615"); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChestTest, ClockSetBackOrForwardDuringTheWait) {
    Open();
    Click("Prize");
    // Two seconds back puts the stored opening in the future, and that counts as ready instead of
    // lengthening the wait.
    ShiftClock(-2);  // before the opening: ready
    RunFrames(1);
    EXPECT_TRUE(Ready());
    Click("Prize");
    ShiftClock(4);
    RunFrames(1);
    EXPECT_FALSE(Ready()) << "four seconds of five";
    // 4 and 1.1 make 5.1 seconds since the second press.
    ShiftClock(1.1);
    RunFrames(1);
    EXPECT_TRUE(Ready());
}

struct LabelCase {
    float seconds;
    const char* label;
};
class ChestLabel : public ::testing::TestWithParam<LabelCase> {};
TEST_P(ChestLabel, HoursMinutesAndRoundedSeconds) {
    EXPECT_EQ(Chest::TimeLeftLabel(GetParam().seconds), GetParam().label);
}
// The seconds are rounded to whole ones: 125.4 is two minutes and 5.4 seconds, shown as 05.
// Minutes and seconds are padded to two digits, hours are not.
INSTANTIATE_TEST_SUITE_P(Left, ChestLabel,
                         ::testing::Values(LabelCase{3600, "1h 00m 00s"}, LabelCase{125.4f, "0h 02m 05s"},
                                           LabelCase{4.2f, "0h 00m 04s"}, LabelCase{59.6f, "0h 00m 60s"},
                                           LabelCase{36000, "10h 00m 00s"}, LabelCase{0, "0h 00m 00s"}));

// Remembers whether each write happened inside a batch.
class BatchProbe : public MemoryStore {
public:
    void SetInt(const std::string& key, int32_t value) override {
        MemoryStore::SetInt(key, value);
        // A depth above zero means the write came from inside a running batch. A later write to
        // the same key replaces the earlier answer.
        writes[key] = depth > 0;
    }
    void SetString(const std::string& key, const std::string& value) override {
        MemoryStore::SetString(key, value);
        writes[key] = depth > 0;
    }
    // Runs the writes at once and counts nesting, so an inner batch ending does not make the outer
    // one look finished.
    void Batch(const std::function<void()>& w) override {
        ++depth;
        ++batches;
        w();
        --depth;
    }
    std::map<std::string, bool> writes;
    int depth = 0, batches = 0;
};

TEST(ChestStore, TheOpeningTimeAndThePrizeAreOneChange) {
    RegisterContent();
    // The probe is declared before the engine, so it is destroyed after it.
    BatchProbe probe;
    Engine engine(probe, 7);
    ASSERT_TRUE(engine.loader.LoadNow(engine, "MainMenu_Scene"));
    InputFrame none;
    // 100 frames of a sixtieth are about 1.67 seconds, enough for the chest to have grown in.
    for (int i = 0; i < 100; ++i) engine.RunFrame(1.0f / 60, none);
    engine.scene()->Find("Prize")->GetComponent<Chest>()->ChestClick();
    EXPECT_EQ(probe.batches, 1);
    // at() throws for a key that was not written, so a missing write fails the test just as one
    // outside the batch does.
    EXPECT_TRUE(probe.writes.at(PrefKeys::kLastChestOpen));
    EXPECT_TRUE(probe.writes.at(PrefKeys::kCoins));
}

}  // namespace
}  // namespace rr
