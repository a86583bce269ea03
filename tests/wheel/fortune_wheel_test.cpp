// The wheel of fortune: every sector's rest angle, the prize drawn under the pointer and paid
// into the bank, the eased spin, the count-up, one spin per visit, and the way back to the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "content/models/model_table.h"
#include "content/models/wheel_models.h"
#include "platform/assets/model_library.h"
#include "platform/engine_camera.h"
#include "platform/engine_random.h"
#include "platform/engine_ui.h"
#include "tests/support/game_fixture.h"
#include "vocabulary/pref_keys.h"
#include "wheel/fortune_wheel_manager.h"

namespace rr {
namespace {

// Plays the wheel scene from load to rest and checks where the wheel stops, what it pays and when
// its buttons work. Open loads the scene and runs one frame; Spin seeds the random generator so
// that the next draw is a chosen sector, then starts the turn; RunToRest steps frames until the
// manager clears _isStarted. Results are read from the manager's fields, the scene's objects and
// the coin count in the store, which outlives a reload. DrawNext must come right before the turn,
// because another draw in between would use up the chosen one.
class FortuneWheel : public GameFixture {
protected:
    void Open() {
        Load("Wheel_of_Fortune_Scene");
        RunFrames(1);
    }
    FortuneWheelManager& Wheel() { return *Find("FortuneWheelManager").GetComponent<FortuneWheelManager>(); }
    std::string Shown(const char* label) { return Find(label).GetComponent<Text>()->text; }
    // The next spin draws sector `index` (0 to 11).
    void DrawNext(int index) {
        // Tries seeds 1, 2, 3 and so on until the first draw after seeding is the wanted sector.
        // An index that Range cannot return would keep this loop going.
        for (uint64_t seed = 1;; ++seed) {
            Random::InitState(seed);
            if (Random::Range(0, FortuneWheelManager::kSectors) != index) continue;
            // The trial draw has moved the generator on, so the seed is set again and the wheel's
            // own draw repeats it.
            Random::InitState(seed);
            return;
        }
    }
    void Spin(int index) {
        DrawNext(index);
        Wheel().TurnWheel();
        ASSERT_TRUE(Wheel()._isStarted);
    }
    void RunToRest() {
        ASSERT_TRUE(RunUntil([&] { return !Wheel()._isStarted; }, 5));
    }
    // The prize drawn on the sector that stands upright, under the pointer.
    std::string PrizeUnderThePointer() {
        const Transform& circle = Find("Circle").transform();
        const Transform* upright = nullptr;
        for (int i = 0; i < circle.childCount(); ++i) {
            const Transform& sector = *circle.GetChild(i);
            if (sector.gameObject().name().rfind("Sector_", 0) != 0) continue;
            // The y of a sector's own up direction is the cosine of its tilt, so the largest y
            // marks the most upright sector.
            if (!upright || sector.TransformDirection({0, 1, 0}).y > upright->TransformDirection({0, 1, 0}).y)
                upright = &sector;
        }
        EXPECT_NE(upright, nullptr);
        EXPECT_NEAR(upright->TransformDirection({0, 1, 0}).y, 1, 1e-4) << "a sector stands square under the pointer";
        return upright->GetChild(0)->gameObject().name();
    }
    const std::string& SceneName() { return engine->scene()->name(); }
};

// One draw and its expected outcome. The final angle is five whole turns plus 30 degrees for each
// sector up to and including the drawn one, all negative: index 2 gives -(1800 + 90) = -1890. The
// rest angle is what remains after whole turns, here -90; index 11 reaches -2160, exactly six
// turns, and rests at 0.
struct SectorCase {
    int index;
    float finalAngle;
    int restAngle;
    int prize;
};
class FortuneWheelSectors : public FortuneWheel, public ::testing::WithParamInterface<SectorCase> {};

TEST_P(FortuneWheelSectors, EachDrawRestsOnTheSectorThatPaysItsPrize) {
    const SectorCase& c = GetParam();
    store.SetInt(PrefKeys::kCoins, 50);
    Open();
    Spin(c.index);
    EXPECT_FLOAT_EQ(Wheel()._finalAngle, c.finalAngle);
    RunToRest();
    EXPECT_FLOAT_EQ(Wheel()._startAngle, static_cast<float>(c.restAngle));
    EXPECT_EQ(Wheel().prize(), c.prize);
    EXPECT_EQ(PrizeUnderThePointer(), "Prize_" + std::to_string(c.prize));
    EXPECT_EQ(store.GetInt(PrefKeys::kCoins), 50 + c.prize);
    EXPECT_EQ(Shown("CoinsDeltaText"), "+" + std::to_string(c.prize));
    EXPECT_TRUE(Find("CoinsDeltaText").activeSelf());
    EXPECT_EQ(Sounds("wheel_prize"), 1);
}
INSTANTIATE_TEST_SUITE_P(Sectors, FortuneWheelSectors,
                         ::testing::Values(SectorCase{0, -1830, -30, 100}, SectorCase{1, -1860, -60, 200},
                                           SectorCase{2, -1890, -90, 700}, SectorCase{3, -1920, -120, 800},
                                           SectorCase{4, -1950, -150, 400}, SectorCase{5, -1980, -180, 900},
                                           SectorCase{6, -2010, -210, 600}, SectorCase{7, -2040, -240, 300},
                                           SectorCase{8, -2070, -270, 500}, SectorCase{9, -2100, -300, 400},
                                           SectorCase{10, -2130, -330, 200}, SectorCase{11, -2160, 0, 1000}),
                         [](const auto& info) { return "Sector" + std::to_string(30 * (info.param.index + 1)); });

// PrizeAt matches exact rest angles and takes off no whole turns: -390 points the same way as -30,
// which pays 100, yet gives 300, and -360 gives 300 though 0 pays 1000. The final angle must
// therefore be reduced to its remainder before the prize is looked up.
TEST(FortuneWheelPrizes, AnAngleOffTheSectorsPaysThreeHundred) {
    for (int angle : {-1, -15, -29, 1, 30, 90, -360, -390, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(angle);
        EXPECT_EQ(FortuneWheelManager::PrizeAt(angle), 300);
    }
}

TEST_F(FortuneWheel, TheSpinEasesOverFourSecondsAndBlocksBothButtons) {
    Open();
    Spin(2);  // to -1890
    const Transform& circle = Find("Circle").transform();
    std::vector<double> turned;  // degrees from the start, frame by frame
    RunFrames(1);
    EXPECT_FALSE(Find("TurnButton").GetComponent<Button>()->interactable);
    EXPECT_FALSE(Find("Close").GetComponent<Button>()->enabled());
    EXPECT_FLOAT_EQ(Find("Close").GetComponent<Image>()->color.a, 0.5f);
    EXPECT_FLOAT_EQ(Find("TurnButton").GetComponent<Image>()->color.a, 0.5f);
    RunFor(2 - dt);
    // Smootherstep is half way at half time: five turns and a quarter halved.
    EXPECT_NEAR(Wheel()._currentLerpRotationTime, 2, 1e-3);
    const double half = -1890 * 0.5;
    // Euler angles repeat after 360, so the check compares remainders: -945 shows as 135, and 135
    // + 945 + 3600 = 4680 is 13 whole turns, remainder 0.
    EXPECT_NEAR(std::fmod(circle.localEulerAngles().z - half + 3600, 360), 0, 0.5);
    RunToRest();
    EXPECT_NEAR(clock(), 4 + dt, dt) << "the spin began a frame after the scene";
    RunFrames(1);  // the buttons follow on the next frame
    EXPECT_TRUE(Find("Close").GetComponent<Button>()->enabled());
    EXPECT_FLOAT_EQ(Find("Close").GetComponent<Image>()->color.a, 1);
    EXPECT_FALSE(Find("TurnButton").GetComponent<Button>()->interactable) << "one spin a visit";
    EXPECT_GE(Sounds("wheel_tick"), 40) << "a tick for each sector edge passing the pointer";
}

TEST_F(FortuneWheel, TheCoinDisplayCountsUpInWholeNumbersAndEndsOnTheNewTotal) {
    store.SetInt(PrefKeys::kCoins, 123);
    Open();
    EXPECT_EQ(Shown("CurrentCoinsText"), "123");
    Spin(2);  // 700
    RunToRest();
    std::vector<int> shown{std::stoi(Shown("CurrentCoinsText"))};
    for (int i = 0; i < 40; ++i) {
        RunFrames(1);
        shown.push_back(std::stoi(Shown("CurrentCoinsText")));
    }
    // The count starts from the old total; the first frame shows one step past it.
    EXPECT_EQ(shown.front(), static_cast<int>(std::floor(123 + 700 * (dt / 0.5))));
    EXPECT_EQ(shown.back(), 823);
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]);
    int changes = 0;
    for (size_t i = 1; i < shown.size(); ++i) changes += shown[i] != shown[i - 1];
    EXPECT_GE(changes, 25) << "frame by frame, over half a second";
    RunFor(1);
    EXPECT_FALSE(Find("CoinsDeltaText").activeSelf()) << "the prize label is gone a second after it showed";
}

TEST_F(FortuneWheel, WithNoStoredBankTheWheelShowsZeroAndThePrizeBecomesTheBank) {
    Open();
    EXPECT_EQ(Shown("CurrentCoinsText"), "0");
    Spin(11);
    RunToRest();
    RunFor(0.6);
    EXPECT_EQ(store.GetInt(PrefKeys::kCoins), 1000);
    EXPECT_EQ(Shown("CurrentCoinsText"), "1000");
}

TEST_F(FortuneWheel, APrizeSaturatesTheBankInsteadOfWrapping) {
    // Ten below the limit, so a plain int addition of the 1000 prize would overflow.
    store.SetInt(PrefKeys::kCoins, INT_MAX - 10);
    Open();
    Spin(11);
    RunToRest();
    RunFor(0.6);
    EXPECT_EQ(store.GetInt(PrefKeys::kCoins), INT_MAX);
    EXPECT_EQ(Shown("CurrentCoinsText"), std::to_string(INT_MAX));
}

TEST_F(FortuneWheel, PressesDuringAndAfterTheSpinPayNothingMore) {
    store.SetInt(PrefKeys::kCoins, 10);
    Open();
    RunFor(0.5);
    DrawNext(0);
    Click("TurnButton");
    ASSERT_TRUE(Wheel()._isStarted);
    const float finalAngle = Wheel()._finalAngle;
    Click("TurnButton");
    // The direct call goes round the button's interactable flag, so the manager itself has to
    // refuse a turn already under way.
    Wheel().TurnWheel();  // however a second press arrives
    EXPECT_FLOAT_EQ(Wheel()._finalAngle, finalAngle);
    RunToRest();
    Click("TurnButton");
    Wheel().TurnWheel();
    // Longer than a full 4 s turn: a second spin started by those presses would have come to rest
    // and paid by now, and the bank would not be 10 + 100.
    RunFor(5);
    EXPECT_FALSE(Wheel()._isStarted);
    EXPECT_EQ(store.GetInt(PrefKeys::kCoins), 110);
    EXPECT_EQ(Sounds("wheel_prize"), 1);
}

TEST_F(FortuneWheel, CloseWaitsForTheWheelThenLoadsTheMenuOnce) {
    Open();
    RunFor(0.5);
    Spin(3);
    Click("Close");
    RunFrames(1);
    EXPECT_EQ(SceneName(), "Wheel_of_Fortune_Scene") << "closing does nothing while the wheel turns";
    EXPECT_FALSE(Wheel().isLoad);
    RunToRest();
    // Two calls before the next frame act as a double press. isLoad is read before that frame
    // runs, because the menu then replaces the scene that holds the manager.
    Wheel().GoToMM();
    Wheel().GoToMM();
    EXPECT_TRUE(Wheel().isLoad);
    RunFrames(1);
    EXPECT_EQ(SceneName(), "MainMenu_Scene");
}

TEST_F(FortuneWheel, AnotherVisitSpinsOnceMoreFromRotationZero) {
    Open();
    Spin(4);
    RunToRest();
    // Reopened without waiting for the count-up: the final 1100 shows that the prize was stored
    // when the wheel stopped, not when the counting ended.
    Open();
    EXPECT_FLOAT_EQ(Wheel()._startAngle, 0);
    EXPECT_TRUE(Find("TurnButton").GetComponent<Button>()->interactable);
    Spin(2);
    RunToRest();
    EXPECT_EQ(Wheel().prize(), 700);
    EXPECT_EQ(store.GetInt(PrefKeys::kCoins), 400 + 700);
}

TEST_F(FortuneWheel, TheWholeWheelShowsOnEveryScreenShape) {
    Open();
    const Camera& camera = *Find("MainCamera").GetComponent<Camera>();
    const double distance = std::abs(camera.transform().position().z);
    const double reach = kWheelRadius + 0.3;  // the rim and its bulbs
    for (float aspect : {9.0f / 16, 9.0f / 19.5f, 9.0f / 21, 3.0f / 4, 4.0f / 3, 16.0f / 9}) {
        // The field of view is vertical, so half the visible height is tanHalf times distance, and
        // half the width is that times the aspect. On tall screens the width is the tight side, on
        // wide ones the height.
        const double tanHalf = std::tan(glm::radians(camera.FieldOfViewFor(aspect)) / 2);
        EXPECT_GT(tanHalf * aspect * distance, reach) << "across, at " << aspect;
        EXPECT_GT(tanHalf * distance, reach) << "up and down, at " << aspect;
    }
}

TEST(FortuneWheelLabels, EachPrizeStandsInsideItsSector) {
    RegisterModels();
    for (int prize : {100, 500, 1000}) {
        const auto label = ModelLibrary::Find(WheelPrizeModelName(prize));
        ASSERT_NE(label, nullptr);
        float lowest = kWheelRadius;
        for (const Vertex& v : label->mesh.vertices) {
            const float x = v.position.x, y = v.position.y;
            // With x first, atan2 measures from the upright y axis, the middle line of a sector. A
            // sector reaches 15 degrees to each side, so 14 keeps the label a degree clear of its
            // edges.
            EXPECT_LT(std::abs(std::atan2(x, y)), glm::radians(14.0f)) << prize << " at " << x << "," << y;
            EXPECT_LT(std::hypot(x, y), kWheelRadius - 0.1f) << prize;
            lowest = std::min(lowest, y);
        }
        EXPECT_GT(lowest, 1.0f) << "clear of the hub";
    }
}

}  // namespace
}  // namespace rr
