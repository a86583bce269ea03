// Timed routines: the first step at once, each kind of wait against frame times and time scales,
// end-of-frame after the others, many at once, restarting themselves, and stopping with their
// object (deactivated or destroyed) but not with their component.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/engine_time.h"
#include "tests/core/core_fixture.h"
#include "tests/core/update_hook.h"

namespace rr {
namespace {

using Log = std::vector<std::string>;

// A component that only owns routines.
class Host : public Component {};

// Logs the label with the step number before each wait, and label.end once the last wait is over.
// With "r" and 2 steps the log reads r0, r1, r.end, so two waits part three entries. The log must
// outlive the routine, which holds only its address.
Routine Note(Log* log, std::string label, WaitAwaiter wait, int steps) {
    for (int i = 0; i < steps; ++i) {
        log->push_back(label + std::to_string(i));
        co_await wait;
    }
    log->push_back(label + ".end");
}

// Has no end of its own, so it goes only by being stopped. The first step counts before any wait:
// after n resumes the counter stands at n + 1, which the expected values below include.
Routine Count(int* steps, WaitAwaiter wait) {
    for (;;) {
        ++*steps;
        co_await wait;
    }
}

// Leaves the target alone until the wait is over, so a caller that presets -1 can tell a routine
// still waiting from one that resumed.
Routine RecordResumeFrame(WaitAwaiter wait, int64_t* frame) {
    co_await wait;
    *frame = Time::frameCount();
}

class CoreRoutineTest : public CoreFixture {
protected:
    // The host is looked up by name after the load, so the reference is to the component in the
    // scene the engine now runs.
    Host& MakeHost(const std::string& name = "Host") {
        LoadScene([name](Scene& s) { s.CreateObject(name).AddComponent<Host>(); });
        return *engine.scene()->Find(name)->GetComponent<Host>();
    }
};

TEST_F(CoreRoutineTest, FirstStepRunsBeforeStartRoutineReturns) {
    Host& host = MakeHost();
    host.StartRoutine(Note(&log, "r", NextFrame(), 2));
    EXPECT_EQ(TakeLog(), (Log{"r0"}));
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"r1"}));
    Frame();
    // The second wait ends here and the loop is done, so the routine runs off its end in this
    // frame. That alone takes it out of the engine's count.
    EXPECT_EQ(TakeLog(), (Log{"r.end"}));
    EXPECT_EQ(engine.routines.count(), 0u);
}

// One wait against frames of one length. resumeFrame is the frame count at which the routine must
// go on; it starts at frame 0, so 1 is the first frame run. The name ends up in the test's name,
// where GoogleTest takes only letters, digits and underscores, and must be unique in its list.
struct WaitCase {
    const char* name;
    WaitKind kind;
    float seconds;
    float frameSeconds;
    float timeScale;
    int64_t resumeFrame;
};
// GoogleTest picks this up to print a parameter; without it a failure would show the bytes of the
// struct.
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class CoreRoutineWaitTest : public CoreRoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(CoreRoutineWaitTest, ResumesInTheFrameWhoseClockReachesTheWait) {
    const WaitCase& c = GetParam();
    Host& host = MakeHost();
    Time::SetTimeScale(c.timeScale);
    int64_t resumed = -1;
    host.StartRoutine(RecordResumeFrame({c.kind, c.seconds}, &resumed));
    // The bound turns a wait that does not end into a failed comparison with -1 instead of a hang.
    // The longest case needs 30 frames.
    for (int i = 0; i < 200 && resumed < 0; ++i) Frame({}, c.frameSeconds);
    EXPECT_EQ(resumed, c.resumeFrame);
}

// Game time adds up clamped and scaled frames: at half scale 0.5 s takes ten steps of 0.05, and
// frames of 2 s count as a third each, so 1 s takes three. Real time ignores both: 1.5 s is over
// within one 2 s frame. A wait between two frames ends at the later one, 0.25 s at frame 3. Three
// times 0.1f is slightly less than 0.3f when summed exactly, yet frame 3 is expected, so rounding
// must not cost a frame.
INSTANTIATE_TEST_SUITE_P(Core, CoreRoutineWaitTest,
                         ::testing::Values(WaitCase{"GameOneFrame", WaitKind::GameTime, 0.1f, 0.1f, 1, 1},
                                           WaitCase{"GameThreeFrames", WaitKind::GameTime, 0.3f, 0.1f, 1, 3},
                                           WaitCase{"GameThreeShortFrames", WaitKind::GameTime, 0.15f, 0.05f, 1, 3},
                                           WaitCase{"GameBetweenFrames", WaitKind::GameTime, 0.25f, 0.1f, 1, 3},
                                           WaitCase{"GameHalfSecondAt60", WaitKind::GameTime, 0.5f, 1.0f / 60, 1, 30},
                                           WaitCase{"GameZeroIsNextFrame", WaitKind::GameTime, 0.0f, 0.1f, 1, 1},
                                           WaitCase{"GameAtHalfScale", WaitKind::GameTime, 0.5f, 0.1f, 0.5f, 10},
                                           WaitCase{"GameStallIsClamped", WaitKind::GameTime, 1.0f, 2.0f, 1, 3},
                                           WaitCase{"RealAtScaleZero", WaitKind::RealTime, 0.3f, 0.1f, 0, 3},
                                           WaitCase{"RealAtHalfScale", WaitKind::RealTime, 0.5f, 0.1f, 0.5f, 5},
                                           WaitCase{"RealStallIsNotClamped", WaitKind::RealTime, 1.5f, 2.0f, 1, 1},
                                           WaitCase{"NextFrameAtScaleZero", WaitKind::NextFrame, 0, 0.1f, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreRoutineTest, GameTimeWaitStandsStillAtScaleZeroAndResumesAfter) {
    Host& host = MakeHost();
    int64_t resumed = -1;
    host.StartRoutine(RecordResumeFrame(Wait(0.5f), &resumed));
    Frames(2);  // 0.2 s of the wait gone
    Time::SetTimeScale(0);
    // Five real seconds pass here, ten times the wait, but the game clock gains nothing.
    Frames(50);
    EXPECT_EQ(resumed, -1);
    Time::SetTimeScale(1);
    // The wait kept its 0.2 s from before the pause, so these two frames bring it to 0.4 of 0.5.
    Frames(2);
    EXPECT_EQ(resumed, -1);
    Frame();
    // 2 frames before the pause, 50 in it and 3 after it.
    EXPECT_EQ(resumed, 55);
}

TEST_F(CoreRoutineTest, EndOfFrameRunsAfterUpdatesAndTheOtherRoutinesOfTheFrame) {
    LoadScene([this](Scene& s) {
        GameObject& o = s.CreateObject("O");
        o.AddComponent<UpdateHook>([this](UpdateHook& self) {
            log.push_back("update");
            // Limited to frame 2, so frame 1 shows the plain order first and only one "late"
            // routine is started.
            if (Time::frameCount() == 2) self.StartRoutine(Note(&log, "late", EndOfFrame(), 1));
        });
    });
    Host& host = engine.scene()->Find("O")->AddComponent<Host>();
    // Started in this order; the end-of-frame one first, so only its kind puts it last.
    host.StartRoutine(Note(&log, "eof", EndOfFrame(), 100));
    host.StartRoutine(Note(&log, "next", NextFrame(), 100));
    host.StartRoutine(Note(&log, "wait", Wait(0.1f), 100));
    // Drops next0, wait0 and eof0, which were logged while the routines were being started.
    TakeLog();
    Frame();
    // The game wait of 0.1 s lasts exactly one default frame, so all three routines are due in
    // this frame and only their kind and start order decide the sequence.
    EXPECT_EQ(TakeLog(), (Log{"update", "next1", "wait1", "eof1"}));
    // One started during an update and waiting for the end of the frame resumes in that frame.
    Frame();
    // late0 comes straight after "update" because the first step runs inside StartRoutine. Its
    // end-of-frame wait is then served in the same pass as eof, after it, since it was started
    // later.
    EXPECT_EQ(TakeLog(), (Log{"update", "late0", "next2", "wait2", "eof2", "late.end"}));
}

// One kind of wait and the count it must reach. With frames of 0.1 s, a wait of 0.3 s resumes at
// frames 3, 6, 9 and 12, which gives 1 + 4 = 5. A wait of 0.25 s is also over at every third frame
// and gives 5 as well.
struct KindCase {
    const char* name;
    WaitAwaiter wait;
    int stepsAfterTwelveFrames;  // the first step included
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class CoreRoutineManyTest : public CoreRoutineTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(CoreRoutineManyTest, ManyRoutinesOfOneKindEachStepOnSchedule) {
    constexpr int kCount = 300;
    Host& host = MakeHost();
    // Sized once and not grown afterwards: the routines hold addresses of its elements, which a
    // reallocation would leave dangling.
    std::vector<int> steps(kCount, 0);
    for (int i = 0; i < kCount; ++i) host.StartRoutine(Count(&steps[static_cast<size_t>(i)], GetParam().wait));
    Frames(12);
    // Stops at the first wrong routine and prints its index, rather than failing up to 300 times.
    for (int i = 0; i < kCount; ++i) ASSERT_EQ(steps[static_cast<size_t>(i)], GetParam().stepsAfterTwelveFrames) << i;
    EXPECT_EQ(engine.routines.count(), static_cast<size_t>(kCount));
    // These routines loop for good, so the count can reach zero only through this call.
    host.StopAllRoutines();
    EXPECT_EQ(engine.routines.count(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Core, CoreRoutineManyTest,
                         ::testing::Values(KindCase{"NextFrame", NextFrame(), 13},
                                           KindCase{"EndOfFrame", EndOfFrame(), 13},
                                           KindCase{"GameTenth", Wait(0.1f), 13},
                                           KindCase{"GameThreeTenths", Wait(0.3f), 5},
                                           KindCase{"RealQuarter", WaitRealtime(0.25f), 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreRoutineTest, MixedRoutinesStartedFromInsideRoutinesAllRunAndFinish) {
    Host& host = MakeHost();
    int finished = 0;
    // Static functions that take pointers as parameters: a coroutine copies its parameters into
    // its own frame, so nothing hangs on a lambda object that might be gone at the next resume.
    struct Spawn {
        static Routine Child(int* finished, int waitFrames) {
            // Either branch costs one frame at 0.1 s per frame, so a child lives waitFrames frames
            // while moving back and forth between two kinds of wait.
            for (int i = 0; i < waitFrames; ++i) co_await (i % 2 ? NextFrame() : Wait(0.1f));
            ++*finished;
        }
        // Starts one child per frame from inside the end-of-frame pass, so the set of routines
        // grows while the engine is going through it.
        static Routine Parent(Host* host, int* finished) {
            for (int i = 0; i < 50; ++i) {
                host->StartRoutine(Child(finished, 1 + i % 5));
                co_await EndOfFrame();
            }
        }
    };
    for (int i = 0; i < 4; ++i) host.StartRoutine(Spawn::Parent(&host, &finished));
    // Child i starts at the end of frame i. The last, i = 49, starts in frame 49 and waits 1 + 49
    // % 5 = 5 frames, so 60 frames leave room to spare.
    Frames(60);
    // 4 parents with 50 children each.
    EXPECT_EQ(finished, 200);
    EXPECT_EQ(engine.routines.count(), 0u);
}

// Despite the look of it, the calls do not pile up: the copy runs to its own wait and gives
// control back, then this routine ends. So one pulse is left after every handover.
Routine Pulse(Host* host, int* beats) {
    ++*beats;
    co_await Wait(0.2f);
    host->StartRoutine(Pulse(host, beats));  // the fresh copy takes over
}

// Stopping takes effect at the next wait, not in the middle of a step, so the restart below it
// still runs. StartRoutine must come after StopAllRoutines, or the fresh copy would be stopped
// too.
Routine RestartingPulse(Host* host, int* beats) {
    ++*beats;
    co_await Wait(0.2f);
    host->StopAllRoutines();  // this one included, while it runs
    host->StartRoutine(RestartingPulse(host, beats));
    co_await NextFrame();
    ++*beats;  // never: stopped above
}

TEST_F(CoreRoutineTest, RoutineThatStartsAFreshCopyOfItselfKeepsOneRunning) {
    Host& host = MakeHost();
    int beats = 0, restartingBeats = 0;
    host.StartRoutine(Pulse(&host, &beats));
    Frames(20);
    // One beat at the start and one every second frame: frames 0, 2, 4 up to 20 make 11.
    EXPECT_EQ(beats, 11);
    EXPECT_EQ(engine.routines.count(), 1u);
    // Removes the last Pulse, which would otherwise show up in the count checked at the end.
    host.StopAllRoutines();
    host.StartRoutine(RestartingPulse(&host, &restartingBeats));
    Frames(20);
    // If the stopped copies ran on past their last wait, each would add a beat of its own and the
    // number would be above 11.
    EXPECT_EQ(restartingBeats, 11);
    EXPECT_EQ(engine.routines.count(), 1u);
}

enum class Act { DisableComponent, DeactivateObject, DeactivateParent, DestroyObject, DestroyParent, StopById };

// One way to end a routine from outside. keepsRunning is true only for the disabled component,
// since routines are tied to the activity of the object.
struct StopCase {
    const char* name;
    Act act;
    bool keepsRunning;
};
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class CoreRoutineStopTest : public CoreRoutineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(CoreRoutineStopTest, RoutineStopsWithItsObjectButNotWithItsComponent) {
    GameObject *parent = nullptr, *child = nullptr;
    Host* host = nullptr;
    LoadScene([&](Scene& s) {
        parent = &s.CreateObject("Parent");
        child = &parent->CreateChild("Child");
        host = &child->AddComponent<Host>();
    });
    int steps = 0;
    const RoutineId id = host->StartRoutine(Count(&steps, NextFrame()));
    Frames(2);
    ASSERT_EQ(steps, 3);
    // Acts between two frames, while the routine is suspended. The case where a routine does this
    // to itself is tested further down.
    switch (GetParam().act) {
        case Act::DisableComponent:
            host->SetEnabled(false);
            break;
        case Act::DeactivateObject:
            child->SetActive(false);
            break;
        case Act::DeactivateParent:
            parent->SetActive(false);
            break;
        case Act::DestroyObject:
            Destroy(child);
            break;
        case Act::DestroyParent:
            Destroy(parent);
            break;
        case Act::StopById:
            host->StopRoutine(id);
            break;
    }
    Frame();  // a destroyed object lives to the end of this frame, its routines with it
    const int afterOneFrame = steps;
    // Switching the object back on shows that its routine was dropped and not merely paused. The
    // pointers are used only in the cases where nothing was destroyed.
    if (GetParam().act == Act::DeactivateObject) child->SetActive(true);
    if (GetParam().act == Act::DeactivateParent) parent->SetActive(true);
    Frames(3);
    if (GetParam().keepsRunning) {
        // The first step, 2 frames before the act, 1 after it and 3 more: 7.
        EXPECT_EQ(steps, 7);
        EXPECT_TRUE(engine.routines.IsRunning(id));
    } else {
        // At most 4, because a destroyed object may still step in the frame at whose end it goes,
        // while the other acts leave the count at 3.
        EXPECT_LE(afterOneFrame, 4);
        EXPECT_EQ(steps, afterOneFrame) << "a stopped routine stays stopped";
        EXPECT_FALSE(engine.routines.IsRunning(id));
        EXPECT_EQ(engine.routines.count(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Core, CoreRoutineStopTest,
                         ::testing::Values(StopCase{"DisableComponent", Act::DisableComponent, true},
                                           StopCase{"DeactivateObject", Act::DeactivateObject, false},
                                           StopCase{"DeactivateParent", Act::DeactivateParent, false},
                                           StopCase{"DestroyObject", Act::DestroyObject, false},
                                           StopCase{"DestroyParent", Act::DestroyParent, false},
                                           StopCase{"StopById", Act::StopById, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreRoutineTest, DeactivatedObjectCannotStartARoutine) {
    Host& host = MakeHost();
    host.gameObject().SetActive(false);
    const RoutineId id = host.StartRoutine(Note(&log, "r", NextFrame(), 1));
    // Not even the first step ran, though it would normally run inside StartRoutine. The id that
    // comes back stands for no running routine.
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(engine.routines.IsRunning(id));
}

enum class SelfAct { DeactivateSelf, DeactivateParent, DestroySelf, StopAll };

// What one self-inflicted stop leaves behind. atFirstStep decides whether it happens inside
// StartRoutine, before the second routine exists, or in the first frame, when both are due.
struct SelfCase {
    const char* name;
    SelfAct act;
    bool atFirstStep;
    size_t logLines;  // of "before", "after", "resumed", "again"
    int otherSteps;   // of a routine on the same object, due after it in each pass
};
void PrintTo(const SelfCase& c, std::ostream* os) { *os << c.name; }

Routine SwitchOwnObjectOff(Log* log, Host* host, SelfAct act, bool atFirstStep) {
    // Without this wait the whole act happens inside the caller's StartRoutine.
    if (!atFirstStep) co_await NextFrame();
    log->push_back("before");
    GameObject& o = host->gameObject();
    switch (act) {
        case SelfAct::DeactivateSelf:
            o.SetActive(false);
            break;
        case SelfAct::DeactivateParent:
            o.transform().parent()->gameObject().SetActive(false);
            break;
        case SelfAct::DestroySelf:
            Destroy(o);
            break;
        case SelfAct::StopAll:
            host->StopAllRoutines();
            break;
    }
    log->push_back("after");  // the step runs on to its next wait
    co_await NextFrame();
    log->push_back("resumed");
    co_await NextFrame();
    log->push_back("again");
}

class CoreRoutineSelfStopTest : public CoreRoutineTest, public ::testing::WithParamInterface<SelfCase> {};

TEST_P(CoreRoutineSelfStopTest, RoutineThatSwitchesItsOwnObjectOffMidStepStopsCleanly) {
    Host* host = nullptr;
    LoadScene([&](Scene& s) { host = &s.CreateObject("Parent").CreateChild("Child").AddComponent<Host>(); });
    int otherSteps = 0;
    host->StartRoutine(SwitchOwnObjectOff(&log, host, GetParam().act, GetParam().atFirstStep));
    // When the object was already switched off by the line above, this start is refused and the
    // counter stays 0.
    host->StartRoutine(Count(&otherSteps, NextFrame()));  // due in the same pass, after it
    // More frames than the routine has waits, so "resumed" and "again" would both show if it were
    // not stopped.
    Frames(4);
    const Log got = TakeLog();
    // Guards the two index accesses that follow.
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0], "before");
    EXPECT_EQ(got[1], "after");
    EXPECT_EQ(got.size(), GetParam().logLines);
    EXPECT_EQ(otherSteps, GetParam().otherSteps);
    // The counting routine has no end, so zero here means it was stopped together with the one
    // that acted.
    EXPECT_EQ(engine.routines.count(), 0u);
}

// Destroying waits for the end of the frame, so routines of a destroyed object may step once
// more in that frame; switching off stops them at once, also those later in the same pass.
INSTANTIATE_TEST_SUITE_P(Core, CoreRoutineSelfStopTest,
                         ::testing::Values(SelfCase{"DeactivateSelfAtOnce", SelfAct::DeactivateSelf, true, 2, 0},
                                           SelfCase{"DeactivateSelfLater", SelfAct::DeactivateSelf, false, 2, 1},
                                           SelfCase{"DeactivateParentLater", SelfAct::DeactivateParent, false, 2, 1},
                                           SelfCase{"DestroySelfAtOnce", SelfAct::DestroySelf, true, 3, 2},
                                           SelfCase{"DestroySelfLater", SelfAct::DestroySelf, false, 2, 2},
                                           SelfCase{"StopAllLater", SelfAct::StopAll, false, 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rr
