// The input player: press, move and release state over frames, touch phases, the frame each
// event lands in, swipes unfolding into a drag from the screen centre, and `click NAME`
// pressing and releasing on a button's centre so that the engine clicks it.
#include "engine/session/input_player.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/engine_ui.h"
#include "tests/core/core_fixture.h"

namespace rr {
namespace {

// Portrait, with y pointing up; the centre, where scripted swipes begin, is (540, 960).
const Vec2 kScreen{1080, 1920};

// Uses EXPECT because ASSERT returns without a value and would not compile in a function that
// returns a script. After a parse error the test therefore goes on with whatever was read.
InputScript ParseOrFail(const std::string& text) {
    InputScript script;
    std::string error;
    EXPECT_TRUE(InputScript::Parse(text, "test", &script, &error)) << error;
    return script;
}

// Plays `frames` frames as the headless backend does, each starting where the last one ended.
std::vector<InputFrame> Play(const InputScript& script, int frames, float frameSeconds) {
    InputPlayer player(script, kScreen, frameSeconds);
    std::vector<InputFrame> out;
    double clock = 0;
    for (int i = 0; i < frames; ++i) {
        out.push_back(player.Next(clock));
        // Added after Next, since Next can apply a frame-time event that changes the length of the
        // very frame it returns. With 0.1 s frames the calls get 0, 0.1, 0.2 and so on.
        clock += player.frameSeconds();
    }
    return out;
}

// An event belongs to the frame during which its time is reached: 0.1 is the end of frame 1, so
// the press shows in f[0], the move at 0.3 in f[2] and the release at 0.5 in f[4].
TEST(HeadlessPlayerTest, PressMoveReleaseHoldTheButtonAndPointerAcrossFrames) {
    const InputScript script = ParseOrFail("0.1 press 10 20\n0.3 move 30 40\n0.5 release 50 60\n");
    const std::vector<InputFrame> f = Play(script, 6, 0.1f);
    struct Want {
        bool down, up, held;
        Vec2 at;
    };
    // mouseDown and mouseUp last one frame each. mouseHeld is true from the press frame on and
    // already false in the release frame, while the pointer stays at its last place even after
    // that.
    const std::vector<Want> want{{true, false, true, {10, 20}},  {false, false, true, {10, 20}},
                                 {false, false, true, {30, 40}}, {false, false, true, {30, 40}},
                                 {false, true, false, {50, 60}}, {false, false, false, {50, 60}}};
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        EXPECT_EQ(f[i].mouseDown, want[i].down);
        EXPECT_EQ(f[i].mouseUp, want[i].up);
        EXPECT_EQ(f[i].mouseHeld, want[i].held);
        EXPECT_EQ(f[i].mouse, want[i].at);
        // Scripted mouse events must not show up as touches as well.
        EXPECT_TRUE(f[i].touches.empty());
    }
}

struct LandCase {
    const char* name;
    float frameSeconds;
    // Kept as text so that the script parser reads the time just as a user would write it.
    const char* time;
    int frame;  // 1-based
};
void PrintTo(const LandCase& c, std::ostream* os) { *os << c.name; }

class HeadlessPlayerLandTest : public ::testing::TestWithParam<LandCase> {};

TEST_P(HeadlessPlayerLandTest, EventLandsInTheFirstFrameWhoseClockReachesIt) {
    const InputScript script = ParseOrFail(std::string(GetParam().time) + " key space\n");
    // Three frames more than needed, so that an event that comes late or a second time is caught
    // too.
    const std::vector<InputFrame> f = Play(script, GetParam().frame + 3, GetParam().frameSeconds);
    int landed = 0;
    for (size_t i = 0; i < f.size(); ++i)
        if (!f[i].keysDown.empty()) {
            // landed is still 0 at the first hit; a second frame with the key would find it set
            // and fail here.
            EXPECT_EQ(landed, 0) << "once only";
            landed = static_cast<int>(i) + 1;
        }
    EXPECT_EQ(landed, GetParam().frame);
}

// The fiftieths test rounding. 0.02f is slightly less than 0.02, so fifty frames add up to about
// 0.99999998 and a strict comparison with 1 would put the event in frame 51. The same holds for
// 2.4 after 120 frames. Between lies inside the frame from 0.25 to 0.5, which is the second.
INSTANTIATE_TEST_SUITE_P(Headless, HeadlessPlayerLandTest,
                         ::testing::Values(LandCase{"AtZero", 0.1f, "0", 1}, LandCase{"Tenths", 0.1f, "0.3", 3},
                                           LandCase{"Between", 0.25f, "0.3", 2},
                                           LandCase{"SixtiethsOneSecond", 1.0f / 60, "1", 60},
                                           LandCase{"FiftiethsOneSecond", 0.02f, "1", 50},
                                           LandCase{"FiftiethsLater", 0.02f, "2.4", 120}),
                         [](const auto& info) { return std::string(info.param.name); });

// A tap or the start of a swipe shorter than a frame still shows the finger coming down.
TEST(HeadlessPlayerTest, TouchThatBeginsAndMovesOrEndsInOneFrameStillBegins) {
    // Finger 1 begins and moves in frame 1, which gives one Began touch already at the moved
    // position (50, 10). Finger 2 begins and ends in frame 3; since a touch has one phase per
    // frame, its end is put off to frame 4.
    const std::vector<InputFrame> f = Play(
        ParseOrFail("0.1 touch-begin 1 10 10\n0.1 touch-move 1 50 10\n0.3 touch-begin 2 5 5\n0.3 touch-end 2 6 6\n"), 6,
        0.1f);
    ASSERT_EQ(f[0].touches.size(), 1u);
    EXPECT_EQ(f[0].touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(f[0].touches[0].position, Vec2(50, 10));
    ASSERT_EQ(f[2].touches.size(), 2u);
    EXPECT_EQ(f[2].touches[1].phase, TouchPhase::Began);
    EXPECT_EQ(f[3].touches[1].phase, TouchPhase::Ended);
    EXPECT_EQ(f[3].touches[1].position, Vec2(6, 6));
    // Finger 2 is gone one frame after its end; finger 1 was never lifted and remains.
    EXPECT_EQ(f[4].touches.size(), 1u);
}

TEST(HeadlessPlayerTest, TouchGoesThroughBeganMovedStationaryEndedThenIsGone) {
    // The line for finger 2 comes last although its time is the second earliest, so this also
    // checks that events play by time and not by their order in the text.
    const InputScript script = ParseOrFail(
        "0.1 touch-begin 1 100 100\n0.3 touch-move 1 150 100\n0.5 touch-end 1 200 100\n"
        "0.2 touch-begin 2 500 500\n");
    const std::vector<InputFrame> f = Play(script, 6, 0.1f);
    struct Want {
        TouchPhase phase;
        Vec2 at;
    };
    const std::vector<Want> first{{TouchPhase::Began, {100, 100}},
                                  {TouchPhase::Stationary, {100, 100}},
                                  {TouchPhase::Moved, {150, 100}},
                                  {TouchPhase::Stationary, {150, 100}},
                                  {TouchPhase::Ended, {200, 100}}};
    // Finger 1 keeps index 0 after finger 2 joins in frame 2, which is why the loop can read
    // touches[0] throughout.
    for (size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        ASSERT_FALSE(f[i].touches.empty());
        EXPECT_EQ(f[i].touches[0].fingerId, 1);
        EXPECT_EQ(f[i].touches[0].phase, first[i].phase);
        EXPECT_EQ(f[i].touches[0].position, first[i].at);
        // The reverse of the mouse test: a scripted touch does not raise the mouse button.
        EXPECT_FALSE(f[i].mouseDown || f[i].mouseHeld);
    }
    // The second finger came down in frame 2 and stays; the first one is gone after its end.
    ASSERT_EQ(f[1].touches.size(), 2u);
    EXPECT_EQ(f[1].touches[1].phase, TouchPhase::Began);
    ASSERT_EQ(f[5].touches.size(), 1u);
    EXPECT_EQ(f[5].touches[0].fingerId, 2);
    EXPECT_EQ(f[5].touches[0].phase, TouchPhase::Stationary);
}

TEST(HeadlessPlayerTest, KeyIsDownForOneFrameAndFrameTimeChangesTheFrameLength) {
    const InputScript script = ParseOrFail("0.2 key space\n0.2 key left\n0.3 frame-time 0.05\n");
    // Driven by hand instead of through Play, because the checks below need the player's frame
    // length and the clock after the last frame.
    InputPlayer player(script, kScreen, 0.1f);
    std::vector<InputFrame> f;
    double clock = 0;
    for (int i = 0; i < 4; ++i) {
        f.push_back(player.Next(clock));
        clock += player.frameSeconds();
    }
    EXPECT_TRUE(f[0].keysDown.empty());
    // Both keys share the time 0.2 and so the same frame, in script order.
    EXPECT_EQ(f[1].keysDown, (std::vector<Key>{Key::Space, Key::Left}));
    EXPECT_TRUE(f[2].keysDown.empty());
    // A key at 0.3 would show in the frame that ends there, but a new length applies to the frame
    // that starts there. The lengths are 0.1, 0.1, 0.1 and 0.05, which makes 0.35.
    EXPECT_FLOAT_EQ(player.frameSeconds(), 0.05f);
    EXPECT_NEAR(clock, 0.35, 1e-6);  // the frame that starts at 0.3 is the first of the new length
}

struct SwipeCase {
    const char* name;
    const char* direction;
    // Unit vector of the drag, with up as positive y; the test multiplies it by 30 and 60 pixels.
    Vec2 step;
};
void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.name; }

class HeadlessPlayerSwipeTest : public ::testing::TestWithParam<SwipeCase> {};

// For left the pointer goes 540, 510, 480 and is released at 480. The first 30-pixel move is
// already longer than the 28 pixels that RunnerSwipe expects to be ignored, so one move is enough
// for the swipe reader.
TEST_P(HeadlessPlayerSwipeTest, SwipeIsADragFromTheCentreOverThreeFrames) {
    const InputScript script = ParseOrFail(std::string("0.1 swipe ") + GetParam().direction + "\n");
    const std::vector<InputFrame> f = Play(script, 5, 0.1f);
    const Vec2 centre = kScreen * 0.5f;
    const Vec2 step = GetParam().step;
    EXPECT_TRUE(f[0].mouseDown);
    EXPECT_TRUE(f[0].mouseHeld);
    EXPECT_EQ(f[0].mouse, centre);
    EXPECT_FALSE(f[1].mouseDown);
    EXPECT_TRUE(f[1].mouseHeld);
    EXPECT_EQ(f[1].mouse, centre + step * 30.0f);
    EXPECT_TRUE(f[2].mouseHeld);
    EXPECT_EQ(f[2].mouse, centre + step * 60.0f);
    EXPECT_TRUE(f[3].mouseUp);
    EXPECT_FALSE(f[3].mouseHeld);
    EXPECT_EQ(f[3].mouse, centre + step * 60.0f);
    // The fifth frame shows that the release is not repeated and nothing stays held.
    EXPECT_FALSE(f[4].mouseDown || f[4].mouseUp || f[4].mouseHeld);
}

INSTANTIATE_TEST_SUITE_P(Headless, HeadlessPlayerSwipeTest,
                         ::testing::Values(SwipeCase{"Right", "right", {1, 0}}, SwipeCase{"Left", "left", {-1, 0}},
                                           SwipeCase{"Up", "up", {0, 1}}, SwipeCase{"Down", "down", {0, -1}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Clicks need the engine: the player finds the button by name in the running scene.
class HeadlessPlayerClickTest : public CoreFixture {
protected:
    // Both buttons count into the same clicks, so a click that reached the hidden one would show
    // up in the totals as well.
    void SetUp() override {
        LoadScene([this](Scene& s) {
            GameObject& canvas = s.CreateObject("Canvas");
            canvas.AddComponent<Canvas>();
            GameObject& play = canvas.CreateChild("PlayButton");
            auto& rect = play.AddComponent<UiRect>();
            // A quarter of 1080 x 1920 puts the button's centre at (270, 480), away from the
            // screen centre, so a click that ignored the button's position would miss it.
            rect.anchor = {0.25f, 0.25f};
            rect.size = {300, 120};
            play.AddComponent<Button>().AddListener([this] { ++clicks; });
            GameObject& hidden = canvas.CreateChild("HiddenButton");
            hidden.AddComponent<UiRect>();
            hidden.AddComponent<Button>().AddListener([this] { ++clicks; });
            hidden.SetActive(false);
        });
    }
    // Runs the script through the engine frame by frame; returns the input of every frame.
    std::vector<InputFrame> Run(const std::string& text, int frames) {
        const InputScript script = ParseOrFail(text);
        InputPlayer player(script, kScreen, kFrame);
        std::vector<InputFrame> out;
        double clock = 0;
        for (int i = 0; i < frames; ++i) {
            // Next comes before RunFrame: it looks up the button in the scene as the previous
            // frame left it, and the engine then handles that input in the same round.
            out.push_back(player.Next(clock));
            clock += player.frameSeconds();
            engine.RunFrame(player.frameSeconds(), out.back());
            clicksAfterFrame.push_back(clicks);
        }
        return out;
    }
    int clicks = 0;
    std::vector<int> clicksAfterFrame;
};

TEST_F(HeadlessPlayerClickTest, ClickPressesAndReleasesOnTheButtonCentreAndClicksIt) {
    const std::vector<InputFrame> f = Run("0.2 click PlayButton\n", 5);
    const Vec2 centre{270, 480};  // a quarter of the way across and up
    EXPECT_FALSE(f[0].mouseDown);
    EXPECT_TRUE(f[1].mouseDown);
    EXPECT_EQ(f[1].mouse, centre);
    EXPECT_TRUE(f[2].mouseUp);
    EXPECT_EQ(f[2].mouse, centre);
    // The press in frame 2 does not count yet; the listener runs in frame 3, when the release
    // lands on the same button.
    EXPECT_EQ(clicksAfterFrame, (std::vector<int>{0, 0, 1, 1, 1}));
}

TEST_F(HeadlessPlayerClickTest, ClickOnAMissingOrHiddenButtonIsReportedWithItsLineAndSkipped) {
    ::testing::internal::CaptureStderr();
    const std::vector<InputFrame> f = Run("# two misses\n0.1 click NoSuchButton\n0.1 click HiddenButton\n", 4);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(":2:"), std::string::npos) << err;
    EXPECT_NE(err.find("NoSuchButton"), std::string::npos) << err;
    EXPECT_NE(err.find(":3:"), std::string::npos) << err;
    EXPECT_NE(err.find("HiddenButton"), std::string::npos) << err;
    // A skipped click leaves no press or release behind, not even at some default position.
    for (const InputFrame& frame : f) EXPECT_FALSE(frame.mouseDown || frame.mouseUp);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace rr
