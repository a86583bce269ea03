// The run manager on the test track: pace, pause and countdown, the lose panel and its count-ups,
// the save into the store and leaving the scene.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine_audio.h"
#include "platform/engine_camera.h"
#include "platform/engine_time.h"
#include "platform/engine_ui.h"
#include "run/menu_manager.h"
#include "runner/player_movement.h"
#include "tests/run/run_fixture.h"
#include "vocabulary/layers.h"
#include "vocabulary/pref_keys.h"

namespace rr {
namespace {

// Tests here keep the advert out of the way: interval 2, so the first game scene has none due.
class RunManager : public RunFixture {
protected:
    void LoadTrack() {
        BootAdverts(2);
        Load("TestTrack_Scene");
    }
    // The engine remembers a lost focus across scenes: the next run starts with it back.
    void RegainFocus() {
        Script("0 focus-gained");
        RunFrames(1);
    }
    AudioSource& Source(const std::string& object) { return *Find(object).GetComponent<AudioSource>(); }
    int SourceEvents(AudioEvent::Kind kind, const std::string& object) const {
        int n = 0;
        for (const AudioEvent& e : engine->audio.events()) n += e.kind == kind && e.source == object;
        return n;
    }
    int64_t FrameOf(const std::string& clip) const {
        for (const AudioEvent& e : engine->audio.events())
            if (e.clip == clip) return e.frame;
        return -1;
    }
};

TEST_F(RunManager, PaceRisesEveryFifteenGameSecondsUntilTheRunIsLost) {
    LoadTrack();
    runner().SetEnabled(false);  // no crash while the pace is measured
    const struct {
        double at;
        float pace;
    } samples[] = {{14.9, 1.0f}, {15.1, 1.025f}, {29.9, 1.025f}, {30.2, 1.05f}};
    for (const auto& s : samples) {
        ASSERT_TRUE(RunToGameTime(s.at));
        EXPECT_FLOAT_EQ(manager().timeSpeed, s.pace) << "at " << s.at;
        EXPECT_FLOAT_EQ(Time::timeScale(), s.pace) << "at " << s.at;
    }
    runner().SetEnabled(true);
    ASSERT_TRUE(RunUntil([&] { return runner().isSmash; }, 5));
    ASSERT_TRUE(RunToGameTime(80));
    EXPECT_FLOAT_EQ(manager().timeSpeed, 1.05f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);  // the crash's normal speed, never raised again
}

TEST_F(RunManager, PauseFreezesTheRunAndTheCountdownRestoresThePace) {
    LoadTrack();
    manager().timeSpeed = 1.075f;  // the pace three raises would have reached
    ASSERT_TRUE(RunToGameTime(1.0));
    Click("PauseButton");
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(runner().enabled());
    EXPECT_TRUE(Shown("PausePanel"));
    EXPECT_FALSE(Shown("GameInform"));
    EXPECT_FALSE(Shown("PauseButton"));
    EXPECT_FALSE(Source("Music").isPlaying());
    const double frozenAt = gameTime();
    const double z = runner().transform().position().z;
    RunFor(3);
    EXPECT_EQ(gameTime(), frozenAt);
    EXPECT_EQ(runner().transform().position().z, z);

    Click("ContinueButton");
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_TRUE(Shown("ContinuePanel"));
    // Frame by frame: when each digit appears, and that nothing moves meanwhile.
    const double start = realTime();
    std::vector<std::pair<std::string, double>> changes;  // what the countdown shows, from when
    std::string showing;
    while (Shown("ContinuePanel") && realTime() < start + 5) {
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_FALSE(runner().enabled());
        const std::string now = Shown("ContinueNumber") ? TextOf("ContinueNumber").text : "";
        if (now != showing) changes.emplace_back(showing = now, realTime() - start);
        RunFrames(1);
    }
    const double end = realTime() - start;
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].first, "3");
    EXPECT_EQ(changes[1].first, "2");
    EXPECT_EQ(changes[2].first, "1");
    EXPECT_NEAR(changes[0].second, 0.22, dt);
    EXPECT_NEAR(changes[1].second - changes[0].second, 0.7, dt);
    EXPECT_NEAR(changes[2].second - changes[1].second, 0.7, dt);
    EXPECT_NEAR(end - changes[2].second, 0.7, dt);
    EXPECT_NEAR(end, 2.32, 4 * dt);

    EXPECT_FALSE(Find("ContinueNumber").activeSelf());
    EXPECT_EQ(TextOf("ContinueNumber").text, "3");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.075f);
    EXPECT_TRUE(runner().enabled());
    EXPECT_TRUE(Shown("GameInform"));
    EXPECT_TRUE(Shown("PauseButton"));
    EXPECT_TRUE(Source("Music").isPlaying());
    RunFrames(1);
    EXPECT_GT(gameTime(), frozenAt);
}

// The pause button's release or a lost focus in the frames around the pace's first raise, the
// frame of the raise itself among them: the run pauses, and the countdown brings the raised pace.
TEST_F(RunManager, APauseInTheFrameThePaceRisesStillPauses) {
    for (const std::string event : {"click PauseButton", "focus-lost"}) {
        for (int frame = -3; frame <= 3; ++frame) {
            SCOPED_TRACE(event + " " + std::to_string(frame) + " frames from the raise");
            LoadTrack();
            const double loaded = gameTime();
            runner().SetEnabled(false);  // no crash before the pace rises
            const double at = 15.0 + (frame - (event == "focus-lost" ? 0 : 1)) * dt;
            Script(std::to_string(at) + " " + event);
            RunFor(15.5);
            EXPECT_TRUE(Shown("PausePanel"));
            EXPECT_EQ(Time::timeScale(), 0.0f);
            const double frozenAt = gameTime();
            RunFor(1);
            EXPECT_EQ(gameTime(), frozenAt);
            Click("ContinueButton");
            ASSERT_TRUE(RunUntil([&] { return runner().enabled(); }, 3));
            EXPECT_FLOAT_EQ(Time::timeScale(), manager().timeSpeed);
            ASSERT_TRUE(RunToGameTime(loaded + 15.1));
            EXPECT_FLOAT_EQ(Time::timeScale(), 1.025f);
            RegainFocus();
        }
    }
}

// Looking away from the window pauses a run in progress, through the pause button's own
// operation; also in the scene's very first frame, which the manager hears of as it starts.
TEST_F(RunManager, LosingTheFocusPausesOnlyARunInProgress) {
    for (const char* at : {"0", "0.5"}) {
        SCOPED_TRACE(at);
        LoadTrack();
        Script(std::string(at) + " focus-lost");
        RunFor(0.6);
        EXPECT_TRUE(Shown("PausePanel"));
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_FALSE(runner().enabled());
        RegainFocus();
    }

    // A lost run has nothing to pause.
    LoadTrack();
    ASSERT_TRUE(RunUntil([&] { return runner().isSmash; }, 5));
    Script("0 focus-lost\n");
    RunFrames(2);
    EXPECT_FALSE(Shown("PausePanel"));
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// Looking away as a replay loads the next run, in the frame the new scene starts or just before
// or after: the new run starts paused rather than playing on unwatched.
TEST_F(RunManager, AFocusLostAsTheReplayLoadsPausesTheNewRun) {
    for (int frame = -1; frame <= 2; ++frame) {
        SCOPED_TRACE(std::to_string(frame) + " frames from the replay's release");
        LoadTrack();
        ASSERT_TRUE(RunUntil([&] { return Shown("LosePanel"); }, 10));
        RunFor(1);
        Script("0 click LoseReplayButton\n" + std::to_string((1 + frame) * dt) + " focus-lost");
        ASSERT_TRUE(RunUntil([&] { return manager().timeSpeed == 1 && !runner().isSmash; }, 1));
        RunFor(3);
        EXPECT_TRUE(Shown("PausePanel"));
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_FALSE(runner().isSmash);
        RegainFocus();
    }
}

// Looking away during the countdown goes back to the pause panel rather than running on.
TEST_F(RunManager, LosingTheFocusDuringTheCountdownGoesBackToThePausePanel) {
    LoadTrack();
    ASSERT_TRUE(RunToGameTime(1.0));
    Click("PauseButton");
    Click("ContinueButton");
    RunFor(1.0);
    ASSERT_TRUE(Shown("ContinueNumber"));
    Script("0 focus-lost\n");
    RunFrames(1);
    EXPECT_TRUE(Shown("PausePanel"));
    EXPECT_FALSE(Shown("ContinuePanel"));
    EXPECT_EQ(TextOf("ContinueNumber").text, "3");
    RunFor(3);  // the stopped countdown does not resume the run
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(runner().enabled());
    Click("ContinueButton");  // and a new one counts from the start
    ASSERT_TRUE(RunUntil([&] { return runner().enabled(); }, 3));
    EXPECT_FLOAT_EQ(Time::timeScale(), manager().timeSpeed);
}

class RunManagerFlightSound : public RunManager, public ::testing::WithParamInterface<bool> {};

TEST_P(RunManagerFlightSound, PauseStopsAndTheCountdownReplaysTheRocketSoundOnlyInFlight) {
    const bool flying = GetParam();
    LoadTrack();
    ASSERT_TRUE(RunToGameTime(0.5));
    runner().isFlight = flying;
    AudioSource& rocket = Source("RocketSound");
    rocket.Play();
    Click("PauseButton");
    EXPECT_EQ(rocket.isPlaying(), !flying);
    EXPECT_EQ(SourceEvents(AudioEvent::Kind::Stop, "RocketSound"), flying ? 1 : 0);
    Click("ContinueButton");
    ASSERT_TRUE(RunUntil([&] { return runner().enabled(); }, 3));
    EXPECT_TRUE(rocket.isPlaying());
    EXPECT_EQ(SourceEvents(AudioEvent::Kind::Play, "RocketSound"), flying ? 2 : 1);
    EXPECT_EQ(SourceEvents(AudioEvent::Kind::Stop, "RocketSound"), flying ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(RunInFlightOrOnTheGround, RunManagerFlightSound, ::testing::Bool());

TEST_F(RunManager, LosePanelOpensStepByStepAfterTheLossDecision) {
    LoadTrack();
    const double decision = RunToLossDecision();
    runner().numberOfCoins = 5;
    // Counted from the start of the lose panel sequence.
    const struct {
        double at;
        bool runnerOn, panel, scoreSound, coinsCounting;
    } samples[] = {
        {0.1, true, false, false, false}, {0.3, false, false, false, false}, {0.5, false, false, false, false},
        {0.7, false, true, false, false}, {0.86, false, true, false, false}, {0.98, false, true, true, false},
        {1.56, false, true, true, false}, {1.7, false, true, true, true},
    };
    for (const auto& s : samples) {
        ASSERT_TRUE(RunToGameTime(decision + s.at));
        EXPECT_EQ(runner().enabled(), s.runnerOn) << "at +" << s.at;
        EXPECT_EQ(Shown("LosePanel"), s.panel) << "at +" << s.at;
        EXPECT_EQ(Sounds("score"), s.scoreSound ? 1 : 0) << "at +" << s.at;
        EXPECT_EQ(TextOf("CoinResultText").text != "+0", s.coinsCounting) << "at +" << s.at;
    }
    EXPECT_FALSE(Shown("GameInform"));
    EXPECT_FALSE(Shown("PauseButton"));
}

struct CountCase {
    int32_t score, coins;
    int32_t firstScore, firstCoins;  // the first value each count-up shows
};

class RunManagerCountUp : public RunManager, public ::testing::WithParamInterface<CountCase> {};

TEST_P(RunManagerCountUp, CountsOneStepPerFrameFromItsStartValue) {
    const CountCase c = GetParam();
    store.SetInt(PrefKeys::kHighScore, 1000000);  // no record: only the counting matters
    LoadTrack();
    RunToLossDecision();
    runner().numberOfPlayScore = c.score;
    runner().numberOfCoins = c.coins;
    Text& scoreText = TextOf("ScoreResultText");
    Text& coinText = TextOf("CoinResultText");
    // Both count-ups run alongside: the values each shows, one per frame, from its first step
    // until its last.
    struct Count {
        Text& text;
        std::string last, before = text.text;
        std::vector<std::string> shown;
        void Sample() {
            if (shown.empty() ? text.text != before : shown.back() != last) shown.push_back(text.text);
        }
    } score{scoreText, std::to_string(c.score)}, coins{coinText, "+" + std::to_string(c.coins)};
    for (int frame = 0; frame < 600 && (score.text.text != score.last || coins.text.text != coins.last); ++frame) {
        RunFrames(1);
        score.Sample();
        coins.Sample();
    }
    ASSERT_FALSE(score.shown.empty());
    ASSERT_FALSE(coins.shown.empty());
    EXPECT_EQ(score.shown.front(), std::to_string(c.firstScore));
    EXPECT_EQ(score.shown.back(), score.last);
    EXPECT_EQ(score.shown.size(), static_cast<size_t>(c.score - c.firstScore + 1));  // one step per frame
    EXPECT_EQ(coins.shown.front(), "+" + std::to_string(c.firstCoins));
    EXPECT_EQ(coins.shown.back(), coins.last);
    EXPECT_EQ(coins.shown.size(), static_cast<size_t>(c.coins - c.firstCoins + 1));
    RunFrames(5);  // and no further
    EXPECT_EQ(scoreText.text, std::to_string(c.score));
    EXPECT_EQ(coinText.text, "+" + std::to_string(c.coins));
}

INSTANTIATE_TEST_SUITE_P(RunStartValues, RunManagerCountUp,
                         ::testing::Values(CountCase{210, 159, 1, 1}, CountCase{211, 160, 12, 11},
                                           CountCase{5000, 1000, 4801, 851}));

class RunManagerRecord : public RunManager, public ::testing::WithParamInterface<bool> {};

TEST_P(RunManagerRecord, NewRecordShowsTheBannerOnTheUiCameraBeforeBothSoundsPlayTogether) {
    const bool record = GetParam();
    if (!record) store.SetInt(PrefKeys::kHighScore, 1000000);
    LoadTrack();
    RunToLossDecision();
    ASSERT_EQ(runner().NewRecord, record);
    ASSERT_TRUE(RunUntil([&] { return Shown("LosePanel"); }, 2));
    // The first frame of the lose panel, before the 0.3 s wait of the score count-up.
    const auto& canvas = *Find("Canvas").GetComponent<Canvas>();
    Camera& uiCamera = *Find("UICamera").GetComponent<Camera>();
    EXPECT_EQ(Shown("NewRecord"), record);
    EXPECT_EQ(canvas.renderMode == Canvas::RenderMode::ScreenSpaceCamera, record);
    EXPECT_EQ(canvas.worldCamera == &uiCamera, record);
    EXPECT_EQ(uiCamera.cullingMask, record ? LayerBit(layers::kUi) : 0u);
    EXPECT_EQ(Sounds("score"), 0);

    ASSERT_TRUE(RunUntil([&] { return Sounds("score") > 0; }, 1));
    EXPECT_EQ(Sounds("new_record"), record ? 1 : 0);
    if (record) {
        EXPECT_EQ(FrameOf("new_record"), FrameOf("score"));
    }
}

INSTANTIATE_TEST_SUITE_P(RunRecordOrNot, RunManagerRecord, ::testing::Bool());

struct SaveCase {
    const char* name;
    std::optional<int32_t> storedHigh, storedBank;
    int32_t score, coins;
    const char* button;  // on the pause panel
    int32_t high, bank;  // stored afterwards
    const char* scene;   // loaded afterwards
};

class RunManagerSave : public RunManager, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(RunManagerSave, LeavingFromThePausePanelSavesScoreAndCoins) {
    const SaveCase c = GetParam();
    if (c.storedHigh) store.SetInt(PrefKeys::kHighScore, *c.storedHigh);
    if (c.storedBank) store.SetInt(PrefKeys::kCoins, *c.storedBank);
    LoadTrack();
    ASSERT_TRUE(RunToGameTime(1));
    Click("PauseButton");
    runner().numberOfPlayScore = c.score;
    runner().numberOfCoins = c.coins;
    ASSERT_EQ(store.HasKey(PrefKeys::kHighScore), c.storedHigh.has_value());
    Click(c.button);
    RunFrames(1);
    EXPECT_EQ(engine->scene()->name(), c.scene);
    ASSERT_TRUE(store.HasKey(PrefKeys::kHighScore));
    ASSERT_TRUE(store.HasKey(PrefKeys::kCoins));
    EXPECT_EQ(store.GetInt(PrefKeys::kHighScore), c.high);
    EXPECT_EQ(store.GetInt(PrefKeys::kCoins), c.bank);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    RunRules, RunManagerSave,
    ::testing::Values(
        SaveCase{"FirstRunOfNothingCreatesBothKeys", {}, {}, 0, 0, "PauseMenuButton", 0, 0, "MainMenu_Scene"},
        SaveCase{"HigherScoreReplacesAndCoinsAdd", 100, 50, 120, 7, "PauseReplayButton", 120, 57, "Game_Scene"},
        SaveCase{"LowerScoreKeepsTheRecord", 500, 50, 120, 7, "PauseMenuButton", 500, 57, "MainMenu_Scene"},
        SaveCase{"EqualScoreKeepsTheRecord", 120, 0, 120, 0, "PauseReplayButton", 120, 0, "Game_Scene"},
        SaveCase{"AbsentBankGetsTheRunCoinsAlone", 500, {}, 3, 33, "PauseReplayButton", 500, 33, "Game_Scene"},
        SaveCase{"BankSaturatesInsteadOfWrapping", 0, INT32_MAX - 5, 3, 10, "PauseMenuButton", 3, INT32_MAX,
                 "MainMenu_Scene"}),
    [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

TEST_F(RunManager, LostRunBanksItsCoinsWhenLeavingFromTheLosePanel) {
    store.SetInt(PrefKeys::kCoins, 100);
    LoadTrack();
    RunToLossDecision();
    runner().numberOfCoins = 12;
    const int32_t score = runner().numberOfPlayScore;
    ASSERT_GT(score, 0);
    ASSERT_TRUE(RunUntil([&] { return Shown("LosePanel"); }, 2));
    Click("LoseMenuButton");
    RunFrames(1);
    EXPECT_EQ(engine->scene()->name(), "MainMenu_Scene");
    EXPECT_EQ(store.GetInt(PrefKeys::kCoins), 112);
    EXPECT_EQ(store.GetInt(PrefKeys::kHighScore), score);
}

using Leave = void (MenuManager::*)();
struct DoublePress {
    const char* name;
    Leave first, second;
    const char* scene;
};

class RunManagerDoublePress : public RunManager, public ::testing::WithParamInterface<DoublePress> {};

TEST_P(RunManagerDoublePress, SecondPressInTheSameFrameBanksTheCoinsOnlyOnce) {
    const DoublePress c = GetParam();
    store.SetInt(PrefKeys::kCoins, 40);
    LoadTrack();
    ASSERT_TRUE(RunToGameTime(1));
    runner().numberOfCoins = 9;
    MenuManager& m = manager();
    (m.*c.first)();
    (m.*c.second)();
    RunFrames(1);
    EXPECT_EQ(engine->scene()->name(), c.scene);  // the later press decides where the game goes
    EXPECT_EQ(store.GetInt(PrefKeys::kCoins), 49);
}

INSTANTIATE_TEST_SUITE_P(
    RunPresses, RunManagerDoublePress,
    ::testing::Values(DoublePress{"ReplayTwice", &MenuManager::ReloadLevel, &MenuManager::ReloadLevel, "Game_Scene"},
                      DoublePress{"ReplayThenMenu", &MenuManager::ReloadLevel, &MenuManager::GoToMM, "MainMenu_Scene"},
                      DoublePress{"MenuThenReplay", &MenuManager::GoToMM, &MenuManager::ReloadLevel, "Game_Scene"}),
    [](const ::testing::TestParamInfo<DoublePress>& info) { return std::string(info.param.name); });

// Records, for every integer write, which outermost batch it happened in (0: none).
class BatchRecordingStore : public PrefStore {
public:
    explicit BatchRecordingStore(PrefStore& inner) : inner_(inner) {}
    bool HasKey(const std::string& key) const override { return inner_.HasKey(key); }
    int32_t GetInt(const std::string& key, int32_t defaultValue) const override {
        return inner_.GetInt(key, defaultValue);
    }
    void SetInt(const std::string& key, int32_t value) override {
        batchOf[key] = depth_ > 0 ? batches_ : 0;
        inner_.SetInt(key, value);
    }
    std::string GetString(const std::string& key) const override { return inner_.GetString(key); }
    void SetString(const std::string& key, const std::string& value) override { inner_.SetString(key, value); }
    void Batch(const std::function<void()>& writes) override {
        if (depth_++ == 0) ++batches_;
        inner_.Batch(writes);
        --depth_;
    }
    std::map<std::string, Value> Entries() const override { return inner_.Entries(); }

    std::map<std::string, int> batchOf;  // key -> batch of its last write

private:
    PrefStore& inner_;
    int depth_ = 0;
    int batches_ = 0;
};

class RunManagerSaveBatch : public RunManager {
protected:
    RunManagerSaveBatch() {
        engine.reset();
        engine = std::make_unique<Engine>(recorder, 7);
    }
    void TearDown() override { engine.reset(); }  // before the recorder goes

    BatchRecordingStore recorder{store};
};

TEST_F(RunManagerSaveBatch, HighScoreAndCoinsAreWrittenInOneBatch) {
    LoadTrack();
    ASSERT_TRUE(RunToGameTime(1));
    runner().numberOfPlayScore = 10;
    runner().numberOfCoins = 5;
    manager().GoToMM();
    ASSERT_TRUE(recorder.batchOf.count(PrefKeys::kHighScore));
    ASSERT_TRUE(recorder.batchOf.count(PrefKeys::kCoins));
    EXPECT_NE(recorder.batchOf[PrefKeys::kHighScore], 0);
    EXPECT_EQ(recorder.batchOf[PrefKeys::kHighScore], recorder.batchOf[PrefKeys::kCoins]);
    EXPECT_EQ(store.GetInt(PrefKeys::kHighScore), 10);
    EXPECT_EQ(store.GetInt(PrefKeys::kCoins), 5);
}

TEST_F(RunManager, CheckRocketsIsClearedAtEveryGameSceneStart) {
    store.SetInt(PrefKeys::kCheckRockets, 1);
    LoadTrack();
    RunFrames(1);
    EXPECT_EQ(store.GetInt(PrefKeys::kCheckRockets), 0);
    store.SetInt(PrefKeys::kCheckRockets, 1);  // a rocket taken in this scene
    manager().ReloadLevel();
    RunFrames(1);  // the new scene is built and started at this frame boundary
    EXPECT_EQ(store.GetInt(PrefKeys::kCheckRockets), 0);
}

}  // namespace
}  // namespace rr
