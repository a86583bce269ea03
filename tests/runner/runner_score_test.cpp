// The run's score: the clock of ten points per game second, the score and coin texts, the high
// score check at the end of the run, and a score that cannot wrap.
#include <climits>
#include <map>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "platform/engine_ui.h"
#include "run/menu_manager.h"
#include "tests/runner/runner_fixture.h"
#include "vocabulary/pref_keys.h"

namespace rr {
namespace {

// A memory store that counts integer writes per key.
class CountingStore : public MemoryStore {
public:
    void SetInt(const std::string& key, int32_t value) override {
        ++writes[key];
        MemoryStore::SetInt(key, value);
    }
    std::map<std::string, int> writes;
};

class RunnerScore : public RunnerFixture {
protected:
    RunnerScore() {
        engine.reset();
        engine = std::make_unique<Engine>(counting, 7);
    }
    ~RunnerScore() override { engine.reset(); }

    std::string TextOf(const std::string& object) { return Find(object).GetComponent<Text>()->text; }
    // Crashes into the first barrier with the score held so that the run ends with `score`
    // (the clock adds one point after the loss).
    bool CrashWithFinalScore(int32_t score) {
        const bool lost = RunUntil(
            [&] {
                if (!runner().isSmash) runner().numberOfPlayScore = score - 1;
                return runner().isSmash;
            },
            5);
        RunFor(0.3);
        return lost && runner().numberOfPlayScore == score;
    }

    CountingStore counting;
};

TEST_F(RunnerScore, TenPointsPerSecondOfGameTime) {
    struct Case {
        float pace;
        double seconds;
    };
    // Paces at which 0.1 s of game time is a whole number of 1/60 s frames: the clock waits
    // whole frames, so other paces lose the remainder of each wait.
    for (const Case& c : {Case{1, 2}, Case{2, 1}}) {
        SCOPED_TRACE(c.pace);
        LoadTrack();
        manager().timeSpeed = c.pace;
        RunFor(c.seconds);
        ASSERT_FALSE(runner().isSmash);
        EXPECT_NEAR(runner().numberOfPlayScore, 20, 1);
    }
    // At 300 frames a second a tick is 30 frames: one of 27 (a 0.09 s wait) would give 22.
    dt = 1.0f / 300.0f;
    LoadTrack();
    RunFor(2);
    ASSERT_FALSE(runner().isSmash);
    EXPECT_NEAR(runner().numberOfPlayScore, 20, 1);
}

TEST_F(RunnerScore, TextsShowScoreWithSixDigitsAndCoinsPlain) {
    struct Case {
        int32_t score, coins;
        const char* scoreText;
        const char* coinText;
    };
    LoadTrack();
    RunFrames(1);
    EXPECT_EQ(TextOf("ScoreText"), "000000");
    EXPECT_EQ(TextOf("CoinText"), "0");
    for (const Case& c :
         {Case{42, 17, "000042", "17"}, Case{999999, 1, "999999", "1"}, Case{1234567, 100000, "1234567", "100000"}}) {
        runner().numberOfPlayScore = c.score;
        runner().numberOfCoins = c.coins;
        RunFrames(1);
        EXPECT_EQ(TextOf("ScoreText"), c.scoreText);
        EXPECT_EQ(TextOf("CoinText"), c.coinText);
    }
}

TEST_F(RunnerScore, AHighScoreIsStoredOnlyWhenBeaten) {
    struct Case {
        const char* name;
        std::optional<int32_t> stored;
        int32_t score;
        bool record;
    };
    const Case cases[] = {
        {"Equal", 300, 300, false},
        {"OneHigher", 299, 300, true},
        {"Lower", 301, 300, false},
        {"NothingStoredYet", std::nullopt, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.reset();
        counting = CountingStore{};
        engine = std::make_unique<Engine>(counting, 7);
        if (c.stored) counting.SetInt(PrefKeys::kHighScore, *c.stored);
        counting.writes.clear();
        const std::string shown = FormatSixDigits(c.stored.value_or(0));
        LoadTrack();
        RunFor(1);
        EXPECT_EQ(TextOf("HighScoreText"), shown) << "the run shows the stored best";
        ASSERT_TRUE(CrashWithFinalScore(c.score));
        EXPECT_EQ(runner().NewRecord, c.record);
        EXPECT_EQ(counting.writes[PrefKeys::kHighScore], c.record ? 1 : 0);
        EXPECT_EQ(counting.GetInt(PrefKeys::kHighScore), c.record ? c.score : *c.stored);
        EXPECT_EQ(TextOf("HighScoreText"), c.record ? FormatSixDigits(c.score) : shown);
    }
}

TEST_F(RunnerScore, TheScoreStopsAtTheLargestIntegerInsteadOfWrapping) {
    LoadTrack();
    RunFrames(1);
    runner().numberOfPlayScore = INT32_MAX - 3;
    RunFor(1);
    EXPECT_EQ(runner().numberOfPlayScore, INT32_MAX);
    EXPECT_EQ(TextOf("ScoreText"), "2147483647");
    ASSERT_TRUE(RunUntil([&] { return runner().isSmash; }, 5));
    RunFor(0.3);
    EXPECT_EQ(runner().numberOfPlayScore, INT32_MAX);
    EXPECT_TRUE(runner().NewRecord);
    EXPECT_EQ(counting.GetInt(PrefKeys::kHighScore), INT32_MAX);
}

}  // namespace
}  // namespace rr
