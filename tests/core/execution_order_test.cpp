// Update order: a declared execution order first, creation order among equals, late updates in
// the same order, and a walk that stays in order while components come, go, switch off and
// their objects switch off during it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/core_fixture.h"
#include "tests/core/hook_probe.h"
#include "tests/core/late_probe.h"
#include "tests/core/update_hook.h"

namespace rr {
namespace {

using Log = std::vector<std::string>;

// SecondFrame runs one frame to get pending starts over with, drops what it logged, and returns
// the entries of the next frame alone. Components added just before the call have therefore
// started by the time the log is read.
class CoreExecutionOrderTest : public CoreFixture {
protected:
    // One frame after the start steps, logged.
    Log SecondFrame() {
        Frame();
        TakeLog();
        Frame();
        return TakeLog();
    }
};

TEST_F(CoreExecutionOrderTest, DeclaredOrderComesFirstThenCreationOrder) {
    LoadScene([this](Scene& s) {
        s.CreateObject("A").AddComponent<LateProbe>(log, "a", 0);
        GameObject& b = s.CreateObject("B");
        b.AddComponent<LateProbe>(log, "b", 10);
        // The child's -5 counts for itself and is not tied to its parent's 10: c runs first of all
        // and b, on the parent object, last. c and e share -5, so the earlier made c leads, and a
        // and d at 0 follow by the same rule.
        b.CreateChild("C").AddComponent<LateProbe>(log, "c", -5);
        s.CreateObject("D").AddComponent<LateProbe>(log, "d", 0);
        s.CreateObject("E").AddComponent<LateProbe>(log, "e", -5);
    });
    EXPECT_EQ(SecondFrame(), (Log{"c.update", "e.update", "a.update", "d.update", "b.update", "c.late", "e.late",
                                  "a.late", "d.late", "b.late"}));
}

TEST_F(CoreExecutionOrderTest, ComponentsMadeLaterStillTakeTheirDeclaredPlace) {
    LoadScene([this](Scene& s) {
        s.CreateObject("A").AddComponent<LateProbe>(log, "a", 0);
        s.CreateObject("B").AddComponent<LateProbe>(log, "b", 0);
    });
    Frame();
    // Both newcomers arrive after a and b have already updated once. The one at -1 has to go in
    // front of them, while the one at 0 joins the end of its equals.
    CreateObject("Early").AddComponent<LateProbe>(log, "early", -1);
    CreateObject("Late").AddComponent<LateProbe>(log, "late", 0);
    EXPECT_EQ(SecondFrame(), (Log{"early.update", "a.update", "b.update", "late.update", "early.late", "a.late",
                                  "b.late", "late.late"}));
}

TEST_F(CoreExecutionOrderTest, ChangesDuringTheWalkKeepItInOrder) {
    GameObject* off = nullptr;
    HookProbe* disabled = nullptr;
    GameObject* destroyed = nullptr;
    int frame = 0;
    LoadScene([&](Scene& s) {
        s.CreateObject("First").AddComponent<UpdateHook>([&](UpdateHook& self) {
            // Acts only on the hook's second call, when the probes below have started and updated
            // once. The hook is the first component made and declares no order, so all three
            // changes land before the affected probes get their turn.
            if (++frame != 2) return;
            off->SetActive(false);
            disabled->SetEnabled(false);
            Destroy(destroyed);
            // Made during the walk: it starts and updates from the next frame, in its place.
            self.gameObject().AddComponent<LateProbe>(log, "new", -1);
        });
        s.CreateObject("A").AddComponent<HookProbe>(log, "a");
        off = &s.CreateObject("Off");
        off->AddComponent<HookProbe>(log, "off");
        disabled = &s.CreateObject("Disabled").AddComponent<HookProbe>(log, "disabled");
        destroyed = &s.CreateObject("Destroyed");
        destroyed->AddComponent<HookProbe>(log, "destroyed");
        s.CreateObject("Z").AddComponent<HookProbe>(log, "z");
    });
    Frame();
    TakeLog();
    Frame();
    // Switching off is logged at once and skips that probe's update in the same walk. A destroyed
    // object still gets its update, and its disable and destroy come only after z, the last
    // update.
    EXPECT_EQ(TakeLog(), (Log{"off.disable", "disabled.disable", "a.update", "destroyed.update", "z.update",
                              "destroyed.disable", "destroyed.destroy"}));
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"new.update", "a.update", "z.update", "new.late"}));
    off->SetActive(true);
    disabled->SetEnabled(true);
    Frame();
    // Both come back to their old places, off between a and disabled, and log no second start.
    EXPECT_EQ(TakeLog(), (Log{"off.enable", "disabled.enable", "new.update", "a.update", "off.update",
                              "disabled.update", "z.update", "new.late"}));
}

}  // namespace
}  // namespace rr
