// The run options: good values land in the options, wrong ones are refused with a message that
// names the option and quotes the value.
#include "engine/session/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/session/session_values.h"
#include "platform/engine_settings.h"

namespace rr {
namespace {

// Parse takes the arguments without the program name, fills the struct and returns true, so one
// call can cover several kinds of value: a bare flag, numbers, a size, a key with its value and a
// time.
TEST(CommandLineTest, GoodValuesLandInTheOptions) {
    CommandLine cl;
    std::string error;
    // ASSERT rather than EXPECT, because the fields below mean nothing once parsing has failed.
    ASSERT_TRUE(CommandLine::Parse({"--headless", "--frames", "30", "--dt", "0.02", "--seed", "7", "--screen",
                                    "720x1280", "--set", "test.label=banana", "--clock", "1970-01-01T00:00:10"},
                                   &cl, &error))
        << error;
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.run.frames, 30);
    EXPECT_TRUE(cl.framesGiven);
    // Compared exactly: the text 0.02 has to become the same float as the literal 0.02f.
    EXPECT_EQ(cl.run.dt, 0.02f);
    EXPECT_EQ(cl.run.seed, 7u);
    EXPECT_EQ(cl.run.screen, Vec2(720, 1280));
    // A --set value goes to the static Settings and not into cl, so it is read back from there.
    EXPECT_EQ(Settings::Get("test.label", ""), "banana");
    EXPECT_TRUE(cl.run.clockGiven);
    // Ticks are 100 ns long. 1970 begins at 621355968000000000, and ten seconds add 10 x 10000000
    // = 100000000.
    EXPECT_EQ(cl.run.clockTicks, 621355968100000000ull);  // ticks since the year 1
}

struct WrongCase {
    const char* name;
    std::vector<std::string> args;
    const char* says;  // part of the message
};
// GoogleTest finds this by argument type, so it must stay in the namespace of WrongCase; without
// it a failing case is printed as raw bytes.
void PrintTo(const WrongCase& c, std::ostream* os) { *os << c.name; }

class CommandLineWrongTest : public ::testing::TestWithParam<WrongCase> {};

// Checks the return value and a fragment of the message; what a refused parse leaves in cl is left
// open.
TEST_P(CommandLineWrongTest, IsRefusedNamingIt) {
    const WrongCase& c = GetParam();
    CommandLine cl;
    std::string error;
    EXPECT_FALSE(CommandLine::Parse(c.args, &cl, &error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
}

// Several values get past a plain number conversion and need a check of their own: 1e-50 is above
// zero as a double but becomes 0 as a float, 1e999 overflows to infinity, and nan and -inf are
// valid floating-point text. ScreenshotHeadless refuses a pair of options rather than a bad value.
// The last two cases expect the escape byte spelled out as the four characters \x1b.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineWrongTest,
    ::testing::Values(WrongCase{"DtZeroAsAFloat", {"--dt", "1e-50"}, "--dt needs"},
                      WrongCase{"DtTooLong", {"--dt", "1.5"}, "--dt needs"},
                      WrongCase{"FramesNotWhole", {"--frames", "2.5"}, "--frames needs"},
                      WrongCase{"SeedNegative", {"--seed", "-1"}, "--seed needs"},
                      WrongCase{"ScreenTooSmall", {"--screen", "10x10"}, "each from 64 to 16384"},
                      WrongCase{"FramesInHexadecimal", {"--frames", "0x10"}, "--frames needs"},
                      WrongCase{"EmptyDataDir", {"--data-dir", ""}, "--data-dir needs a value, not an empty one"},
                      WrongCase{"EmptyInput", {"--input", ""}, "--input needs a value, not an empty one"},
                      WrongCase{"EmptyScene", {"--scene", ""}, "--scene needs a value, not an empty one"},
                      WrongCase{"EmptyRecord", {"--record", ""}, "--record needs a value, not an empty one"},
                      WrongCase{"EmptyScreenshot", {"--screenshot", ""}, "--screenshot needs a value"},
                      WrongCase{"ScreenshotHeadless", {"--headless", "--screenshot", "a.png"}, "--headless"},
                      WrongCase{"SetNan", {"--set", "track.origin_z=nan"}, "--set needs"},
                      WrongCase{"SetInfinity", {"--set", "ads.latency=-inf"}, "--set needs"},
                      WrongCase{"SetOverflow", {"--set", "ads.latency=1e999"}, "--set needs"},
                      WrongCase{"SetNoKey", {"--set", "=1"}, "--set needs"},
                      WrongCase{"NoValue", {"--scene"}, "--scene needs a value"},
                      WrongCase{
                          "UnknownSkill", {"--autoplay-skill", "pro"}, "--autoplay-skill needs new, casual or expert"},
                      WrongCase{"ClockNoTime", {"--clock", "2026-12-24"}, "--clock needs a local date and time"},
                      WrongCase{"UnknownWithEscapes", {"--\x1b[31mred"}, "unknown option \"--\\x1b[31mred\""},
                      WrongCase{"ValueWithEscapes", {"--frames", "\x1b[2J"}, "not \"\\x1b[2J\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Both texts are std::string and not const char*, so that a case can hold a NUL byte.
struct QuoteCase {
    const char* name;
    std::string text;
    std::string quoted;
};
void PrintTo(const QuoteCase& c, std::ostream* os) { *os << c.name; }

class QuotedTest : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(QuotedTest, EscapesWhatCouldDriveATerminal) { EXPECT_EQ(Quoted(GetParam().text), GetParam().quoted); }

// NulAndDelete passes the length 3, since a plain literal would end at the NUL. HighBytes is one
// UTF-8 character whose two bytes are escaped separately. Long has 201 bytes: the first 200 are
// kept, and the dots and the full length follow outside the closing quote.
INSTANTIATE_TEST_SUITE_P(Text, QuotedTest,
                         ::testing::Values(QuoteCase{"Plain", "jump", "\"jump\""}, QuoteCase{"Empty", "", "\"\""},
                                           QuoteCase{"QuoteAndBackslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
                                           QuoteCase{"Escape", "\x1b[2J", "\"\\x1b[2J\""},
                                           QuoteCase{"NulAndDelete", std::string("a\0\x7f", 3), "\"a\\x00\\x7f\""},
                                           QuoteCase{"HighBytes", "\xc3\xa9", "\"\\xc3\\xa9\""},
                                           QuoteCase{"Long", std::string(201, 'a'),
                                                     "\"" + std::string(200, 'a') + "\"... (201 bytes)"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rr
