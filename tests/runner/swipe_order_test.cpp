// The swipe reader updates before the components that read its flags, whichever was made
// first: a reader sees a swipe in the frame it is raised, and the runner starts the lane change
// in that frame.
#include <string>

#include "content/scenes/test_track_scene.h"
#include "platform/engine_scene.h"
#include "runner/swipe_manager.h"
#include "tests/runner/runner_fixture.h"

namespace rr {
namespace {

// Notes the first frame in which it saw the left flag.
class LeftFlagReader : public Component {
public:
    int frame = 0;
    int seenIn = -1;

protected:
    void Update() override {
        ++frame;
        if (SwipeManager::swipeLeft && seenIn < 0) seenIn = frame;
    }
};

class RunnerSwipeOrder : public RunnerFixture, public ::testing::WithParamInterface<bool> {
protected:
    bool readerFirst() const { return GetParam(); }

    // The first frame, counted from now, whose swipe reader raised the left flag.
    int FramesUntilLeftFlag() {
        for (int frame = 1; frame <= kSwipeFrames; ++frame) {
            RunFrames(1);
            if (SwipeManager::swipeLeft) return frame;
        }
        return -1;
    }
};

TEST_P(RunnerSwipeOrder, AReaderSeesTheFlagInTheFrameItIsRaised) {
    SceneManager::Register("SwipeOrder_Scene", [first = readerFirst()](Scene& s) {
        if (first) s.CreateObject("Reader").AddComponent<LeftFlagReader>();
        s.CreateObject("SwipeManager").AddComponent<SwipeManager>();
        if (!first) s.CreateObject("Reader").AddComponent<LeftFlagReader>();
    });
    Load("SwipeOrder_Scene");
    RunFrames(1);
    auto& reader = *Find("Reader").GetComponent<LeftFlagReader>();
    Swipe("left");
    const int before = reader.frame;
    const int raised = FramesUntilLeftFlag();
    ASSERT_GT(raised, 0);
    EXPECT_EQ(reader.seenIn - before, raised);
}

TEST_P(RunnerSwipeOrder, TheLaneChangeStartsInTheFrameTheFlagIsRaised) {
    // The test track makes its swipe reader after the runner; this one is made before it.
    SceneManager::Register("SwipeReaderFirstTrack_Scene", [](Scene& s) {
        s.CreateObject("EarlySwipeManager").AddComponent<SwipeManager>();
        BuildTestTrackScene(s);
        s.Find("SwipeManager")->SetActive(false);
    });
    Load(readerFirst() ? "SwipeReaderFirstTrack_Scene" : "TestTrack_Scene");
    RunFrames(2);
    ASSERT_EQ(runner().targetLine, 1);
    Swipe("left");
    for (int frame = 1; frame <= kSwipeFrames && !SwipeManager::swipeLeft; ++frame) {
        RunFrames(1);
        EXPECT_EQ(runner().targetLine, SwipeManager::swipeLeft ? 0 : 1) << "frame " << frame;
    }
    EXPECT_TRUE(SwipeManager::swipeLeft);
}

INSTANTIATE_TEST_SUITE_P(Runner, RunnerSwipeOrder, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& p) {
    return std::string(p.param ? "ReaderMadeFirst" : "ReaderMadeLast");
});

}  // namespace
}  // namespace rr
