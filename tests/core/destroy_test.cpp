// Deferred destruction: an object stays usable until the end of the frame, Refs read null
// afterwards, children go with their parent, and destroying twice (in any order) is harmless.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine_time.h"
#include "tests/core/core_fixture.h"
#include "tests/core/hook_probe.h"
#include "tests/core/update_hook.h"

namespace rr {
namespace {

using Log = std::vector<std::string>;

// Builds small scenes of logging probes, calls Destroy inside or outside a frame, and runs frames
// to see which hooks fire and when. TakeLog empties the shared log, so a call just before the step
// of interest leaves only that step's lines to compare. After the destroying frame the tests look
// at objects through Refs, since raw pointers to them must no longer be followed.
class CoreDestroyTest : public CoreFixture {};

TEST_F(CoreDestroyTest, DestroyedObjectStaysUntilTheEndOfTheFrameThenRefsReadNull) {
    GameObject* victim = nullptr;
    Ref<GameObject> objectRef;
    Ref<HookProbe> componentRef;
    bool seenLaterInFrame = false;
    LoadScene([&](Scene& s) {
        // The test relies on updates running in creation order: Killer marks the victim before
        // Witness looks at it in the same frame.
        s.CreateObject("Killer").AddComponent<UpdateHook>([&](UpdateHook&) {
            // The victim is captured by reference: it is still null here and is set before the
            // first frame runs.
            if (Time::frameCount() == 2) Destroy(victim);
        });
        victim = &s.CreateObject("Victim");
        componentRef = &victim->AddComponent<HookProbe>(log, "v");
        objectRef = victim;
        s.CreateObject("Witness").AddComponent<UpdateHook>([&](UpdateHook&) {
            // A marked object still reads as non-null through its Ref; destroyed() is what tells
            // it apart until the frame ends.
            if (Time::frameCount() == 2) seenLaterInFrame = objectRef && objectRef->destroyed();
        });
    });
    Frame();
    TakeLog();
    Frame();
    EXPECT_TRUE(seenLaterInFrame);
    // Its own update of that frame still ran: destruction is at the end of the frame.
    EXPECT_EQ(TakeLog(), (Log{"v.update", "v.disable", "v.destroy"}));
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(objectRef.get(), nullptr);
    EXPECT_EQ(componentRef.get(), nullptr);
    EXPECT_EQ(engine.scene()->Find("Victim", true), nullptr);
    // Killer and Witness remain.
    EXPECT_EQ(engine.scene()->roots().size(), 2u);
    Frame();
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(CoreDestroyTest, DestroyedObjectIsNotFoundByName) {
    GameObject* victim = nullptr;
    LoadScene([&](Scene& s) { victim = &s.CreateObject("Victim"); });
    Destroy(victim);
    // No frame has run since Destroy, so the object is only marked, yet lookups must already skip
    // it.
    EXPECT_EQ(FindObject("Victim"), nullptr);
    EXPECT_EQ(engine.scene()->Find("Victim", true), nullptr);
}

TEST_F(CoreDestroyTest, DestroyingAParentDestroysItsChildrenWithTheirHooksAndRoutines) {
    GameObject* parent = nullptr;
    Ref<GameObject> child, grandchild;
    LoadScene([&](Scene& s) {
        parent = &s.CreateObject("Parent");
        parent->AddComponent<HookProbe>(log, "p");
        child = &parent->CreateChild("Child");
        child->AddComponent<HookProbe>(log, "c");
        grandchild = &child->CreateChild("Grandchild");
        grandchild->AddComponent<HookProbe>(log, "g");
        s.CreateObject("Bystander").AddComponent<HookProbe>(log, "b");
    });
    Frame();
    struct Ticker {
        // The loop has no end of its own, so only destroying the owner can stop it. The count
        // lives in the test and can be read after the routine is gone.
        static Routine Tick(int* n) {
            for (;;) {
                ++*n;
                co_await NextFrame();
            }
        }
    };
    int ticks = 0;
    grandchild->GetComponent<HookProbe>()->StartRoutine(Ticker::Tick(&ticks));
    TakeLog();
    Destroy(parent);
    Frame();
    Log got = TakeLog();
    // Counting each hook leaves the order between parent and children open and ignores the update
    // lines of that frame.
    for (const char* hook : {"p.disable", "c.disable", "g.disable", "p.destroy", "c.destroy", "g.destroy"})
        EXPECT_EQ(std::count(got.begin(), got.end(), hook), 1) << hook;
    EXPECT_FALSE(child);
    EXPECT_FALSE(grandchild);
    EXPECT_EQ(engine.routines.count(), 0u);
    // The destroying frame may or may not have ticked once more, so later frames are compared with
    // this value and not with a fixed number.
    const int ticksAtDestroy = ticks;
    Frames(2);
    EXPECT_EQ(ticks, ticksAtDestroy);
    // One line for each of the two frames: the bystander runs on and nothing of the destroyed
    // family is heard again.
    EXPECT_EQ(TakeLog(), (Log{"b.update", "b.update"}));
}

enum class Twice { SameObjectTwice, ChildThenParent, ParentThenChild, AgainNextFrame, NullObject };

struct TwiceCase {
    const char* name;
    Twice order;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const TwiceCase& c, std::ostream* os) { *os << c.name; }

class CoreDestroyTwiceTest : public CoreFixture, public ::testing::WithParamInterface<TwiceCase> {};

TEST_P(CoreDestroyTwiceTest, DestroyingTwiceRunsEachHookOnce) {
    GameObject *parent = nullptr, *child = nullptr;
    LoadScene([&](Scene& s) {
        parent = &s.CreateObject("Parent");
        parent->AddComponent<HookProbe>(log, "p");
        child = &parent->CreateChild("Child");
        child->AddComponent<HookProbe>(log, "c");
    });
    Frame();
    TakeLog();
    // Taken while both objects are alive, so the checks after the frame need not touch the raw
    // pointers.
    const Ref<GameObject> parentRef = parent, childRef = child;
    switch (GetParam().order) {
        case Twice::SameObjectTwice:
            Destroy(parent);
            Destroy(parent);
            break;
        case Twice::ChildThenParent:
            Destroy(child);
            Destroy(parent);
            break;
        case Twice::ParentThenChild:
            Destroy(parent);
            Destroy(child);
            break;
        case Twice::AgainNextFrame:
            // Only the first of the two calls; the second follows below, once a frame has passed.
            Destroy(parent);
            break;
        case Twice::NullObject:
            Destroy(nullptr);
            break;
    }
    Frame();
    if (GetParam().order == Twice::AgainNextFrame) {
        // Goes through the Ref because the raw parent pointer is stale after the frame.
        Destroy(parentRef.get());  // null by now
        Frame();
    }
    Log got = TakeLog();
    if (GetParam().order == Twice::NullObject) {
        // Destroying null marks nothing, so both probes simply update once.
        EXPECT_EQ(got, (Log{"p.update", "c.update"}));
        EXPECT_TRUE(parentRef);
        return;
    }
    std::erase_if(got, [](const std::string& line) { return line.ends_with(".update"); });
    // Sorting drops the order but keeps duplicates: a hook that ran twice would leave a fifth line
    // and fail the comparison.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (Log{"c.destroy", "c.disable", "p.destroy", "p.disable"}));
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(engine.scene()->roots().empty());
}

INSTANTIATE_TEST_SUITE_P(Core, CoreDestroyTwiceTest,
                         ::testing::Values(TwiceCase{"SameObjectTwice", Twice::SameObjectTwice},
                                           TwiceCase{"ChildThenParent", Twice::ChildThenParent},
                                           TwiceCase{"ParentThenChild", Twice::ParentThenChild},
                                           TwiceCase{"AgainNextFrame", Twice::AgainNextFrame},
                                           TwiceCase{"NullObject", Twice::NullObject}),
                         [](const auto& info) { return std::string(info.param.name); });

// Destroying from a destroy hook: the second object goes in the same frame.
class Chain : public Component {
public:
    // Held as a Ref, so if the next object goes first, the hook passes null to Destroy, which does
    // nothing.
    explicit Chain(GameObject* next) : next_(next) {}

protected:
    // Runs while the engine is already destroying objects, so the newly marked one has to be
    // picked up before that frame's destruction is finished.
    void OnDestroy() override { Destroy(next_.get()); }

private:
    Ref<GameObject> next_;
};

TEST_F(CoreDestroyTest, ObjectDestroyedFromADestroyHookGoesInTheSameFrame) {
    GameObject *first = nullptr, *second = nullptr;
    LoadScene([&](Scene& s) {
        // Made before First because Chain needs its pointer.
        second = &s.CreateObject("Second");
        second->AddComponent<HookProbe>(log, "second");
        first = &s.CreateObject("First");
        first->AddComponent<Chain>(second);
    });
    const Ref<GameObject> secondRef = second;
    Frame();
    Destroy(first);
    // A single frame has to take both objects; a second one here would hide a destroy that came a
    // frame late.
    Frame();
    EXPECT_FALSE(secondRef);
    EXPECT_TRUE(engine.scene()->roots().empty());
}

}  // namespace
}  // namespace rr
