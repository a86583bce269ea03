// The daily road, its ghost and runs anyone can verify, through the built program: two dates
// lay two worlds and one date the same world; the menu's Daily control starts that date's run
// and the menu then shows its best for the day only; the day's best run is its ghost, replaced
// by a better one, shown that day only, kept two days, set aside when damaged; a recording
// replays under --verify to the run it recorded, and a damaged file or one that is no
// recording ends with status 2 and a message.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace rr {
namespace {

class DailyVerifyTest : public ::testing::Test {
public:
    int Run(const std::string& args) {
        const int status = program.Run(RR_BINARY, args, temp.Path());
        out = program.out;
        err = program.err;
        return status;
    }
    std::string File(const std::string& name, const std::string& text) {
        const std::filesystem::path p = temp.Path() / name;
        std::ofstream(p) << text;
        return "'" + p.string() + "'";
    }
    std::string Data(const std::string& name) const { return "'" + (temp.Path() / name).string() + "'"; }
    // A daily run of `date` played by the autopilot in its own data folder.
    nlohmann::json Daily(const std::string& date, const std::string& data, const std::string& extra = "") {
        const std::string script = File("daily-" + date, "0 daily " + date + "\n");
        EXPECT_EQ(Run("--headless --scene Game_Scene --autoplay --frames 2400 --input " + script + " --data-dir " +
                      Data(data) + " " + extra),
                  0)
            << err;
        return nlohmann::json::parse(out, nullptr, false);
    }

    TempFolder temp;
    ProgramRun program;
    std::string out, err;
};

TEST_F(DailyVerifyTest, ADateLaysItsOwnWorldTheSameInEveryDataFolder) {
    const nlohmann::json a = Daily("2026-12-25", "a"), again = Daily("2026-12-25", "b");
    const nlohmann::json other = Daily("2026-12-26", "c"), early = Daily("1969-07-20", "d");
    EXPECT_EQ(a.value("daily", ""), "2026-12-25");
    EXPECT_EQ(a["seed"], again["seed"]);
    EXPECT_EQ(a["distance"], again["distance"]);
    EXPECT_EQ(a["score"], again["score"]);
    EXPECT_NE(a["seed"], other["seed"]);
    EXPECT_NE(a["seed"], early["seed"]);
    EXPECT_EQ(early.value("daily", ""), "1969-07-20");
}

TEST_F(DailyVerifyTest, TheMenusDailyControlStartsTodaysRunAndTheMenuShowsTheDaysBest) {
    const std::string clock = " --clock 2026-12-25T10:00:00 --data-dir " + Data("menu");
    // Past the first launch: the menu comes straight up.
    ASSERT_EQ(Run("--headless --frames 1 --scene MainMenu_Scene" + clock), 0) << err;
    const std::string click = File("click", "0.5 click Daily\n");
    ASSERT_EQ(Run("--headless --frames 600 --scene MainMenu_Scene --input " + click + clock), 0) << err;
    const nlohmann::json run = nlohmann::json::parse(out, nullptr, false);
    EXPECT_EQ(run.value("scene", ""), "Game_Scene");
    EXPECT_EQ(run.value("daily", ""), "2026-12-25");
    // Lost against the first obstacles, saved by going back to the menu.
    const std::string back = File("back", "0.5 click Daily\n20 click LoseMenuButton\n");
    ASSERT_EQ(Run("--headless --frames 1800 --scene MainMenu_Scene --ad-fill never --input " + back + clock), 0) << err;
    const nlohmann::json menu = nlohmann::json::parse(out, nullptr, false);
    ASSERT_EQ(menu.value("scene", ""), "MainMenu_Scene") << out;
    const int best = menu["store"].value("DailyBestScore", -1);
    EXPECT_GT(best, 0);
    EXPECT_EQ(menu["store"].value("DailyBestDate", ""), "2026-12-25");
    char shown[16];
    std::snprintf(shown, sizeof shown, "%06d", best);
    EXPECT_EQ(menu.value("menu_daily_score", ""), shown);
    // The next day the best of the day before is not today's.
    ASSERT_EQ(
        Run("--headless --frames 5 --scene MainMenu_Scene --clock 2026-12-26T10:00:00 --data-dir " + Data("menu")), 0);
    EXPECT_EQ(nlohmann::json::parse(out).value("menu_daily_score", ""), "000000");
    // Play after a daily run is the ordinary run of the session's seed.
    const std::string play = File("play", "0.5 click Daily\n20 click LoseMenuButton\n24 click GO\n");
    ASSERT_EQ(Run("--headless --frames 1600 --seed 42 --scene MainMenu_Scene --ad-fill never --input " + play + clock),
              0)
        << err;
    const nlohmann::json ordinary = nlohmann::json::parse(out, nullptr, false);
    EXPECT_EQ(ordinary.value("scene", ""), "Game_Scene");
    EXPECT_EQ(ordinary.value("seed", -1), 42);
    EXPECT_FALSE(ordinary.contains("daily"));
}

// A daily run from the menu, lost (or not) and left for the menu: its summary.
nlohmann::json DailyFromMenu(DailyVerifyTest& t, const std::string& moves, const std::string& day);

TEST_F(DailyVerifyTest, TheDaysBestDailyRunIsItsGhostAndABetterOneReplacesIt) {
    const std::string straight = "", dodge = "1.5 swipe left\n";
    auto ghostScore = [&](const std::string& day) {
        EXPECT_EQ(Run("--verify " + Data("ghosts/ghost-" + day + ".rec")), 0) << err;
        return nlohmann::json::parse(out, nullptr, false).value("score", -1);
    };
    ASSERT_EQ(Run("--headless --frames 1 --scene MainMenu_Scene --data-dir " + Data("ghosts")), 0);
    const int first = DailyFromMenu(*this, straight, "2026-12-25")["store"].value("DailyBestScore", -1);
    EXPECT_EQ(ghostScore("2026-12-25"), first);
    const int better = DailyFromMenu(*this, dodge, "2026-12-25")["store"].value("DailyBestScore", -1);
    ASSERT_GT(better, first);
    EXPECT_EQ(ghostScore("2026-12-25"), better) << "the better run replaced the ghost";
    DailyFromMenu(*this, straight, "2026-12-25");
    EXPECT_EQ(ghostScore("2026-12-25"), better) << "a worse run left it";

    // The ghost runs beside the player that day, and on no other.
    const std::string daily = File("daily-run", "0.5 click Daily\n");
    auto ghostPoses = [&](const std::string& day) {
        EXPECT_EQ(Run("--headless --frames 300 --scene MainMenu_Scene --input " + daily + " --clock " + day +
                      "T12:00:00 --data-dir " + Data("ghosts")),
                  0)
            << err;
        return nlohmann::json::parse(out, nullptr, false).value("ghost_poses", 0);
    };
    EXPECT_GT(ghostPoses("2026-12-25"), 2);
    EXPECT_EQ(ghostPoses("2026-12-26"), 0);
    // Two days on, a new ghost takes the place of the old one: only today's and yesterday's stay.
    DailyFromMenu(*this, straight, "2026-12-27");
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "ghosts" / "ghost-2026-12-25.rec"));
    EXPECT_TRUE(std::filesystem::exists(temp.Path() / "ghosts" / "ghost-2026-12-27.rec"));

    // Switched off in the settings, it shows no more.
    const std::string off = File("off", "0.5 click Settings\n1 click GhostOnOff\n");
    ASSERT_EQ(Run("--headless --frames 120 --scene MainMenu_Scene --input " + off + " --data-dir " + Data("ghosts")),
              0);
    EXPECT_EQ(nlohmann::json::parse(out)["store"].value("Ghost", -1), 0);
    EXPECT_EQ(ghostPoses("2026-12-27"), 0);
}

TEST_F(DailyVerifyTest, ADamagedGhostIsSetAsideWithAMessageAndTheRunGoesOn) {
    ASSERT_EQ(Run("--headless --frames 1 --scene MainMenu_Scene --data-dir " + Data("bad")), 0);
    File("bad/ghost-2026-12-25.rec", "0 seed 1\n0 scene Game_Scene\n0.5 pose 1 2\x01\n");
    const std::string daily = File("daily-run", "0.5 click Daily\n");
    ASSERT_EQ(Run("--headless --frames 600 --autoplay --scene MainMenu_Scene --input " + daily +
                  " --clock 2026-12-25T12:00:00 --data-dir " + Data("bad")),
              0)
        << err;
    const nlohmann::json run = nlohmann::json::parse(out, nullptr, false);
    EXPECT_EQ(run.value("scene", ""), "Game_Scene");
    EXPECT_GT(run.value("score", 0), 0);
    EXPECT_EQ(run.value("ghost_poses", 0), 0);
    EXPECT_NE(err.find("ghost"), std::string::npos) << err;
    EXPECT_TRUE(std::filesystem::exists(temp.Path() / "bad" / "ghost-2026-12-25.rec.corrupt"));
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "bad" / "ghost-2026-12-25.rec"));
}

nlohmann::json DailyFromMenu(DailyVerifyTest& t, const std::string& moves, const std::string& day) {
    const std::string script = t.File("menu-run", "0.5 click Daily\n" + moves + "25 click LoseMenuButton\n");
    EXPECT_EQ(t.Run("--headless --frames 1800 --scene MainMenu_Scene --ad-fill never --input " + script + " --clock " +
                    day + "T12:00:00 --data-dir " + t.Data("ghosts")),
              0)
        << t.err;
    const nlohmann::json menu = nlohmann::json::parse(t.out, nullptr, false);
    EXPECT_EQ(menu.value("scene", ""), "MainMenu_Scene") << t.out;
    return menu;
}

TEST_F(DailyVerifyTest, ARecordingVerifiesToTheRunItRecorded) {
    const nlohmann::json played = Daily("2026-12-25", "rec", "--record " + Data("run.rec"));
    ASSERT_EQ(Run("--verify " + Data("run.rec")), 0) << err;
    EXPECT_EQ(out.find('\n'), out.size() - 1) << "one line: " << out;
    const nlohmann::json verified = nlohmann::json::parse(out, nullptr, false);
    ASSERT_FALSE(verified.is_discarded()) << out;
    for (const char* key : {"seed", "daily", "score", "coins", "distance"})
        EXPECT_EQ(verified[key], played[key]) << key;
    EXPECT_EQ(verified.value("digest", "").size(), 16u);
}

// The lose panel of a daily run (of none other) offers Share: the file it writes verifies to the run.
TEST_F(DailyVerifyTest, ShareWritesTheDailyRunsRecordingThatVerifiesToItsScore) {
    const std::string clock = " --ad-fill never --clock 2026-12-25T10:00:00 --data-dir " + Data("share");
    ASSERT_EQ(Run("--headless --frames 1 --scene MainMenu_Scene" + clock), 0);
    const std::string share = File("share-run", "0.5 click Daily\n1.5 swipe left\n20 click Share\n");
    ASSERT_EQ(Run("--headless --frames 1300 --scene MainMenu_Scene --input " + share + clock), 0) << err;
    const nlohmann::json run = nlohmann::json::parse(out, nullptr, false);
    const std::string told = run.value("share_result", "");
    const std::string prefix = "Saved as ";
    ASSERT_EQ(told.rfind(prefix, 0), 0u) << out;
    ASSERT_EQ(Run("--verify '" + told.substr(prefix.size()) + "'"), 0) << err;
    EXPECT_EQ(nlohmann::json::parse(out).value("score", -1), run.value("score", -2));
    const std::string ordinary = File("ordinary", "0.5 click GO\n20 click Share\n");
    ASSERT_EQ(Run("--headless --frames 1300 --scene MainMenu_Scene --input " + ordinary + clock), 0) << err;
    EXPECT_NE(err.find("no shown button named \"Share\""), std::string::npos) << err;
}

TEST_F(DailyVerifyTest, ADamagedFileOrOneThatIsNoRecordingEndsWithStatus2) {
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"no-end", "0 seed 1\n0 scene Game_Scene\n0 screen 1080x1920\n0.5 swipe left\n"},
        {"no-seed", "0 scene Game_Scene\n0 screen 1080x1920\n1 end 60\n"},
        {"garbage",
         "\x7f"
         "ELF\x01\x02\n"},
        {"bad-date", "0 seed 1\n0 scene Game_Scene\n0 screen 1080x1920\n0 daily 2026-02-30\n1 end 60\n"},
        {"unknown-scene", "0 seed 1\n0 scene Nowhere\n0 screen 1080x1920\n1 end 60\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run("--verify " + File(c.name, c.text)), 2) << c.name;
        EXPECT_FALSE(err.empty()) << c.name;
        EXPECT_TRUE(out.empty()) << c.name;
    }
    EXPECT_EQ(Run("--verify " + Data("missing.rec")), 2);
}

}  // namespace
}  // namespace rr
