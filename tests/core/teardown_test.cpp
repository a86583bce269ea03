// Hooks that run while a scene goes may still make objects and add components: nothing of it
// crashes, and the next scene loads as asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/core/core_fixture.h"
#include "tests/core/hook_probe.h"

namespace rr {
namespace {

class Marker : public Component {};

class LeavesSomethingBehind : public Component {
protected:
    void OnDisable() override { CreateObject("Puff"); }
    void OnDestroy() override {
        gameObject().AddComponent<Marker>();
        gameObject().scene()->CreateObject("Smoke");
        CreateObject("Ash");
    }
};

// As its scene goes, moves its object under one in the scene that comes next.
class Escape : public Component {
protected:
    void OnDisable() override {
        if (escaped_) return;
        escaped_ = true;
        gameObject().transform().SetParent(&CreateObject("Keeper").transform());
    }

private:
    bool escaped_ = false;
};

class CoreTeardownTest : public CoreFixture {};

TEST_F(CoreTeardownTest, HooksThatMakeThingsAsTheirSceneGoesAreHarmless) {
    SceneManager::Register("CoreTest_Next", [](Scene& s) { s.CreateObject("Next"); });
    LoadScene([](Scene& s) {
        for (int i = 0; i < 40; ++i) s.CreateObject("Thing").AddComponent<LeavesSomethingBehind>();
    });
    Frame();
    // Destroyed during the frame, then the whole scene replaced.
    Destroy(engine.scene()->Find("Thing"));
    Frame();
    SceneManager::LoadSceneAsync("CoreTest_Next");
    Frame();
    EXPECT_EQ(engine.scene()->name(), "CoreTest_Next");
    EXPECT_NE(engine.scene()->Find("Next"), nullptr);
}

TEST_F(CoreTeardownTest, AnObjectAHookMovesIntoTheNextSceneKeepsUpdatingOnceAFrame) {
    SceneManager::Register("CoreTest_Next", [](Scene&) {});
    LoadScene([this](Scene& s) {
        GameObject& root = s.CreateObject("Root");
        root.AddComponent<HookProbe>(log, "root");
        GameObject& child = root.CreateChild("Child");
        child.AddComponent<HookProbe>(log, "child");
        child.AddComponent<Escape>();
    });
    Frame();
    SceneManager::LoadSceneAsync("CoreTest_Next");
    Frame();
    const std::vector<std::string> unload = TakeLog();
    EXPECT_NE(std::find(unload.begin(), unload.end(), "root.destroy"), unload.end());
    EXPECT_EQ(std::find(unload.begin(), unload.end(), "child.destroy"), unload.end());
    ASSERT_NE(engine.scene()->Find("Child"), nullptr);
    Frames(2);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"child.update", "child.update"}));
}

}  // namespace
}  // namespace rr
