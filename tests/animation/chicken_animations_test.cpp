// The chicken's animation: its bone objects match the skeleton, its controller reaches the right
// state for scripted runner parameters (and never leaves smash), its poses lean and spread the
// way the camera behind it should see, and the real runner on the test track drives it.
#include "content/animations/chicken_animations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "content/animations/animations.h"
#include "content/models/chicken_model.h"
#include "tests/animation/animator_fixture.h"
#include "tests/runner/runner_fixture.h"

namespace rr {
namespace {

TEST(ChickenBones, AreTheSkeletonAtRestAsChildObjects) {
    GameObject model("ChickenModel");
    const std::vector<Transform*> bones = AddChickenBones(model);
    const ChickenModel chicken = BuildChicken();
    const std::vector<glm::mat4> rest = chicken.skeleton.RestModel();
    ASSERT_EQ(bones.size(), chicken.skeleton.Size());
    for (size_t i = 0; i < bones.size(); ++i) {
        const Bone& bone = chicken.skeleton.Bones()[i];
        SCOPED_TRACE(bone.name);
        EXPECT_EQ(bones[i]->gameObject().name(), bone.name);
        EXPECT_EQ(model.FindInChildren(bone.name), &bones[i]->gameObject()) << "found by name below the model";
        const Transform* expectedParent =
            bone.parent < 0 ? &model.transform() : bones[static_cast<size_t>(bone.parent)];
        EXPECT_EQ(bones[i]->parent(), expectedParent);
        EXPECT_NEAR(glm::distance(bones[i]->position(), DVec3(rest[i][3])), 0, 1e-6);
    }
}

// Axes of a bone in the chicken's (the rig's) frame.
DVec3 Up(const Transform& t) { return t.rotation() * DVec3(0, 1, 0); }
// Where what hangs from the bone at rest (a wing's edge, a leg) points.
DVec3 Down(const Transform& t) { return t.rotation() * DVec3(0, -1, 0); }

// One step of a scripted run: what the runner does, how long it then runs, the state it shows.
struct ScriptStep {
    const char* what;
    std::function<void(Animator&)> act;
    float seconds;
    const char* state;
};

class ChickenStates : public AnimatorFixture {
public:
    void SetUp() override {
        RegisterAnimations();
        animator = &LoadRig([](GameObject& rig, Animator& a) {
            AddChickenBones(rig);
            a.SetController(ChickenController());
        });
        animator->SetBool("isGrounded", true);
        Step();
    }
    Transform& Bone(const char* name) { return animator->gameObject().FindInChildren(name)->transform(); }
    // Every frame for `seconds` shows `state` (a check only at the end could miss a flicker).
    bool StaysIn(const std::string& state, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) {
            Step();
            if (animator->currentState() != state) return false;
        }
        return true;
    }
    void Play(const std::vector<ScriptStep>& script) {
        for (const ScriptStep& s : script) {
            SCOPED_TRACE(s.what);
            if (s.act) s.act(*animator);
            StepFor(s.seconds);
            EXPECT_EQ(animator->currentState(), s.state);
        }
    }

protected:
    Animator* animator = nullptr;
};

auto Set(const char* name, bool value) {
    return [=](Animator& a) { a.SetBool(name, value); };
}
auto Set(std::vector<std::pair<const char*, bool>> flags) {
    return [=](Animator& a) {
        for (const auto& [name, value] : flags) a.SetBool(name, value);
    };
}
auto Trigger(const char* name, const char* flag = nullptr) {
    return [=](Animator& a) {
        a.SetTrigger(name);
        if (flag) a.SetBool(flag, true);
    };
}

TEST_F(ChickenStates, FollowsTheRunnersParametersOnTheGround) {
    const std::vector<ScriptStep> script = {
        {"Runs", nullptr, 0.5f, "run"},
        {"HopLeftOnItsTrigger", Trigger("isTjumpLeft", "isJumpLeft"), 0.05f, "hop_left"},
        {"StaysWhileTheHopLasts", nullptr, 0.15f, "hop_left"},
        {"RunsWhenTheHopIsOver", Set("isJumpLeft", false), 0.05f, "run"},
        {"HopRight", Trigger("isTjumpRight", "isJumpRight"), 0.1f, "hop_right"},
        {"HopLeftStraightAfter", Trigger("isTjumpLeft", "isJumpLeft"), 0.05f, "hop_left"},
        {"BothHopsOver", Set({{"isJumpLeft", false}, {"isJumpRight", false}}), 0.15f, "run"},
        {"SlidesOnItsTrigger", Trigger("TrSliding", "isSliding"), 0.05f, "slide"},
        {"KeepsSliding", nullptr, 0.5f, "slide"},
        {"RunsWhenTheSlideEnds", Set("isSliding", false), 0.05f, "run"},
        {"JumpsWhenAirborne", Set("isGrounded", false), 0.05f, "jump"},
        {"FallsPastTheTop", nullptr, 0.4f, "fast_fall"},
        {"RunsOnLanding", Set("isGrounded", true), 0.05f, "run"},
        {"DizzyWhileHit", Set("isHit", true), 0.2f, "hit"},
        {"RunsAfterTheHit", Set("isHit", false), 0.05f, "run"},
    };
    Play(script);
}

TEST_F(ChickenStates, FollowsAFlightFromTakeOffToLanding) {
    const std::vector<ScriptStep> script = {
        {"TakesOff", Set("isFlight", true), 0.2f, "flight"},
        {"BanksLeft", Set("isFlyLeft", true), 0.1f, "fly_left"},
        {"LevelsOut", Set("isFlyLeft", false), 0.1f, "flight"},
        {"BanksRight", Set("isFlyRight", true), 0.1f, "fly_right"},
        {"LevelsOutAgain", Set("isFlyRight", false), 0.1f, "flight"},
        {"NoHopsInFlight", Trigger("isTjumpLeft"), 0.1f, "flight"},
        {"RocketsRunOut", Set({{"isFlight", false}, {"isSurprise", true}}), 0.5f, "surprise"},
        {"GlidesDown", Set({{"isSurprise", false}, {"isLanding", true}}), 1.0f, "landing"},
        {"RunsOnTheGround", Set("isLanding", false), 0.05f, "run"},
    };
    Play(script);
}

TEST_F(ChickenStates, NothingLeavesSmash) {
    const std::vector<std::pair<const char*, std::function<void(Animator&)>>> starts = {
        {"FromARun", nullptr},
        {"FromAHop", Trigger("isTjumpLeft", "isJumpLeft")},
        {"FromFlight", Set("isFlight", true)},
        {"FromAJump", Set("isGrounded", false)},
    };
    for (const auto& [name, start] : starts) {
        SCOPED_TRACE(name);
        SetUp();
        if (start) start(*animator);
        StepFor(0.1f);
        animator->SetBool("isSmash", true);
        Step();
        EXPECT_EQ(animator->currentState(), "smash");
        // Each flag alone, as each one would lead somewhere from any other state.
        for (const char* flag : {"isFlight", "isFlyLeft", "isFlyRight", "isSurprise", "isLanding", "isHit", "isSliding",
                                 "isJumpLeft", "isJumpRight"}) {
            SCOPED_TRACE(flag);
            const bool was = animator->GetBool(flag);
            animator->SetBool(flag, !was);
            EXPECT_TRUE(StaysIn("smash", 0.2f));
            animator->SetBool(flag, was);
        }
        for (const char* trigger : {"isTjumpLeft", "isTjumpRight", "TrSliding"}) {
            animator->SetTrigger(trigger);
            Step();
            EXPECT_EQ(animator->currentState(), "smash") << trigger;
        }
        animator->SetBool("isGrounded", !animator->GetBool("isGrounded"));
        EXPECT_TRUE(StaysIn("smash", 2));
    }
}

TEST_F(ChickenStates, SettlesInOneStateForEveryMixOfFlags) {
    // Held flags must never make two states hand over to each other frame after frame. Every mix
    // of the runner's booleans, smash last since nothing leaves it.
    const char* const flags[] = {"isGrounded", "isSliding", "isJumpLeft", "isJumpRight", "isFlight", "isSurprise",
                                 "isLanding",  "isFlyLeft", "isFlyRight", "isHit",       "isSmash"};
    constexpr int kCount = static_cast<int>(std::size(flags));
    for (int mix = 0; mix < (1 << kCount); ++mix) {
        for (int i = 0; i < kCount; ++i) animator->SetBool(flags[i], (mix >> i) & 1);
        StepFor(0.5f);
        const std::string settled = animator->currentState();
        ASSERT_TRUE(StaysIn(settled, 0.2f)) << "flags " << mix << " leave " << settled;
    }
}

// What the camera behind the chicken should see in a state, `seconds` into it.
struct PoseCase {
    const char* name;
    std::function<void(Animator&)> enter;
    float seconds;
    std::function<void(ChickenStates&)> check;
};

TEST_F(ChickenStates, PosesReadFromBehind) {
    const PoseCase cases[] = {
        {"HopLeftLeansLeft", Trigger("isTjumpLeft", "isJumpLeft"), 0.12f,
         [](ChickenStates& f) {
             EXPECT_LT(Up(f.Bone("root")).x, -0.2);
             EXPECT_GT(f.Bone("root").localPosition().y, 0.1) << "off the ground";
         }},
        {"HopRightLeansRight", Trigger("isTjumpRight", "isJumpRight"), 0.12f,
         [](ChickenStates& f) { EXPECT_GT(Up(f.Bone("root")).x, 0.2); }},
        {"FlyLeftBanksLeft", Set({{"isFlight", true}, {"isFlyLeft", true}}), 0.2f,
         [](ChickenStates& f) { EXPECT_LT(Up(f.Bone("body")).x, -0.3); }},
        {"FlightSpreadsTheWings", Set("isFlight", true), 0.3f,
         [](ChickenStates& f) {
             // A spread wing's hanging edge points out to its own side.
             EXPECT_LT(Down(f.Bone("wing_l")).x, -0.8);
             EXPECT_GT(Down(f.Bone("wing_r")).x, 0.8);
             EXPECT_LT(Down(f.Bone("leg_l")).z, -0.5) << "legs trail back";
         }},
        {"JumpThrowsTheWingsUp", Set("isGrounded", false), 0.2f,
         [](ChickenStates& f) {
             EXPECT_GT(Down(f.Bone("wing_l")).y, 0.2);
             EXPECT_GT(Down(f.Bone("wing_r")).y, 0.2);
         }},
        {"SlideFitsUnderTheSlideCollider", Trigger("TrSliding", "isSliding"), 0.3f,
         [](ChickenStates& f) {
             // The comb tops the head about 0.4 above the neck joint at rest.
             EXPECT_LT(f.Bone("head").position().y + 0.4 * f.Bone("body").localScale().y, 0.75);
             EXPECT_GT(f.Bone("head").position().z, 0.16) << "head stretched forward";
         }},
        {"SmashLiesOnItsSideFeetUp", Set("isSmash", true), 1.0f,
         [](ChickenStates& f) {
             EXPECT_LT(std::abs(Up(f.Bone("body")).y), 0.2) << "lying down";
             EXPECT_GT(f.Bone("body").position().y, 0.2) << "not sunk into the ground";
             EXPECT_GT(Down(f.Bone("leg_l")).y, 0.7) << "feet in the air";
         }},
    };
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.enter(*animator);
        StepFor(c.seconds);
        c.check(*this);
    }
}

// The real runner on the test track, with the chicken's bones and controller wired as the game
// scene does.
class ChickenOnTheTrack : public RunnerFixture {
protected:
    void SetUp() override {
        RegisterAnimations();
        LoadTrack();
        GameObject& model = Find("ChickenModel");
        if (!model.FindInChildren("root")) AddChickenBones(model);
        if (!chickenAnimator().controller()) chickenAnimator().SetController(ChickenController());
        RunFrames(2);
    }
    // Runs until the chicken's animator shows `state`; false if it does not within `seconds`.
    bool Shows(const std::string& state, double seconds) {
        return RunUntil([&] { return chickenAnimator().currentState() == state; }, seconds);
    }
    // Shows `state` in every frame for `seconds`.
    bool Keeps(const std::string& state, double seconds) {
        return !RunUntil([&] { return chickenAnimator().currentState() != state; }, seconds);
    }
};

TEST_F(ChickenOnTheTrack, SwipesPlayTheirAnimationsAndReturnToTheRun) {
    // A jump, then hops to the right-hand lane (clear of the track's obstacles) and a slide there.
    ASSERT_TRUE(Shows("run", 0.5));
    EXPECT_TRUE(Keeps("run", 0.5)) << "no flicker into the air on flat ground";
    Swipe("up");
    EXPECT_TRUE(Shows("jump", 0.2));
    EXPECT_TRUE(Shows("run", 1.5));
    EXPECT_TRUE(Grounded());
    for (const char* hop : {"left", "right", "right"}) {
        SCOPED_TRACE(hop);
        Swipe(hop);
        EXPECT_TRUE(Shows(std::string("hop_") + hop, 0.2));
        EXPECT_TRUE(Shows("run", 0.5));
        ASSERT_TRUE(Settle());
    }
    EXPECT_EQ(runner().line, 2);
    Swipe("down");
    EXPECT_TRUE(Shows("slide", 0.2));
    EXPECT_TRUE(Shows("run", 1.0));
    EXPECT_FALSE(runner().isSliding);
    EXPECT_FALSE(runner().isSmash);
}

TEST_F(ChickenOnTheTrack, RunningIntoTheBarrierEndsInSmash) {
    RunUntil([&] { return runner().isSmash; }, 10);
    ASSERT_TRUE(runner().isSmash);
    EXPECT_TRUE(Shows("smash", 0.1));
    RunFor(2);
    EXPECT_EQ(chickenAnimator().currentState(), "smash");
}

}  // namespace
}  // namespace rr
