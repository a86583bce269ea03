// The built simulator as a user runs it: a short headless session prints a one-line JSON
// summary; a wrong option or a wrong script line ends with status 2 and says what is wrong.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/temp_folder.h"

namespace rr {
namespace {

class HeadlessBinaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(RR_BINARY)) << RR_BINARY << " is not built";
    }
    // Runs the binary with `args`; returns its exit status (-1 when it did not exit normally).
    int Run(const std::string& args) {
        const std::string command = "'" + std::string(RR_BINARY) + "' " + args + " >'" + (temp.Path() / "out").string() +
                                    "' 2>'" + (temp.Path() / "err").string() + "'";
        const int status = std::system(command.c_str());
        out = ReadText(temp.Path() / "out");
        err = ReadText(temp.Path() / "err");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string DataDir() const { return "'" + (temp.Path() / "data").string() + "'"; }

    TempFolder temp;
    std::string out, err;
};

TEST_F(HeadlessBinaryTest, ShortSessionPrintsOneLineOfJsonSummary) {
    ASSERT_EQ(Run("--headless --frames 5 --data-dir " + DataDir()), 0) << err;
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

}  // namespace
}  // namespace rr
