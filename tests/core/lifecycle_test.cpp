// Component hooks: enable before start, one start before the first update, updates in creation
// order, disable when a component or an object above it switches off, template copies enabled
// after their builder, and objects made during an update starting in the next frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine_time.h"
#include "tests/core/core_fixture.h"
#include "tests/core/hook_probe.h"
#include "tests/core/late_probe.h"
#include "tests/core/update_hook.h"

namespace rr {
namespace {

using Log = std::vector<std::string>;

class CoreLifecycleTest : public CoreFixture {};

TEST_F(CoreLifecycleTest, EnableComesBeforeStartAndStartOnceBeforeTheFirstUpdate) {
    LoadScene([this](Scene& s) { s.CreateObject("A").AddComponent<HookProbe>(log, "a"); });
    EXPECT_EQ(TakeLog(), (Log{"a.enable"}));  // on load, before any frame
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"a.start", "a.update"}));
    Frames(3);
    EXPECT_EQ(TakeLog(), (Log{"a.update", "a.update", "a.update"}));
}

// A camera that follows must see where everything moved, even if it was made first.
TEST_F(CoreLifecycleTest, LateUpdatesComeAfterEveryComponentsUpdate) {
    LoadScene([this](Scene& s) {
        // Made first, so its update is first too. Only the late pass can put it behind a, and
        // HookProbe logs no late update, which leaves a single late entry.
        s.CreateObject("Camera").AddComponent<LateProbe>(log, "camera");
        s.CreateObject("A").AddComponent<HookProbe>(log, "a");
    });
    Frame();
    TakeLog();
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"camera.update", "a.update", "camera.late"}));
}

// Each switch logs its enable or disable at once, though no frame has run. The start stays pending
// through both toggles and must come once, in the first frame, after the last enable.
TEST_F(CoreLifecycleTest, SwitchingOffAndOnBeforeTheFirstFrameStillStartsOnce) {
    GameObject* a = nullptr;
    LoadScene([&](Scene& s) {
        a = &s.CreateObject("A");
        a->AddComponent<HookProbe>(log, "a");
    });
    a->SetActive(false);
    a->SetActive(true);
    a->GetComponent<HookProbe>()->SetEnabled(false);
    a->GetComponent<HookProbe>()->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(TakeLog(),
              (Log{"a.enable", "a.disable", "a.enable", "a.disable", "a.enable", "a.start", "a.update", "a.update"}));
}

TEST_F(CoreLifecycleTest, UpdatesFollowCreationOrderWhateverTheTreeAndToggles) {
    HookProbe* b = nullptr;
    GameObject* c = nullptr;
    LoadScene([&](Scene& s) {
        GameObject& r1 = s.CreateObject("R1");
        r1.AddComponent<HookProbe>(log, "a");
        b = &r1.CreateChild("B").AddComponent<HookProbe>(log, "b");
        c = &s.CreateObject("C");
        c->AddComponent<HookProbe>(log, "c");
        // Tells creation order from tree order: a walk of the tree by object would reach d
        // together with a, before b and c, but d must update last.
        r1.AddComponent<HookProbe>(log, "d");  // created last, on the first root
    });
    Frame();
    TakeLog();
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"a.update", "b.update", "c.update", "d.update"}));

    // Switching one off and on again, and removing another, keep the order of the rest.
    b->SetEnabled(false);
    // A probe that is switched on again must return to its place between a and d, not go to the
    // end as if newly made.
    b->SetEnabled(true);
    Destroy(c);
    Frame();
    // Drops b's toggle entries and those of c's removal, so the next frame shows only the order of
    // the remaining updates.
    TakeLog();
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"a.update", "b.update", "d.update"}));
}

// Which switch a case flips: the probe's own, its object's, or that of an object one or two levels
// above.
enum class SwitchOff { Component, Object, Parent, Grandparent };

// The name serves both as the printed parameter and as the suffix of the test's name, so it must
// be unique and hold only characters GoogleTest accepts there, with no spaces.
struct SwitchCase {
    const char* name;
    SwitchOff how;
};
// GoogleTest finds this through the argument's namespace, so it has to stay beside SwitchCase.
// Without it a failure would print the struct's raw bytes.
void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds GetParam without a second ::testing::Test base, which TestWithParam
// would bring in next to the one from CoreFixture.
class CoreLifecycleSwitchTest : public CoreFixture, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(CoreLifecycleSwitchTest, SwitchingOffDisablesStopsUpdatesAndOnAgainDoesNotStartAgain) {
    GameObject *top = nullptr, *mid = nullptr, *leaf = nullptr;
    HookProbe* probe = nullptr;
    LoadScene([&](Scene& s) {
        top = &s.CreateObject("Top");
        mid = &top->CreateChild("Mid");
        leaf = &mid->CreateChild("Leaf");
        probe = &leaf->AddComponent<HookProbe>(log, "p");
    });
    Frames(2);
    TakeLog();
    // Flips just the one switch the case names and leaves the other three on, so each has to be
    // enough by itself to stop the probe and to bring it back.
    auto set = [&](bool on) {
        switch (GetParam().how) {
            case SwitchOff::Component:
                probe->SetEnabled(on);
                break;
            case SwitchOff::Object:
                leaf->SetActive(on);
                break;
            case SwitchOff::Parent:
                mid->SetActive(on);
                break;
            case SwitchOff::Grandparent:
                top->SetActive(on);
                break;
        }
    };
    set(false);
    EXPECT_EQ(TakeLog(), (Log{"p.disable"}));
    // Holds in the object cases too, where the component's own switch is still on: the answer
    // takes in the objects above it.
    EXPECT_FALSE(probe->isActiveAndEnabled());
    Frames(3);
    EXPECT_TRUE(TakeLog().empty());
    set(true);
    EXPECT_EQ(TakeLog(), (Log{"p.enable"}));
    Frame();
    // An update without a start before it: the probe started in the first frames, and being
    // enabled again does not repeat that.
    EXPECT_EQ(TakeLog(), (Log{"p.update"}));
}

INSTANTIATE_TEST_SUITE_P(Core, CoreLifecycleSwitchTest,
                         ::testing::Values(SwitchCase{"Component", SwitchOff::Component},
                                           SwitchCase{"Object", SwitchOff::Object},
                                           SwitchCase{"Parent", SwitchOff::Parent},
                                           SwitchCase{"Grandparent", SwitchOff::Grandparent}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreLifecycleTest, DeactivatingAParentLeavesAChildThatWasAlreadyOffAlone) {
    GameObject *parent = nullptr, *child = nullptr;
    LoadScene([&](Scene& s) {
        parent = &s.CreateObject("P");
        child = &parent->CreateChild("C");
        child->AddComponent<HookProbe>(log, "c");
        // Switched off while the scene is still being built, before the load enables anything, so
        // not even an enable is logged for c.
        child->SetActive(false);
    });
    Frame();
    parent->SetActive(false);
    parent->SetActive(true);
    // Covers everything since the load: the frame and both switches of the parent must leave the
    // child silent.
    EXPECT_TRUE(TakeLog().empty());
    // The parent is on again, but the child's own switch is still off, and both are needed.
    EXPECT_FALSE(child->activeInHierarchy());
    child->SetActive(true);
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"c.enable", "c.start", "c.update"}));
}

TEST_F(CoreLifecycleTest, TemplateCopyIsEnabledAfterItsBuilderSetItsFields) {
    LoadScene([](Scene&) {});
    const Template tmpl{"Coin", [this](GameObject& root) {
                            // The value is set only after AddComponent has returned. If the probe
                            // were enabled inside that call, valueAtEnable would be 0 instead of
                            // 42, so enabling has to wait for the builder to finish.
                            root.AddComponent<HookProbe>(log, "root").value = 42;
                            GameObject& child = root.CreateChild("Sparkle");
                            child.AddComponent<HookProbe>(log, "child").value = 7;
                            log.push_back("built");
                        }};
    GameObject& copy = Instantiate(tmpl);
    // The builder's own entry comes first, then the enables, the root before its child. All of it
    // happens inside Instantiate, without a frame.
    EXPECT_EQ(TakeLog(), (Log{"built", "root.enable", "child.enable"}));
    EXPECT_EQ(copy.GetComponent<HookProbe>()->valueAtEnable, 42);
    EXPECT_EQ(copy.ChildAt({0})->GetComponent<HookProbe>()->valueAtEnable, 7);
    EXPECT_EQ(copy.scene(), engine.scene());
    Frame();
    // Both starts come before either update: starting is a pass of its own, not a step just before
    // each component's update.
    EXPECT_EQ(TakeLog(), (Log{"root.start", "child.start", "root.update", "child.update"}));
}

TEST_F(CoreLifecycleTest, TemplateCopyUnderAnInactiveParentWaitsForTheParent) {
    GameObject* holder = nullptr;
    LoadScene([&](Scene& s) {
        holder = &s.CreateObject("Holder");
        holder->SetActive(false);
    });
    const Template tmpl{"Coin", [this](GameObject& root) { root.AddComponent<HookProbe>(log, "coin"); }};
    // The copy is placed under an object that is off, so finishing the builder must not enable it.
    GameObject& copy = Instantiate(tmpl, &holder->transform());
    EXPECT_EQ(copy.transform().parent(), &holder->transform());
    Frame();
    // No enable, start or update so far. All three are held back until the holder is switched on.
    EXPECT_TRUE(TakeLog().empty());
    holder->SetActive(true);
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"coin.enable", "coin.start", "coin.update"}));
}

// While the coin's builder runs, enabling is put off. Whatever else becomes active in that time,
// inside the copy or not, must still be enabled once the build is over, and not twice.
TEST_F(CoreLifecycleTest, TemplateBuilderThatMakesObjectsOutsideItsCopyGetsThemEnabledToo) {
    GameObject* manager = nullptr;
    LoadScene([&](Scene& s) {
        manager = &s.CreateObject("Manager");
        manager->SetActive(false);
    });
    const Template effect{"Effect", [this](GameObject& root) { root.AddComponent<HookProbe>(log, "effect"); }};
    const Template coin{"Coin", [&](GameObject& root) {
                            root.AddComponent<HookProbe>(log, "coin");
                            // A second Instantiate inside the first: the end of the inner build
                            // must neither lose the outer copy's enable nor repeat it.
                            Instantiate(effect);  // a scene root, not part of the coin
                            CreateObject("Marker").AddComponent<HookProbe>(log, "marker");
                            // An object from the scene, not made by the builder, is switched on
                            // during the build and given its component only afterwards, so it
                            // takes yet another route to being enabled.
                            manager->SetActive(true);
                            manager->AddComponent<HookProbe>(log, "manager");
                        }};
    Instantiate(coin);
    Log got = TakeLog();
    // The order among the four enables is left open. Sorting still shows a missing or doubled
    // entry, since the whole list is compared.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (Log{"coin.enable", "effect.enable", "manager.enable", "marker.enable"}));
    Frame();
    got = TakeLog();
    // Exactly one update each in the next frame: a probe entered twice would give 2, and one that
    // was enabled but never entered would give 0.
    EXPECT_EQ(std::count(got.begin(), got.end(), "effect.update"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "marker.update"), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), "manager.update"), 1);
}

TEST_F(CoreLifecycleTest, ObjectsMadeDuringAnUpdateStartInTheNextFrame) {
    const Template tmpl{"Spawned", [this](GameObject& root) { root.AddComponent<HookProbe>(log, "copy"); }};
    LoadScene([&](Scene& s) {
        s.CreateObject("Spawner").AddComponent<UpdateHook>([&](UpdateHook&) {
            // Spawns in a single frame, the first one run below. Otherwise every frame would add
            // more probes and the second expected log would not hold.
            if (Time::frameCount() != 1) return;
            log.push_back("spawn");
            CreateObject("Made").AddComponent<HookProbe>(log, "made");
            Instantiate(tmpl);
        });
        s.CreateObject("Later").AddComponent<HookProbe>(log, "later");
    });
    TakeLog();
    Frame();
    // Made in frame 1 after the spawner's update: enabled at once, neither started nor updated.
    EXPECT_EQ(TakeLog(), (Log{"later.start", "spawn", "made.enable", "copy.enable", "later.update"}));
    Frame();
    // The new probes start before any update of this frame, yet later still updates ahead of them
    // because it was made first.
    EXPECT_EQ(TakeLog(), (Log{"made.start", "copy.start", "later.update", "made.update", "copy.update"}));
}

TEST_F(CoreLifecycleTest, ComponentEnabledByAStartHookStartsInTheNextFrame) {
    HookProbe* second = nullptr;
    LoadScene([&](Scene& s) {
        GameObject& o = s.CreateObject("O");
        second = &o.AddComponent<HookProbe>(log, "second");
        // Off before the scene has finished loading, so its start is still pending when the
        // switcher turns it on.
        second->SetEnabled(false);
        o.AddComponent<UpdateHook>([](UpdateHook&) {});
    });
    // The first component's start switches the second one on.
    struct Switcher : Component {
        HookProbe* target;
        explicit Switcher(HookProbe* t) : target(t) {}
        void Start() override { target->SetEnabled(true); }
    };
    engine.scene()->Find("O")->AddComponent<Switcher>(second);
    TakeLog();
    Frame();
    // Enabled at once, but neither started nor updated in this frame, although the switch came
    // from a start hook, ahead of the updates. An update here would run on a component that has
    // not started.
    EXPECT_EQ(TakeLog(), (Log{"second.enable"}));
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"second.start", "second.update"}));
}

}  // namespace
}  // namespace rr
