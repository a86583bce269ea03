// The animator: its state machine on booleans, triggers and exit times, and the posing of named
// bones from the current state's clip: relative to each bone's rest position, crossfaded at a
// state change without a jump, left alone once the controller is removed, and safe with missing
// clips and bones.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/animations/controller_builder.h"
#include "platform/assets/animation_clips.h"
#include "tests/animation/animator_fixture.h"

namespace rr {
namespace {

float AngleBetween(const DQuat& a, const DQuat& b) {
    const double d = std::min(1.0, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return static_cast<float>(glm::degrees(2.0 * std::acos(d)));
}
DQuat AboutZ(double degrees) { return glm::angleAxis(glm::radians(degrees), glm::dvec3(0, 0, 1)); }

// A clip holding one bone still at an offset and roll.
AnimationClip Hold(const std::string& bone, const Vec3& offset, float roll, const Vec3& scale = Vec3(1)) {
    AnimationClip c(0, false);
    c.Key(bone, 0, offset, {0, 0, roll}, scale);
    return c;
}

class AnimatorTest : public AnimatorFixture {
protected:
    void SetUp() override {
        AnimationClips::Register("test_hand_up", Hold("Hand", {0, 0.5f, 0}, 90, {2, 2, 2}));
        AnimationClips::Register("test_hand_side", Hold("Hand", {1, 0, 0}, 0));
        AnimationClips::Register("test_arm_only", Hold("Arm", {0, 0, 1}, 30));
        AnimationClip swing(1.0f, true);
        swing.Key("Hand", 0, {0, 0, 0}, {0, 0, 0});
        swing.Key("Hand", 0.5f, {2, 0, 0}, {0, 0, 0});
        AnimationClips::Register("test_hand_swing", std::move(swing));
    }

    // "Rig" > "Arm" (at 1,2,3) > "Wrist" > "Hand" (at 0,1,0), and "Other" beside the arm.
    Animator& LoadArm(std::shared_ptr<const AnimatorController> controller) {
        return LoadRig([&](GameObject& rig, Animator& a) {
            GameObject& arm = rig.CreateChild("Arm");
            arm.transform().SetLocalPosition({1, 2, 3});
            hand = &arm.CreateChild("Wrist").CreateChild("Hand");
            hand->transform().SetLocalPosition({0, 1, 0});
            other = &rig.CreateChild("Other");
            other->transform().SetLocalPosition({5, 5, 5});
            a.SetController(std::move(controller));
        });
    }
    Transform& Hand() { return hand->transform(); }
    Transform& Arm() { return *hand->transform().parent()->parent(); }

    GameObject* hand = nullptr;
    GameObject* other = nullptr;
};

// Two states on one flag: "up" while it holds, "side" otherwise.
std::shared_ptr<const AnimatorController> UpWhileFlag() {
    return ControllerBuilder("side")
        .State("side", "test_hand_side")
        .State("up", "test_hand_up")
        .Go("side", "up", {If("flag")})
        .Go("up", "side", {IfNot("flag")})
        .Build();
}

TEST_F(AnimatorTest, BooleansMoveTheMachineBothWays) {
    Animator& a = LoadArm(UpWhileFlag());
    Step(3);
    EXPECT_EQ(a.currentState(), "side");
    a.SetBool("flag", true);
    Step();
    EXPECT_EQ(a.currentState(), "up");
    Step(5);
    EXPECT_EQ(a.currentState(), "up") << "the flag keeps the state";
    a.SetBool("flag", false);
    Step();
    EXPECT_EQ(a.currentState(), "side");
}

// Ids resolved once stand for their names on every animator; a boolean and a trigger of one
// name stay apart.
TEST_F(AnimatorTest, ParameterIdsAndNamesSetTheSameParameters) {
    Animator& a = LoadArm(UpWhileFlag());
    const ParamId flag = Animator::ParamIdOf("flag");
    EXPECT_EQ(Animator::ParamIdOf("flag").value, flag.value);
    EXPECT_NE(Animator::ParamIdOf("another flag").value, flag.value);
    a.SetBool(flag, true);
    EXPECT_TRUE(a.GetBool("flag"));
    Step();
    EXPECT_EQ(a.currentState(), "up");
    a.SetBool("flag", false);
    EXPECT_FALSE(a.GetBool(flag));
    a.SetTrigger(flag);
    EXPECT_FALSE(a.GetBool(flag));
    EXPECT_TRUE(a.IsTriggerSet("flag"));
    EXPECT_EQ(a.TriggerCount(flag), 1);
    EXPECT_FALSE(a.GetBool(ParamId{}));  // never resolved: reads false
    Step();
    EXPECT_EQ(a.currentState(), "side");
}

TEST_F(AnimatorTest, ATriggerFiresOneTransitionAndIsGoneAfterItsFrame) {
    Animator& a = LoadArm(ControllerBuilder("a")
                              .State("a", "")
                              .State("b", "")
                              .State("c", "")
                              .Go("a", "b", {OnTrigger("go")})
                              .Go("b", "c", {OnTrigger("go")})
                              .Go("c", "a", {If("back")})
                              .Go("*", "c", {OnTrigger("jump")})
                              .Build());
    Step();
    a.SetTrigger("go");
    Step();
    EXPECT_EQ(a.currentState(), "b");
    EXPECT_FALSE(a.IsTriggerSet("go")) << "used by the first transition";
    Step(3);
    EXPECT_EQ(a.currentState(), "b") << "one raise, one transition";

    // A trigger no transition takes this frame is dropped, not kept for later.
    a.SetTrigger("jump");
    Step();
    ASSERT_EQ(a.currentState(), "c");
    a.SetBool("back", true);
    a.SetTrigger("go");  // c has no transition on it
    Step();
    EXPECT_EQ(a.currentState(), "a");
    a.SetBool("back", false);
    Step(2);
    EXPECT_EQ(a.currentState(), "a") << "the stale trigger did not fire a -> b later";
    EXPECT_EQ(a.TriggerCount("go"), 2);
}

TEST_F(AnimatorTest, ExitTimesHoldATransitionBackAndOrderPicksTheWinner) {
    Animator& a = LoadArm(ControllerBuilder("a")
                              .State("a", "")
                              .State("b", "")
                              .State("c", "")
                              .Go("a", "b", {}, 0.5f)
                              .Go("a", "c", {}, 0.5f)  // also ready, but later in the list
                              .Build());
    StepFor(0.45f);
    EXPECT_EQ(a.currentState(), "a");
    StepFor(0.1f);
    EXPECT_EQ(a.currentState(), "b");
}

TEST_F(AnimatorTest, PosesBonesFoundByNameRelativeToTheirRest) {
    LoadArm(ControllerBuilder("swing").State("swing", "test_hand_swing").Build());
    StepFor(0.25f);  // a quarter into the swing: half way to +2 in x
    EXPECT_NEAR(Hand().localPosition().x, 1.0, 0.05);
    EXPECT_NEAR(Hand().localPosition().y, 1.0, 1e-9) << "the rest position stays under the offset";
    StepFor(0.5f);  // three quarters: on the way back
    EXPECT_NEAR(Hand().localPosition().x, 1.0, 0.05);
    StepFor(0.25f);  // a whole cycle
    EXPECT_NEAR(Hand().localPosition().x, 0.0, 0.05);
    EXPECT_EQ(other->transform().localPosition(), DVec3(5, 5, 5)) << "a bone no clip names is left alone";
    EXPECT_EQ(Arm().localPosition(), DVec3(1, 2, 3));
}

TEST_F(AnimatorTest, SetsRotationAndScaleOfTheClip) {
    Animator& a = LoadArm(UpWhileFlag());
    a.SetBool("flag", true);
    StepFor(0.5f);
    EXPECT_NEAR(glm::distance(Hand().localPosition(), DVec3(0, 1.5, 0)), 0, 1e-6);
    EXPECT_NEAR(AngleBetween(Hand().localRotation(), AboutZ(90)), 0, 0.01f);
    EXPECT_EQ(Hand().localScale(), Vec3(2));
}

TEST_F(AnimatorTest, ABoneTheNewClipDoesNotMoveGoesBackToRest) {
    Animator& a = LoadArm(ControllerBuilder("arm")
                              .State("arm", "test_arm_only")
                              .State("hand", "test_hand_side")
                              .Go("arm", "hand", {If("flag")})
                              .Build());
    StepFor(0.5f);
    EXPECT_NEAR(glm::distance(Arm().localPosition(), DVec3(1, 2, 4)), 0, 1e-6);
    a.SetBool("flag", true);
    StepFor(0.5f);
    EXPECT_NEAR(glm::distance(Arm().localPosition(), DVec3(1, 2, 3)), 0, 1e-6);
    EXPECT_NEAR(AngleBetween(Arm().localRotation(), DQuat(1, 0, 0, 0)), 0, 0.01f);
    EXPECT_NEAR(Hand().localPosition().x, 1, 1e-6);
}

// The largest change of the hand's pose from one frame to the next over `frames` frames.
struct Steps {
    double position = 0;
    float angle = 0;
};

TEST_F(AnimatorTest, AStateChangeCrossfadesWithoutAJump) {
    Animator& a = LoadArm(UpWhileFlag());
    StepFor(0.5f);
    const auto measure = [&](int frames) {
        Steps worst;
        for (int i = 0; i < frames; ++i) {
            const DVec3 p = Hand().localPosition();
            const DQuat q = Hand().localRotation();
            Step();
            worst.position = std::max(worst.position, glm::distance(p, Hand().localPosition()));
            worst.angle = std::max(worst.angle, AngleBetween(q, Hand().localRotation()));
        }
        return worst;
    };
    // From side (offset 1,0,0, no roll) to up (0,0.5,0, 90 degrees): 1.118 units and a quarter
    // turn apart, spread over the fade's six frames.
    const double fadeFrames = Animator::kCrossfadeSeconds / kDt;
    a.SetBool("flag", true);
    const Steps in = measure(12);
    EXPECT_EQ(a.currentState(), "up");
    EXPECT_LT(in.position, 1.118 / fadeFrames * 1.05);
    EXPECT_LT(in.angle, 90 / fadeFrames * 1.05f);
    EXPECT_NEAR(glm::distance(Hand().localPosition(), DVec3(0, 1.5, 0)), 0, 1e-6) << "the fade ends on the clip";

    // Turning back half way through a fade starts from where the bone is, not from a clip.
    a.SetBool("flag", false);
    Step(3);
    a.SetBool("flag", true);
    const Steps back = measure(12);
    EXPECT_LT(back.position, 1.118 / fadeFrames * 1.05);
    EXPECT_LT(back.angle, 90 / fadeFrames * 1.05f);
}

TEST_F(AnimatorTest, WithoutAControllerBonesStayWhereTheyAre) {
    Animator& a = LoadArm(UpWhileFlag());
    StepFor(0.2f);
    const DVec3 posed = Hand().localPosition();
    ASSERT_NEAR(posed.x, 1, 1e-6);
    a.SetController(nullptr);
    Step(5);
    EXPECT_EQ(Hand().localPosition(), posed) << "no snap back to rest";
    // A timeline moves the bone now; the animator keeps out of its way.
    Hand().SetLocalPosition({7, 8, 9});
    Hand().SetLocalEulerAngles({0, 45, 0});
    Step(5);
    EXPECT_EQ(Hand().localPosition(), DVec3(7, 8, 9));
    EXPECT_NEAR(Hand().localEulerAngles().y, 45, 1e-3);
    EXPECT_TRUE(a.currentState().empty());
}

TEST_F(AnimatorTest, ARestPositionIsTakenOnceAcrossControllers) {
    Animator& a = LoadArm(UpWhileFlag());
    StepFor(0.2f);  // the hand sits at its rest + (1, 0, 0)
    a.SetController(ControllerBuilder("up").State("up", "test_hand_up").Build());
    Step();
    EXPECT_NEAR(glm::distance(Hand().localPosition(), DVec3(0, 1.5, 0)), 0, 1e-6)
        << "measured from the first rest, not from the posed position";
}

TEST_F(AnimatorTest, MissingClipsAndBonesAreSkipped) {
    AnimationClip stray(0, false);
    stray.Key("NoSuchBone", 0, {1, 1, 1}, {0, 0, 0});
    stray.Key("Hand", 0, {0, 3, 0}, {0, 0, 0});
    AnimationClips::Register("test_stray", std::move(stray));
    Animator& a = LoadArm(ControllerBuilder("stray")
                              .State("stray", "test_stray")
                              .State("lost", "test_clip_that_is_not_there")
                              .Go("stray", "lost", {If("flag")})
                              .Go("lost", "nowhere", {If("deeper")})
                              .Build());
    Step(2);
    EXPECT_NEAR(Hand().localPosition().y, 4, 1e-6) << "the bones that exist still move";
    a.SetBool("flag", true);
    StepFor(0.3f);
    EXPECT_EQ(a.currentState(), "lost");
    EXPECT_NEAR(glm::distance(Hand().localPosition(), DVec3(0, 1, 0)), 0, 1e-6) << "a state without its clip rests";
    a.SetBool("deeper", true);
    Step(2);
    EXPECT_EQ(a.currentState(), "nowhere");
    Destroy(hand);
    Step(3);  // a destroyed bone is skipped
}

TEST_F(AnimatorTest, SwitchedBackOnItStartsInItsDefaultState) {
    Animator& a = LoadArm(UpWhileFlag());
    a.SetBool("flag", true);
    StepFor(0.5f);
    a.gameObject().SetActive(false);
    a.SetBool("flag", false);
    Step(2);
    a.SetBool("flag", true);  // set again before it shows
    a.gameObject().SetActive(true);
    EXPECT_EQ(a.currentState(), "side");
    EXPECT_FLOAT_EQ(a.stateTime(), 0);
}

}  // namespace
}  // namespace rr
