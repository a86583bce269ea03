// The simulator's input script parser: every event kind, comments and blank lines, faults that
// name their line, and events put in time order.
#include "engine/session/input_script.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/backends/files/input_script_file.h"

namespace rr {
namespace {

using Type = ScriptEvent::Type;

TEST(HeadlessScriptTest, ParsesEveryEventKindSkippingCommentsAndBlankLines) {
    // The text is already in time order, with four swipes at 3 and two clocks at 5. The checks
    // below index the events in text order, so they also depend on equal times keeping their
    // order.
    const std::string text =
        "# a recorded session\n"
        "0.5 press 10 20\n"
        "0.6 move 30.5 40   # trailing comment\n"
        "\n"
        "   \t\n"
        "0.7 release 50 60\n"
        "1 touch-begin 2 100 200\n"
        "1.1 touch-move 2 110 210\n"
        "1.2 touch-end 2 120 220\n"
        "2 key space\n"
        "2.1 key f3\n"
        "2.5 click PlayButton\n"
        "3 swipe left\n"
        "3 swipe right\n"
        "3 swipe up\n"
        "3 swipe down\n"
        "4 frame-time 0.02\n"
        "5 clock -3600\n"
        "5 clock +90.5\n";
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::Parse(text, "s.txt", &script, &error)) << error;
    const auto& e = script.events;
    // Nineteen script lines less one comment and two blank lines leave 16 events. This has to be
    // an ASSERT, because the checks below index up to e[15] and would read past the end of a
    // shorter list.
    ASSERT_EQ(e.size(), 16u);

    EXPECT_EQ(e[0].type, Type::Press);
    EXPECT_DOUBLE_EQ(e[0].time, 0.5);
    EXPECT_EQ(e[0].position, Vec2(10, 20));
    EXPECT_EQ(e[0].line, 2);
    EXPECT_EQ(e[1].type, Type::Move);
    // The trailing comment on this script line must be cut before the arguments are counted, or it
    // would be refused as an extra argument. 30.5 is exact in a float, so plain equality holds.
    EXPECT_EQ(e[1].position, Vec2(30.5f, 40));
    EXPECT_EQ(e[2].type, Type::Release);
    EXPECT_EQ(e[2].line, 6);

    EXPECT_EQ(e[3].type, Type::TouchBegin);
    EXPECT_EQ(e[3].id, 2);
    EXPECT_EQ(e[3].position, Vec2(100, 200));
    EXPECT_EQ(e[4].type, Type::TouchMove);
    EXPECT_EQ(e[4].position, Vec2(110, 210));
    EXPECT_EQ(e[5].type, Type::TouchEnd);
    EXPECT_EQ(e[5].position, Vec2(120, 220));

    EXPECT_EQ(e[6].type, Type::Key);
    EXPECT_EQ(e[6].key, Key::Space);
    EXPECT_EQ(e[7].key, Key::F3);
    EXPECT_EQ(e[8].type, Type::Click);
    EXPECT_EQ(e[8].object, "PlayButton");

    EXPECT_EQ(e[9].type, Type::Swipe);
    EXPECT_EQ(e[9].direction, Vec2(-1, 0));
    EXPECT_EQ(e[10].direction, Vec2(1, 0));
    // Swipe directions are unit vectors with y pointing up, so "up" is +1 and "down" is -1.
    EXPECT_EQ(e[11].direction, Vec2(0, 1));
    EXPECT_EQ(e[12].direction, Vec2(0, -1));

    EXPECT_EQ(e[13].type, Type::FrameTime);
    // Compared exactly with a float literal, so the value must be the float nearest to 0.02; the
    // double 0.02 would differ from it.
    EXPECT_EQ(e[13].seconds, 0.02f);
    EXPECT_EQ(e[13].line, 17);

    EXPECT_EQ(e[14].type, Type::Clock);
    EXPECT_DOUBLE_EQ(e[14].clockSeconds, -3600);
    // An explicit plus sign is accepted for clock and simply dropped: +90.5 reads as 90.5.
    EXPECT_DOUBLE_EQ(e[15].clockSeconds, 90.5);
}

// An empty text is a valid script with no events, not a fault.
TEST(HeadlessScriptTest, EmptyScriptAndWindowsLineEndsAreFine) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::Parse("", "s", &script, &error));
    EXPECT_TRUE(script.events.empty());
    // The carriage return must not stick to the last argument of a line: the key would then be
    // named "left\r" and be unknown.
    ASSERT_TRUE(InputScript::Parse("0.1 press 1 2\r\n0.2 key left\r\n", "s", &script, &error)) << error;
    ASSERT_EQ(script.events.size(), 2u);
    EXPECT_EQ(script.events[1].key, Key::Left);
}

TEST(HeadlessScriptTest, EventsAreSortedByTimeKeepingTheOrderOfEqualTimes) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(InputScript::Parse("2 key a\n1 key s\n2 key d\n0.5 key w\n1 key p\n", "s", &script, &error));
    std::vector<int> lines;
    for (const ScriptEvent& e : script.events) lines.push_back(e.line);
    EXPECT_EQ(lines, (std::vector<int>{4, 2, 5, 1, 3}));
}

// One faulty script. The line counts from 1, and only part of the message is compared, so the
// wording around it may change freely.
struct FaultCase {
    const char* name;
    const char* text;
    int line;
    const char* says;  // part of the message
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FaultCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class HeadlessScriptFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(HeadlessScriptFaultTest, FaultNamesTheScriptAndTheLine) {
    const FaultCase& c = GetParam();
    InputScript script;
    std::string error;
    EXPECT_FALSE(InputScript::Parse(c.text, "moves.txt", &script, &error));
    const std::string prefix = "moves.txt:" + std::to_string(c.line) + ": ";
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the message begins with the prefix, such as "moves.txt:2: " for the UnknownEvent case.
    EXPECT_EQ(error.rfind(prefix, 0), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
}

// Some numbers fail only by range: 1e999 overflows to infinity, and 1e-46 is above zero as a
// double but rounds to zero as a float, which a frame time may not be. Control bytes, bytes above
// ASCII and quotes from the script must come out escaped in the message. The lambda turns each
// case's name into part of the test name, so names must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Headless, HeadlessScriptFaultTest,
    ::testing::Values(FaultCase{"UnknownEvent", "0.1 press 1 2\n1 jump 3 4\n", 2, "unknown event \"jump\""},
                      FaultCase{"TimeNotANumber", "\n\n# comment\nabc press 1 2\n", 4, "\"abc\""},
                      FaultCase{"NegativeTime", "-1 press 1 2\n", 1, "\"-1\""},
                      FaultCase{"TimeWithUnit", "1s press 1 2\n", 1, "\"1s\""},
                      FaultCase{"TimeInHexadecimal", "0x10 press 1 2\n", 1, "\"0x10\""},
                      FaultCase{"TimeAsAHexadecimalFloat", "0x1p-2 press 1 2\n", 1, "\"0x1p-2\""},
                      FaultCase{"NoEvent", "0.1 press 1 2\n1\n", 2, "an event must follow"},
                      FaultCase{"MissingY", "1 press 1\n", 1, "press needs X Y"},
                      FaultCase{"BadX", "1 move x 2\n", 1, "move needs X Y"},
                      FaultCase{"InfiniteY", "1 release 1 1e999\n", 1, "release needs X Y"},
                      FaultCase{"NotANumberX", "1 press nan 2\n", 1, "press needs X Y"},
                      FaultCase{"FractionalTouchId", "1 touch-begin 1.5 2 3\n", 1, "touch-begin needs ID X Y"},
                      FaultCase{"NegativeTouchId", "1 touch-end -1 2 3\n", 1, "touch-end needs ID X Y"},
                      FaultCase{"TouchMissingY", "1 touch-move 1 2\n", 1, "touch-move needs ID X Y"},
                      FaultCase{"KeyMissing", "1 key\n", 1, "key needs a NAME"},
                      FaultCase{"KeyUnknown", "1 key banana\n", 1, "unknown key \"banana\""},
                      FaultCase{"ClickMissing", "1 click\n", 1, "click needs an OBJECT"},
                      FaultCase{"SwipeMissing", "1 swipe\n", 1, "swipe needs"},
                      FaultCase{"SwipeSideways", "1 swipe sideways\n", 1, "swipe needs"},
                      FaultCase{"FrameTimeZero", "1 frame-time 0\n", 1, "frame-time needs"},
                      FaultCase{"FrameTimeMissing", "1 frame-time\n", 1, "frame-time needs"},
                      FaultCase{"FrameTimeInHexadecimal", "1 frame-time 0x1p-6\n", 1, "frame-time needs"},
                      FaultCase{"FrameTimeZeroAsAFloat", "1 frame-time 1e-46\n", 1, "frame-time needs"},
                      FaultCase{"UnknownEventWithEscapes", "1 \x1b]0;owned\x07\xff\n", 1,
                                "unknown event \"\\x1b]0;owned\\x07\\xff\""},
                      FaultCase{"UnknownKeyWithEscapes", "1 key \x1b[2J\n", 1, "unknown key \"\\x1b[2J\""},
                      FaultCase{"ExtraWithQuote", "1 focus-lost a\"b\n", 1, "unexpected \"a\\\"b\""},
                      FaultCase{"ExtraArgument", "1 press 1 2 3\n", 1, "unexpected \"3\""},
                      FaultCase{"ClockMissing", "1 clock\n", 1, "clock needs +SECONDS"},
                      FaultCase{"ClockWithUnit", "1 clock +5h\n", 1, "clock needs +SECONDS"},
                      FaultCase{"ClockPastACentury", "1 clock 1e12\n", 1, "clock needs +SECONDS"},
                      FaultCase{"AfterWindowsLines", "0.1 key a\r\n0.2 key a\r\n0.3 bogus\r\n", 3, "bogus"}),
    [](const auto& info) { return std::string(info.param.name); });

// Walks the enumerators from 0 up to Count, so Key must stay contiguous with Count last. A new key
// whose KeyName the parser does not know fails here.
TEST(HeadlessScriptTest, EveryKeyReadsBackByTheNameARecordingWritesForIt) {
    for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
        const Key key = static_cast<Key>(i);
        InputScript script;
        std::string error;
        ASSERT_TRUE(InputScript::Parse("1 key " + std::string(KeyName(key)) + "\n", "keys.txt", &script, &error))
            << error;
        ASSERT_EQ(script.events.size(), 1u);
        EXPECT_EQ(script.events[0].key, key) << KeyName(key);
    }
}

TEST(HeadlessScriptTest, FolderIsAFaultNamingIt) {
    InputScript script;
    std::string error;
    // The temporary folder exists, and on POSIX a folder can be opened for reading; only the read
    // itself fails. A successful open therefore does not prove that there is a script to parse.
    const std::string folder = ::testing::TempDir();
    EXPECT_FALSE(LoadInputScript(folder, &script, &error));
    EXPECT_NE(error.find(folder), std::string::npos) << error;
    EXPECT_NE(error.find("folder"), std::string::npos) << error;
}

TEST(HeadlessScriptTest, MissingFileIsAFaultNamingIt) {
    InputScript script;
    std::string error;
    // The parent folders are missing too, and the message must still quote the whole path as it
    // was given.
    EXPECT_FALSE(LoadInputScript("/nonexistent/dir/moves.txt", &script, &error));
    EXPECT_NE(error.find("/nonexistent/dir/moves.txt"), std::string::npos) << error;
}

}  // namespace
}  // namespace rr
