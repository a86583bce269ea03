// The content's other animators and the clip table: every controller's states play registered
// clips on bones their rigs have, the camera shake jolts the camera and settles it back exactly,
// and the rocket pack leans with lane changes and tumbles when the fuel runs out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "content/animations/animations.h"
#include "content/animations/camera_shake_animations.h"
#include "content/animations/chicken_animations.h"
#include "content/animations/rocket_pack_animations.h"
#include "platform/assets/animation_clips.h"
#include "platform/assets/animator_controller.h"
#include "tests/animation/animator_fixture.h"

namespace rr {
namespace {

// Tests the controllers in two ways: as data, by checking their states, clips, bone tracks and
// transitions against the bones of each rig, and in motion, by stepping a rig with a single bone
// and measuring how far it strays from rest. The motion tests call LoadBone first, since it sets
// the animator they then steer through triggers and bools. Angles use the absolute dot product,
// because a quaternion and its negative are the same rotation.
float AngleBetween(const DQuat& a, const DQuat& b) {
    // Rounding can push the dot of two unit quaternions just above 1, where acos gives NaN, so it
    // is capped.
    const double d = std::min(1.0, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    // The dot is the cosine of half the angle, hence the doubling: 0.5 gives 60 degrees from acos,
    // so 120 in all.
    return static_cast<float>(glm::degrees(2.0 * std::acos(d)));
}

struct ControllerCase {
    const char* name;
    std::shared_ptr<const AnimatorController> controller;
    std::set<std::string> bones;  // what the rig it drives has
};

TEST(ContentAnimations, EveryStatePlaysARegisteredClipOnBonesItsRigHas) {
    RegisterAnimations();
    const ControllerCase cases[] = {
        {"Chicken", ChickenController(), {"root", "body", "head", "wing_l", "wing_r", "leg_l", "leg_r"}},
        {"CameraShake", CameraShakeController(), {"MainCamera"}},
        {"RocketPack", RocketPackController(), {"RocketModel"}},
    };
    for (const ControllerCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.controller, nullptr);
        EXPECT_NE(c.controller->Find(c.controller->defaultState), nullptr);
        for (const AnimatorState& s : c.controller->states) {
            SCOPED_TRACE(s.name);
            // A state may go without a clip, but its name still counts as a transition target
            // below.
            if (s.clip.empty()) continue;
            const auto clip = AnimationClips::Find(s.clip);
            ASSERT_NE(clip, nullptr) << s.clip;
            // A clip without tracks would pass the loop below with nothing checked.
            EXPECT_FALSE(clip->tracks().empty());
            for (const BoneTrack& t : clip->tracks()) EXPECT_TRUE(c.bones.count(t.bone)) << t.bone;
        }
        for (const AnimatorTransition& t : c.controller->transitions) {
            // "*" is accepted as a source without being a state; a target has to be a real one.
            EXPECT_TRUE(t.from == "*" || c.controller->Find(t.from)) << t.from;
            EXPECT_NE(c.controller->Find(t.to), nullptr) << t.to;
        }
    }
}

class RigAnimations : public AnimatorFixture {
protected:
    // The rig with one bone at a rest position off its origin.
    Transform& LoadBone(const char* bone, std::shared_ptr<const AnimatorController> controller, const DVec3& rest) {
        RegisterAnimations();
        Transform* t = nullptr;
        // The lambda fills t by reference, so LoadRig has to run it before returning.
        animator = &LoadRig([&](GameObject& rig, Animator& a) {
            t = &rig.CreateChild(bone).transform();
            t->SetLocalPosition(rest);
            a.SetController(std::move(controller));
        });
        Step();
        return *t;
    }
    // Null until LoadBone has run.
    Animator* animator = nullptr;
};

TEST_F(RigAnimations, TheCameraShakesOnItsTriggerAndSettlesBackAtRest) {
    const DVec3 rest{0, 3.5, -5.5};
    Transform& camera = LoadBone("MainCamera", CameraShakeController(), rest);
    StepFor(0.5f);
    EXPECT_EQ(animator->currentState(), "idle");
    EXPECT_EQ(camera.localPosition(), rest) << "still until shaken";

    animator->SetTrigger("isShake");
    double farthest = 0;
    float roll = 0;
    int turns = 0;  // sideways direction changes: a shake, not one push
    double lastX = 0;
    for (int i = 0; i < 24; ++i) {
        Step();
        const DVec3 offset = camera.localPosition() - rest;
        farthest = std::max(farthest, glm::length(offset));
        roll = std::max(roll, AngleBetween(camera.localRotation(), DQuat(1, 0, 0, 0)));
        // Opposite signs give a negative product. Offsets of 0.03, 0, -0.02 count one turn: the
        // zero leaves lastX at 0.03, and the next product is negative.
        if (offset.x * lastX < 0) ++turns;
        if (offset.x != 0) lastX = offset.x;
    }
    EXPECT_GT(farthest, 0.04);
    EXPECT_LT(farthest, 0.2) << "a jolt, not a jump of the view";
    EXPECT_GT(roll, 1.0f);
    EXPECT_LT(roll, 5.0f);
    EXPECT_GE(turns, 4);
    StepFor(0.3f);
    EXPECT_EQ(animator->currentState(), "idle");
    // Acos magnifies rounding near 1: a dot short by 1e-16 already reads as about 1.6e-6 degrees,
    // so the angle gets a wider tolerance than the position.
    EXPECT_NEAR(glm::distance(camera.localPosition(), rest), 0, 1e-9);
    EXPECT_NEAR(AngleBetween(camera.localRotation(), DQuat(1, 0, 0, 0)), 0, 1e-3f);
}

TEST_F(RigAnimations, TheRocketPackLeansWithLaneChangesAndTumblesWhenItFails) {
    const DVec3 rest{0, 0.55, -0.22};
    Transform& pack = LoadBone("RocketModel", RocketPackController(), rest);
    // For a plain sideways lean, x is the sine of the angle, so 0.3 is about 17 degrees.
    const auto up = [&] { return pack.localRotation() * DVec3(0, 1, 0); };
    animator->SetBool("isRocketLeft", true);
    StepFor(0.2f);
    EXPECT_EQ(animator->currentState(), "lean_left");
    EXPECT_LT(up().x, -0.3);
    // No step runs between the two calls, so the controller goes straight from one lean to the
    // other.
    animator->SetBool("isRocketLeft", false);
    animator->SetBool("isRocketRight", true);
    StepFor(0.2f);
    EXPECT_EQ(animator->currentState(), "lean_right");
    EXPECT_GT(up().x, 0.3);

    animator->SetBool("isRocketFall", true);  // wins over the lean
    double lowest = 1;
    // The lowest value is kept over all frames, as the pack may be at any angle on the last one.
    for (int i = 0; i < 40; ++i) {
        Step();
        lowest = std::min(lowest, up().y);
    }
    EXPECT_EQ(animator->currentState(), "tumble");
    EXPECT_LT(lowest, -0.9) << "turned upside down";

    animator->SetBool("isRocketFall", false);
    // Still set from the lean above; it has to go too for idle to be the expected state.
    animator->SetBool("isRocketRight", false);
    StepFor(0.2f);
    EXPECT_EQ(animator->currentState(), "idle");
    EXPECT_LT(glm::distance(pack.localPosition(), rest), 0.01);
    EXPECT_LT(AngleBetween(pack.localRotation(), DQuat(1, 0, 0, 0)), 1.0f);
}

}  // namespace
}  // namespace rr
