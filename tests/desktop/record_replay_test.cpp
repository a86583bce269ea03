// A session played in the window and recorded replays headless to the same result, and the
// screenshot mode writes a picture of what the window showed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace rr {
namespace {

class DesktopRecordReplay : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display for the window";
    }
    std::string P(const std::string& name) const { return "'" + (temp.Path() / name).string() + "'"; }
    int Run(const std::string& args, std::string* out = nullptr) {
        const std::string command = "'" + std::string(RR_BINARY) + "' " + args + " >" + P("out") + " 2>" + P("err");
        const int status = std::system(command.c_str());
        if (out) *out = Read("out");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // What the last run said on stderr, for a failure's message.
    std::string Err() const { return Read("err"); }
    std::string Read(const std::string& name) const {
        std::ifstream f(temp.Path() / name);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }
    TempFolder temp;
};

TEST_F(DesktopRecordReplay, ARecordedWindowSessionReplaysHeadlessToTheSameRun) {
    // Around the first barrier, under the hanging bar, then twice into the side of the long one.
    std::ofstream(temp.Path() / "play.txt") << "1.0 swipe left\n4.75 swipe down\n7.6 swipe right\n8.1 swipe right\n";
    ASSERT_EQ(Run("--screenshot " + P("shot.png") + " --frames 600 --seed 9 --scene TestTrack_Scene --input " +
                  P("play.txt") + " --record " + P("rec.txt") + " --data-dir " + P("d1")),
              0)
        << Err();
    EXPECT_GT(std::filesystem::file_size(temp.Path() / "shot.png"), 10000u);

    std::string played, replayed;
    ASSERT_EQ(Run("--headless --frames 600 --seed 9 --scene TestTrack_Scene --input " + P("play.txt") + " --data-dir " +
                      P("d2"),
                  &played),
              0)
        << Err();
    ASSERT_EQ(Run("--headless --frames 600 --input " + P("rec.txt") + " --data-dir " + P("d3"), &replayed), 0) << Err();
    const auto a = nlohmann::json::parse(played), b = nlohmann::json::parse(replayed);
    for (const char* key : {"score", "coins", "lost", "lane", "high_score", "game_time"})
        EXPECT_EQ(a[key], b[key]) << key;
    EXPECT_TRUE(a["lost"].get<bool>());  // the run did something worth replaying
    EXPECT_GT(a["score"].get<int>(), 50);
}

// Presses land where the window had its buttons: the replay takes the recorded scene and
// screen size, not the simulator's defaults.
TEST_F(DesktopRecordReplay, ARecordedButtonPressReplaysOnTheRecordedScreen) {
    // The start control has grown in by then.
    std::ofstream(temp.Path() / "menu.txt") << "1.5 click GO\n";
    ASSERT_EQ(Run("--screenshot " + P("shot.png") + " --frames 120 --scene MainMenu_Scene --input " + P("menu.txt") +
                  " --record " + P("rec.txt") + " --data-dir " + P("d1")),
              0)
        << Err();
    std::string replayed;
    ASSERT_EQ(Run("--headless --frames 120 --input " + P("rec.txt") + " --data-dir " + P("d2"), &replayed), 0) << Err();
    EXPECT_EQ(nlohmann::json::parse(replayed)["scene"], "Game_Scene");
}

}  // namespace
}  // namespace rr
