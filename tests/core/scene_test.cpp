// Scene replacement: an asynchronous load replaces the whole scene at the next frame boundary,
// reports its progress, leaves nothing of the old scene (objects, pending starts, routines), and
// an unknown name is reported and changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine_time.h"
#include "tests/core/core_fixture.h"
#include "tests/core/hook_probe.h"
#include "tests/core/update_hook.h"

namespace rr {
namespace {

using Log = std::vector<std::string>;

// Runs until stopped; a counter that stands still therefore shows that the routine is gone.
Routine Count(int* steps) {
    for (;;) {
        ++*steps;
        co_await NextFrame();
    }
}

class CoreSceneTest : public CoreFixture {
protected:
    void SetUp() override {
        // The builder runs anew at each load of this name. It writes to the fixture's log, so it
        // may only be used while this fixture lives.
        SceneManager::Register("CoreTest_Second", [this](Scene& s) {
            s.CreateObject("SecondThing").AddComponent<HookProbe>(log, "second");
        });
    }
};

// Frame 1 settles the old scene, frame 2 makes the request from inside an update, and frame 3 does
// the replacing. The log is emptied between them, so each frame's hooks can be checked on their
// own.
TEST_F(CoreSceneTest, AsyncLoadReplacesTheWholeSceneAtTheNextFrameBoundary) {
    std::shared_ptr<AsyncLoad> load;
    Ref<GameObject> old;
    int oldSteps = 0;
    LoadScene([&](Scene& s) {
        GameObject& first = s.CreateObject("FirstThing");
        old = &first;
        first.AddComponent<HookProbe>(log, "first");
        first.AddComponent<UpdateHook>([&](UpdateHook& self) {
            // Only frame 2 makes the request; in frame 1 the hook does nothing.
            if (Time::frameCount() != 2) return;
            load = SceneManager::LoadSceneAsync("CoreTest_Second");
            // Made after the request: enabled now, but its start would be in the next frame.
            CreateObject("Late").AddComponent<HookProbe>(log, "late");
            // Destroyed in the frame of the request, so it must go at that frame's end and not a
            // second time with the scene. Doomed is the only child and so has index 0.
            Destroy(self.gameObject().transform().GetChild(0)->gameObject());
        });
        first.CreateChild("Doomed").AddComponent<HookProbe>(log, "doomed");
    });
    old->GetComponent<HookProbe>()->StartRoutine(Count(&oldSteps));
    Frame();
    TakeLog();

    Frame();
    // The request was made inside the frame, so the pointer must be set before it is used below.
    ASSERT_TRUE(load);
    // During the rest of the requesting frame the old scene is still the active one, and progress
    // lies strictly between 0 and 1.
    EXPECT_EQ(SceneManager::ActiveSceneName(), "CoreTest_Scene");
    EXPECT_FALSE(load->isDone);
    EXPECT_FALSE(load->failed);
    EXPECT_GT(load->progress, 0.0f);
    EXPECT_LT(load->progress, 1.0f);
    EXPECT_EQ(load->sceneName, "CoreTest_Second");
    const Log frameOfRequest = TakeLog();
    EXPECT_EQ(std::count(frameOfRequest.begin(), frameOfRequest.end(), "doomed.destroy"), 1);
    // The count after the old scene's last frame; any later step would be a routine that outlived
    // its object.
    const int stepsBefore = oldSteps;

    Frame();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "CoreTest_Second");
    EXPECT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
    Log got = TakeLog();
    // The old scene goes before the new one is built; the new one starts in this same frame.
    const Log tail{"second.enable", "second.start", "second.update"};
    // Keeps end() - 3 inside the log.
    ASSERT_GE(got.size(), tail.size());
    EXPECT_EQ(Log(got.end() - 3, got.end()), tail);
    const Log gone(got.begin(), got.end() - 3);
    // Late was enabled, so it gets its disable and destroy like the others, although it was not
    // started.
    for (const char* hook : {"first.disable", "first.destroy", "late.disable", "late.destroy"})
        EXPECT_EQ(std::count(gone.begin(), gone.end(), hook), 1) << hook;
    EXPECT_EQ(std::count(gone.begin(), gone.end(), "late.start"), 0) << "an old object must not start";
    EXPECT_EQ(std::count(gone.begin(), gone.end(), "doomed.destroy"), 0) << "destroyed once only";

    // The weak reference reads as empty once its object is gone.
    EXPECT_FALSE(old);
    EXPECT_EQ(FindObject("FirstThing"), nullptr);
    EXPECT_EQ(FindObject("Late"), nullptr);
    ASSERT_EQ(engine.scene()->roots().size(), 1u);
    EXPECT_EQ(engine.scene()->roots()[0]->name(), "SecondThing");
    EXPECT_EQ(oldSteps, stepsBefore) << "routines of the old scene stop";
    EXPECT_EQ(engine.routines.count(), 0u);

    Frames(2);
    // Only updates from now on: a second enable or start would mean the scene had been built
    // twice.
    EXPECT_EQ(TakeLog(), (Log{"second.update", "second.update"}));
    EXPECT_EQ(oldSteps, stepsBefore);
}

TEST_F(CoreSceneTest, LoadingTheSameSceneAgainBuildsItFresh) {
    LoadScene([](Scene&) {});
    SceneManager::LoadSceneAsync("CoreTest_Second");
    Frame();
    GameObject* first = FindObject("SecondThing");
    // A raw pointer could not tell old from new, as the fresh object may get the same address. The
    // reference goes empty when the first object dies.
    const Ref<GameObject> firstRef = first;
    SceneManager::LoadSceneAsync("CoreTest_Second");
    Frame();
    EXPECT_FALSE(firstRef);
    EXPECT_NE(FindObject("SecondThing"), nullptr);
    EXPECT_EQ(engine.scene()->roots().size(), 1u);
}

TEST_F(CoreSceneTest, UnknownSceneIsReportedAndChangesNothing) {
    LoadScene([this](Scene& s) { s.CreateObject("Stays").AddComponent<HookProbe>(log, "stays"); });
    Frame();
    TakeLog();
    ::testing::internal::CaptureStderr();
    // The caller gets a load object even for an unknown name, with failed already set before
    // another frame runs.
    const std::shared_ptr<AsyncLoad> load = SceneManager::LoadSceneAsync("NoSuchScene");
    const bool loadedNow = engine.loader.LoadNow(engine, "NoSuchSceneEither");
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(load);
    EXPECT_TRUE(load->failed);
    EXPECT_FALSE(load->isDone);
    EXPECT_FALSE(loadedNow);
    EXPECT_NE(err.find("NoSuchScene"), std::string::npos) << err;
    EXPECT_NE(err.find("NoSuchSceneEither"), std::string::npos) << err;

    Frame();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "CoreTest_Scene");
    EXPECT_NE(FindObject("Stays"), nullptr);
    // A single update and no disable, destroy or second start: the scene was left as it was.
    EXPECT_EQ(TakeLog(), (Log{"stays.update"}));
}

TEST_F(CoreSceneTest, AnUnknownNameDoesNotCancelAnEarlierGoodRequest) {
    LoadScene([](Scene&) {});
    const auto good = SceneManager::LoadSceneAsync("CoreTest_Second");
    ::testing::internal::CaptureStderr();
    // The failed request must not take the place of the one still waiting for the frame boundary.
    // Its report is captured to keep it out of the test output.
    SceneManager::LoadSceneAsync("NoSuchScene");
    ::testing::internal::GetCapturedStderr();
    Frame();
    EXPECT_TRUE(good->isDone);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "CoreTest_Second");
}

}  // namespace
}  // namespace rr
