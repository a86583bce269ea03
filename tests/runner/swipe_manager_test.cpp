// The swipe reader fed raw input frames, by mouse, by touch and by both at once (a touch the
// platform also reports as a mouse press), on a scene that holds nothing else.
#include "runner/swipe_manager.h"

#include <string>
#include <vector>

#include "platform/engine_scene.h"
#include "tests/support/game_fixture.h"

namespace rr {
namespace {

enum class Path { Mouse, Touch, Both };
enum class Step { Press, Hold, Release };
enum Flag { kNone = 0, kTap = 1, kLeft = 2, kRight = 4, kUp = 8, kDown = 16 };

struct PointerStep {
    Step step;
    Vec2 at;
};

InputFrame FrameOf(Path path, PointerStep s) {
    InputFrame f;
    if (path != Path::Touch) {
        f.mouseDown = s.step == Step::Press;
        f.mouseUp = s.step == Step::Release;
        f.mouseHeld = s.step != Step::Release;
        f.mouse = s.at;
    }
    if (path != Path::Mouse) {
        const TouchPhase phase = s.step == Step::Press  ? TouchPhase::Began
                                 : s.step == Step::Hold ? TouchPhase::Moved
                                                        : TouchPhase::Ended;
        f.touches.push_back({0, phase, s.at});
    }
    return f;
}

int RaisedFlags() {
    return (SwipeManager::tap ? kTap : 0) | (SwipeManager::swipeLeft ? kLeft : 0) |
           (SwipeManager::swipeRight ? kRight : 0) | (SwipeManager::swipeUp ? kUp : 0) |
           (SwipeManager::swipeDown ? kDown : 0);
}

class RunnerSwipe : public GameFixture, public ::testing::WithParamInterface<Path> {
protected:
    void SetUp() override {
        SceneManager::Register("RunnerSwipeOnly_Scene",
                               [](Scene& s) { s.CreateObject("SwipeManager").AddComponent<SwipeManager>(); });
        Load("RunnerSwipeOnly_Scene");
        engine->RunFrame(dt, InputFrame{});  // the start step
    }
    // Plays the steps one frame each and returns the flags raised after each frame.
    std::vector<int> Play(const std::vector<PointerStep>& steps) {
        std::vector<int> raised;
        for (const PointerStep& s : steps) {
            engine->RunFrame(dt, FrameOf(GetParam(), s));
            raised.push_back(RaisedFlags());
        }
        return raised;
    }
};

struct DragCase {
    const char* name;
    Vec2 to;   // from (100, 100)
    int flag;  // raised in the frame that first sees `to`
};

const DragCase kDrags[] = {
    {"28PixelsIsNotASwipe", {128, 100}, kNone},
    {"29PixelsRight", {129, 100}, kRight},
    {"29PixelsLeft", {71, 100}, kLeft},
    {"29PixelsDown", {100, 71}, kDown},
    {"MostlySidewaysIsRight", {130, 120}, kRight},
    {"FortyFiveDegreesIsUp", {70, 130}, kUp},
    {"StraightDown", {100, 60}, kDown},
};

TEST_P(RunnerSwipe, DragsRaiseOneFlagForOneFrameOnly) {
    for (const DragCase& c : kDrags) {
        SCOPED_TRACE(c.name);
        const Vec2 from{100, 100};
        // A recognised swipe ends the drag, so moving on raises nothing; a drag too short to
        // count is held where it is.
        const Vec2 further = c.flag == kNone ? c.to : c.to + (c.to - from) * 2.0f;
        const std::vector<int> raised = Play({{Step::Press, from},
                                              {Step::Hold, c.to},
                                              {Step::Hold, further},
                                              {Step::Hold, c.flag == kNone ? c.to : further + Vec2{0, -90}},
                                              {Step::Release, further}});
        // Only the tap when the press begins; the drag vector is zero in that frame.
        EXPECT_EQ(raised, (std::vector<int>{kTap, c.flag, kNone, kNone, kNone}));
    }
}

TEST_P(RunnerSwipe, AfterASwipeOnlyANewPressStartsTheNextOne) {
    const std::vector<int> raised = Play({{Step::Press, {500, 500}},
                                          {Step::Hold, {560, 500}},
                                          {Step::Hold, {400, 500}},
                                          {Step::Release, {400, 500}},
                                          {Step::Press, {400, 500}},
                                          {Step::Hold, {400, 440}}});
    EXPECT_EQ(raised, (std::vector<int>{kTap, kRight, kNone, kNone, kTap, kDown}));
}

TEST_P(RunnerSwipe, PressAndReleaseInConsecutiveFramesOnlyTap) {
    const std::vector<int> raised =
        Play({{Step::Press, {100, 100}}, {Step::Release, {300, 100}}, {Step::Hold, {300, 100}}});
    EXPECT_EQ(raised, (std::vector<int>{kTap, kNone, kNone}));
}

TEST_P(RunnerSwipe, APressDuringADragRestartsItFromTheNewPosition) {
    // 20 pixels held, then a new press far away: no swipe in that frame, and the next drag
    // is measured from the new press.
    const std::vector<int> raised = Play({{Step::Press, {100, 100}},
                                          {Step::Hold, {120, 100}},
                                          {Step::Press, {400, 100}},
                                          {Step::Hold, {420, 100}},
                                          {Step::Hold, {371, 100}}});
    EXPECT_EQ(raised, (std::vector<int>{kTap, kNone, kTap, kNone, kLeft}));
}

INSTANTIATE_TEST_SUITE_P(RunnerInputPaths, RunnerSwipe, ::testing::Values(Path::Mouse, Path::Touch, Path::Both),
                         [](const ::testing::TestParamInfo<Path>& p) {
                             return std::string(p.param == Path::Mouse   ? "Mouse"
                                                : p.param == Path::Touch ? "Touch"
                                                                         : "Both");
                         });

}  // namespace
}  // namespace rr
