// Hooks that run while a scene goes may still make objects and add components: nothing of it
// crashes, and the next scene loads as asked.
#include <gtest/gtest.h>

#include "tests/core/core_fixture.h"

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

}  // namespace
}  // namespace rr
