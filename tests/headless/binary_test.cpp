// The built simulator as a user runs it: a short headless session prints a one-line JSON
// summary; a wrong option or a wrong script line ends with status 2 and says what is wrong.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace rr {
namespace {

class HeadlessBinaryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(std::filesystem::exists(RR_BINARY)) << RR_BINARY << " is not built"; }
    // Runs the binary with `args`; returns its exit status (-1 when it did not exit normally).
    int Run(const std::string& args) {
        const int status = program.Run(RR_BINARY, args, temp.Path());
        out = program.out;
        err = program.err;
        return status;
    }
    std::string DataDir() const { return "'" + (temp.Path() / "data").string() + "'"; }

    TempFolder temp;
    ProgramRun program;
    std::string out, err;
};

TEST_F(HeadlessBinaryTest, ShortSessionPrintsOneLineOfJsonSummary) {
    ASSERT_EQ(Run("--headless --frames 5 --scene TestTrack_Scene --data-dir " + DataDir()), 0) << err;
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.find('\n'), out.size() - 1) << "one line: " << out;
    const nlohmann::json summary = nlohmann::json::parse(out, nullptr, false);
    ASSERT_FALSE(summary.is_discarded()) << out;
    EXPECT_EQ(summary.value("frames", -1), 5);
    EXPECT_EQ(summary.value("scene", ""), "TestTrack_Scene");
    EXPECT_NEAR(summary.value("game_time", -1.0), 5.0 / 60.0, 1e-6);
    EXPECT_TRUE(summary.contains("store") && summary["store"].is_object());
    EXPECT_EQ(summary.value("ads_shown", -1), 0);
    EXPECT_GT(summary.value("objects", -1), 50) << "the test track's objects";
}

// A minute of the autopilot on the endless road: the summary counts the metres run and the blocks
// laid for them, and a road a million units out gives the very same summary.
TEST_F(HeadlessBinaryTest, TheAutopilotsMinuteOfGameSceneReportsDistanceAndBlocksLaid) {
    const std::string args = "--headless --scene Game_Scene --autoplay --frames 3600 --data-dir ";
    ASSERT_EQ(Run(args + DataDir()), 0) << err;
    const std::string atOrigin = out;
    const nlohmann::json summary = nlohmann::json::parse(out, nullptr, false);
    ASSERT_FALSE(summary.is_discarded()) << out;
    EXPECT_FALSE(summary.value("lost", true));
    const double distance = summary.value("distance", 0.0);
    EXPECT_GT(distance, 16.0 * 60);  // at least the start pace for the whole minute
    const int blocks = summary.value("blocks_laid", -1);
    EXPECT_GE(blocks, static_cast<int>(distance / 80));
    EXPECT_LE(blocks, static_cast<int>(distance / 80) + 2);
    EXPECT_EQ(summary.value("autoplay_runs_lost", -1), 0);
    EXPECT_GE(summary.value("autoplay_flights", -1), 0);
    ASSERT_EQ(Run(args + "'" + (temp.Path() / "far").string() + "' --set track.origin_z=1000000"), 0) << err;
    EXPECT_EQ(out, atOrigin);
}

// The new player's five minutes: it loses, replays and loses again, and the summary counts the
// lost runs of the whole session, not only the scene's last run.
TEST_F(HeadlessBinaryTest, TheNewPlayersLostRunsAreCountedOverTheSession) {
    ASSERT_EQ(
        Run("--headless --scene Game_Scene --autoplay --autoplay-skill new --seed 2 --frames 18000 --ad-fill never "
            "--data-dir " +
            DataDir()),
        0)
        << err;
    EXPECT_GE(nlohmann::json::parse(out).value("autoplay_runs_lost", 0), 2) << out;
}

TEST_F(HeadlessBinaryTest, WrongOptionEndsWithStatusTwoAndNamesIt) {
    EXPECT_EQ(Run("--headless --bogus"), 2);
    EXPECT_NE(err.find("--bogus"), std::string::npos) << err;
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(Run("--headless --frames many --data-dir " + DataDir()), 2);
    EXPECT_NE(err.find("many"), std::string::npos) << err;
}

TEST_F(HeadlessBinaryTest, WrongScriptLineEndsWithStatusTwoAndNamesTheLine) {
    const std::filesystem::path script = temp.Path() / "moves.txt";
    WriteText(script, "# a swipe, then a typo\n0.5 swipe left\n1.0 swype right\n");
    EXPECT_EQ(Run("--headless --frames 5 --data-dir " + DataDir() + " --input '" + script.string() + "'"), 2);
    EXPECT_NE(err.find("moves.txt:3:"), std::string::npos) << err;
    EXPECT_NE(err.find("swype"), std::string::npos) << err;
    EXPECT_TRUE(out.empty()) << "no summary for a run that did not happen";
}

TEST_F(HeadlessBinaryTest, UnknownSceneOfARecordingIsQuotedWithEscapes) {
    const std::filesystem::path script = temp.Path() / "bug.txt";
    WriteText(script, "0 scene \x1b]0;owned\x07\n");
    EXPECT_EQ(Run("--headless --frames 5 --data-dir " + DataDir() + " --input '" + script.string() + "'"), 2);
    EXPECT_NE(err.find("no scene named \"\\x1b]0;owned\\x07\""), std::string::npos) << err;
    EXPECT_EQ(err.find('\x1b'), std::string::npos) << "no raw escape reaches the terminal";
    EXPECT_TRUE(out.empty());
}

TEST_F(HeadlessBinaryTest, FolderAsInputEndsWithStatusTwo) {
    EXPECT_EQ(Run("--headless --frames 5 --data-dir " + DataDir() + " --input '" + temp.Path().string() + "'"), 2);
    EXPECT_NE(err.find(temp.Path().string()), std::string::npos) << err;
    EXPECT_TRUE(out.empty()) << "no summary for a run that did not happen";
}

// A player's first two launches: the terms, the first run, the menu and its chest; the second
// launch goes straight to the menu with the same coins and best score.
TEST_F(HeadlessBinaryTest, FirstLaunchToTheMenuAndASecondLaunchKeepTheProgress) {
    const std::filesystem::path first = temp.Path() / "first.txt", later = temp.Path() / "later.txt";
    // The lose panel's menu control is pressed once it shows (the clicks before it are skipped).
    WriteText(first,
              "0.5 click DefaultLoad\n2.0 click StartGame\n22 click LoseMenuButton\n23 click LoseMenuButton\n"
              "24 click LoseMenuButton\n25 click LoseMenuButton\n28 click Prize\n");
    ASSERT_EQ(Run("--headless --frames 1800 --clock 2026-12-24T10:00:00 --data-dir " + DataDir() + " --input '" +
                  first.string() + "'"),
              0)
        << err;
    const nlohmann::json one = nlohmann::json::parse(out);
    EXPECT_EQ(one["scene"], "MainMenu_Scene");
    const nlohmann::json& store = one["store"];
    EXPECT_EQ(store["FirstLaunch"], 1);
    EXPECT_EQ(store["NumberLaunch"], 1);
    EXPECT_GT(store["HighScore"].get<int>(), 0);
    EXPECT_EQ(store["numberOfCoins"], 200) << "the chest's prize on a run without coins";
    // Opened 28 s after 10:00:00, to within a frame.
    const uint64_t opened = std::stoull(store["LastChestOpen"].get<std::string>());
    EXPECT_NEAR(static_cast<double>(opened - 639337032000000000ull) / 1e7, 28, 0.05);
    EXPECT_FALSE(one["chest_ready"].get<bool>());
    EXPECT_EQ(one["menu_coins"], "200");

    // The clock moves on: waiting a second after the launch, ready once it jumps ahead.
    WriteText(later, "2.5 clock +10\n");
    ASSERT_EQ(Run("--headless --frames 180 --clock 2026-12-24T10:00:29 --data-dir " + DataDir() + " --input '" +
                  later.string() + "'"),
              0)
        << err;
    const nlohmann::json two = nlohmann::json::parse(out);
    EXPECT_EQ(two["scene"], "MainMenu_Scene");
    EXPECT_EQ(two["store"]["NumberLaunch"], 2);
    EXPECT_EQ(two["store"]["numberOfCoins"], 200);
    EXPECT_EQ(two["store"]["HighScore"], store["HighScore"]);
    EXPECT_EQ(two["menu_coins"], "200");
    char best[16];
    std::snprintf(best, sizeof best, "%06d", store["HighScore"].get<int>());
    EXPECT_EQ(two["menu_high_score"], best);
    EXPECT_TRUE(two["chest_ready"].get<bool>());
    EXPECT_EQ(two["chest_label"], "Open");
}

// A lost run's wheel advert, a spin, the menu and a purchase with the won coins; a relaunch then
// shows the same coins and dresses the same item.
TEST_F(HeadlessBinaryTest, CoinsWonOnTheWheelBuyClothesThatARelaunchStillWears) {
    const std::filesystem::path script = temp.Path() / "wheel.txt";
    // The loss shows an advert first; the lose panel's wheel button follows its closing.
    WriteText(script,
              "20 click AdCloseButton\n21.5 click FortuneButton\n22.5 click AdCloseButton\n24 click TurnButton\n"
              "29.5 click Close\n32 click Store\n33 click Buy_Glasses\n34 click Button_Glasses\n");
    ASSERT_EQ(Run("--headless --frames 2160 --scene Game_Scene --data-dir " + DataDir() + " --input '" +
                  script.string() + "'"),
              0)
        << err;
    const nlohmann::json played = nlohmann::json::parse(out);
    EXPECT_EQ(played["scene"], "MainMenu_Scene");
    EXPECT_EQ(played["ads_shown"], 2);
    EXPECT_EQ(played["clothing"], 2);
    const nlohmann::json& store = played["store"];
    EXPECT_EQ(store["Bought_Glasses"], 1);
    EXPECT_EQ(store["Clothing number"], 2);
    const int coins = store["numberOfCoins"].get<int>();
    const std::set<int> prizes{100, 200, 300, 400, 500, 600, 700, 800, 900, 1000};
    EXPECT_TRUE(prizes.count(coins + 100)) << "the run took no coins; the glasses cost 100 of the prize: " << coins;

    ASSERT_EQ(Run("--headless --frames 120 --scene MainMenu_Scene --data-dir " + DataDir()), 0) << err;
    const nlohmann::json relaunched = nlohmann::json::parse(out);
    EXPECT_EQ(relaunched["store"]["numberOfCoins"], coins);
    EXPECT_EQ(relaunched["menu_coins"], std::to_string(coins));
    EXPECT_EQ(relaunched["clothing"], 2);

    ASSERT_EQ(Run("--headless --frames 30 --scene Wheel_of_Fortune_Scene --data-dir " + DataDir()), 0) << err;
    EXPECT_EQ(nlohmann::json::parse(out)["wheel_prize"], 0) << "no prize before a spin";
}

TEST_F(HeadlessBinaryTest, TheSummaryListsTheAddressesTheGameOpened) {
    const std::filesystem::path script = temp.Path() / "links.txt";
    WriteText(script, "0.5 click Open_PrivacyPolicy\n");
    ASSERT_EQ(Run("--headless --frames 60 --set links.privacy=https://example.com/p --data-dir " + DataDir() +
                  " --input '" + script.string() + "'"),
              0)
        << err;
    const nlohmann::json summary = nlohmann::json::parse(out);
    EXPECT_EQ(summary["opened"], nlohmann::json::array({"https://example.com/p"}));
    EXPECT_EQ(summary["scene"], "StartUp_Scene") << "a fresh store waits on the terms";
}

TEST_F(HeadlessBinaryTest, AWrongClockEndsWithStatusTwoAndNamesIt) {
    EXPECT_EQ(Run("--headless --clock 2026-02-30T10:00:00 --data-dir " + DataDir()), 2);
    EXPECT_NE(err.find("--clock"), std::string::npos) << err;
    EXPECT_NE(err.find("2026-02-30T10:00:00"), std::string::npos) << err;
}

// A headless session records itself as a desktop one does: the autopilot's run replays to the
// same summary. A recording that cannot be written plays nothing.
TEST_F(HeadlessBinaryTest, RecordingAHeadlessSessionReplaysToTheSameRun) {
    const std::string recording = (temp.Path() / "run.txt").string();
    const std::string frames = " --frames 900 --data-dir '";
    ASSERT_EQ(Run("--headless --scene Game_Scene --autoplay --record '" + recording + "'" + frames +
                  (temp.Path() / "a").string() + "'"),
              0)
        << err;
    // The replay is the same run, but it is not the autopilot's: only the autopilot's own counts differ.
    nlohmann::json played = nlohmann::json::parse(out);
    played.erase("autoplay_flights");
    played.erase("autoplay_runs_lost");
    ASSERT_EQ(Run("--headless --input '" + recording + "'" + frames + (temp.Path() / "b").string() + "'"), 0) << err;
    EXPECT_EQ(nlohmann::json::parse(out), played);
    EXPECT_EQ(played["scene"], "Game_Scene");

    EXPECT_EQ(Run("--headless --record '" + (temp.Path() / "no" / "run.txt").string() + "' --data-dir " + DataDir()),
              2);
    EXPECT_NE(err.find("cannot write the recording"), std::string::npos) << err;
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "data" / "prefs.json")) << "nothing played";
}

// The stored keys are a file format: players' stores hold these very names. Sessions that make
// the game write every key it has; the names are spelt out here, never taken from the code.
TEST_F(HeadlessBinaryTest, TheGameStoresItsProgressUnderTheseExactKeys) {
    const std::set<std::string> golden = {
        "Audio",
        "Bought_Fast_Chicken",
        "Bought_Glasses",
        "Bought_Headphones",
        "Bought_Mexican_skin",
        "Bought_Motorcycle_helmet",
        "Bought_Shark_skin",
        "Bought_Space_helmet",
        "Bought_Viking_helmet",
        "Bought_Wizard_hat",
        "CheckRockets",
        "Clothing number",
        "EffectsVolumeDb",
        "FirstLaunch",
        "GamesShowADS",
        "HighScore",
        "LastChestOpen",
        "LeftHanded",
        "MusicVolumeDb",
        "NumberForADS",
        "NumberLaunch",
        "Vibration",
        "numberOfCoins",
        "ReducedMotion",
        "HighContrast",
        "Graphics",
        "Ghost",
        "BestRunDistance",
        "DailyBestScore",
        "DailyBestDate",
        "DailyGhostDates",
    };
    const std::filesystem::path data = temp.Path() / "data";
    const auto play = [&](const std::string& args, const std::string& script) {
        WriteText(temp.Path() / "script", script);
        return Run("--headless --ad-fill never --data-dir '" + data.string() + "' --input '" +
                   (temp.Path() / "script").string() + "' " + args);
    };
    // The first launch into its first run, then a lost run back to the menu.
    ASSERT_EQ(play("--frames 240", "0.5 click DefaultLoad\n2.0 click StartGame\n"), 0) << err;
    ASSERT_EQ(play("--frames 600 --scene TestTrack_Scene", "8 click LoseMenuButton\n"), 0) << err;
    // Enough coins in the bank for the whole wardrobe.
    nlohmann::json stored = nlohmann::json::parse(ReadText(data / "prefs.json"));
    stored["numberOfCoins"] = 100000;
    WriteText(data / "prefs.json", stored.dump());
    // The menu: the sound switch, every setting, the chest, and every item bought and one worn.
    std::string menu =
        "1.8 click Audio\n2.2 click Settings\n2.6 click MusicLouder\n2.9 click EffectsLouder\n"
        "3.2 click VibrationOnOff\n3.5 click LeftHandedOnOff\n3.8 click ReducedMotionOnOff\n4.1 click "
        "HighContrastOnOff\n"
        "4.4 click GraphicsNext\n4.7 click GhostOnOff\n5.0 click OpenOrCloseSettings\n5.5 click Prize\n"
        "6.7 click Store\n";
    double at = 7.2;
    for (const char* item : {"Glasses", "Headphones", "Mexican_skin", "Viking_helmet", "Motorcycle_helmet",
                             "Wizard_hat", "Fast_Chicken", "Space_helmet", "Shark_skin"}) {
        menu += std::to_string(at) + " click Buy_" + item + "\n";
        at += 0.4;
    }
    menu += std::to_string(at) + " click Button_Glasses\n";
    ASSERT_EQ(play("--frames 900 --scene MainMenu_Scene", menu), 0) << err;
    // A daily run, lost by the idle chicken, then the menu: the day's best and its ghost.
    ASSERT_EQ(play("--frames 2400 --scene MainMenu_Scene --clock 2026-06-01T12:00:00",
                   "1.8 click Daily\n35 click LoseMenuButton\n"),
              0)
        << err;

    const nlohmann::json saved = nlohmann::json::parse(ReadText(data / "prefs.json"));
    std::set<std::string> keys;
    for (auto it = saved.begin(); it != saved.end(); ++it) keys.insert(it.key());
    EXPECT_EQ(keys, golden);
}

}  // namespace
}  // namespace rr
