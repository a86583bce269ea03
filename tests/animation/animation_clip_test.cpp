// Clip sampling: keys hit exactly, linear and slerped in between, a loop easing from its last key
// back to its first, a one-shot clip holding its end, state times wrapped or clamped, Euler
// angles meaning what a transform's do, and bad keys and tracks giving safe poses.
#include "platform/assets/animation_clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/assets/animation_clips.h"
#include "platform/engine_object.h"

namespace rr {
namespace {

// Rotation angle between two quaternions, in degrees (either sign of a quaternion is the same turn).
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    // The dot product of two unit quaternions is the cosine of half the angle between them, hence
    // the doubling below. Rounding can push it just past 1, where acos would return NaN, so it is
    // capped.
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(d));
}

glm::quat AboutZ(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3(0, 0, 1)); }

// One bone, three keys: offset, roll and scale all change, unevenly spaced.
AnimationClip ThreeKeys(bool loop, float length = 0) {
    // With the default length of 0 the clip grows to its last key, 0.6 seconds. A longer length
    // leaves a stretch after that key, which a one-shot clip holds and a loop uses to ease back.
    AnimationClip c(length, loop);
    c.Key("b", 0.0f, {0, 0, 0}, {0, 0, 0}, {1, 1, 1});
    c.Key("b", 0.2f, {1, 2, 0}, {0, 0, 90}, {2, 1, 1});
    c.Key("b", 0.6f, {3, 0, 0}, {0, 0, 170}, {1, 1, 3});
    return c;
}

struct SampleCase {
    const char* name;
    bool loop;
    float length;
    float time;  // a clip time
    Vec3 position;
    float roll;
    Vec3 scale;
};

TEST(AnimationClip, SamplesKeysAndInterpolatesBetweenThem) {
    // Worked for time 0.3: it lies (0.3 - 0.2) / (0.6 - 0.2) = 1/4 of the way from the second key
    // to the third, so x is 1 + 2/4 = 1.5, the roll 90 + 80/4 = 110 and the z scale 1 + 2/4 = 1.5.
    const SampleCase cases[] = {
        {"AtTheFirstKey", false, 0, 0.0f, {0, 0, 0}, 0, {1, 1, 1}},
        {"AtAMiddleKey", false, 0, 0.2f, {1, 2, 0}, 90, {2, 1, 1}},
        {"HalfwayToTheSecondKey", false, 0, 0.1f, {0.5f, 1, 0}, 45, {1.5f, 1, 1}},
        {"AQuarterIntoTheLongGap", false, 0, 0.3f, {1.5f, 1.5f, 0}, 110, {1.75f, 1, 1.5f}},
        {"AtTheLastKey", false, 0, 0.6f, {3, 0, 0}, 170, {1, 1, 3}},
        {"OneShotPastItsLastKeyHolds", false, 1.0f, 0.9f, {3, 0, 0}, 170, {1, 1, 3}},
        // A loop of length 1 eases from its last key (0.6) back into its first (at 1.0).
        {"LoopHalfwayBackToItsFirstKey", true, 1.0f, 0.8f, {1.5f, 0, 0}, 85, {1, 1, 2}},
    };
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const AnimationClip clip = ThreeKeys(c.loop, c.length);
        const BonePose p = clip.Sample(clip.TrackIndex("b"), c.time);
        EXPECT_NEAR(glm::distance(p.position, c.position), 0, 1e-5);
        // Near a zero angle acos magnifies rounding: a dot product one float step below 1 already
        // reads as about 0.04 degrees, so the angle's tolerance has to be far wider than the
        // position's.
        EXPECT_NEAR(AngleBetween(p.rotation, AboutZ(c.roll)), 0, 0.05f);
        EXPECT_NEAR(glm::distance(p.scale, c.scale), 0, 1e-5);
    }
}

TEST(AnimationClip, RotationsTakeTheShortWayAtAnEvenRate) {
    AnimationClip c(1.0f, false);
    c.Key("b", 0.0f, {0, 0, 0}, {0, 0, 170});
    c.Key("b", 1.0f, {0, 0, 0}, {0, 0, -170});  // 20 degrees apart across the half turn
    for (float t : {0.25f, 0.5f, 0.75f}) {
        SCOPED_TRACE(t);
        const glm::quat q = c.Sample(0, t).rotation;
        // -170 is the same turn as 190, so the short way runs 170, 175, 180, 185, 190.
        // Interpolating the Euler numbers themselves would pass through 0 at the middle.
        EXPECT_NEAR(AngleBetween(q, AboutZ(170 + 20 * t)), 0, 0.05f);
        EXPECT_NEAR(glm::length(q), 1, 1e-5) << "slerp keeps unit length, a plain mix would not";
    }
}

TEST(AnimationClip, ClipTimeWrapsLoopsAndClampsOneShots) {
    const AnimationClip loop = ThreeKeys(true, 1.0f);
    const AnimationClip once = ThreeKeys(false, 1.0f);
    // A loop's end is its start, so 1.0 wraps to 0, and a negative time counts back from the end:
    // -0.25 becomes 0.75. A one-shot clip stops at 0 and at its length instead.
    struct Case {
        float stateTime, looped, clamped;
    } cases[] = {{0.25f, 0.25f, 0.25f}, {2.25f, 0.25f, 1.0f}, {1.0f, 0.0f, 1.0f}, {-0.25f, 0.75f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stateTime);
        EXPECT_NEAR(loop.ClipTime(c.stateTime), c.looped, 1e-5);
        EXPECT_NEAR(once.ClipTime(c.stateTime), c.clamped, 1e-5);
        EXPECT_NEAR(loop.ClipTime(c.stateTime, false), c.clamped, 1e-5) << "a state may play a loop once";
    }
    EXPECT_EQ(loop.ClipTime(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(loop.ClipTime(std::numeric_limits<float>::infinity()), 0);
}

TEST(AnimationClip, KeysKeepTimeOrderAndTheLengthCoversThem) {
    AnimationClip c;
    c.Key("b", 0.5f, {5, 0, 0}, {0, 0, 0});
    c.Key("b", 0.1f, {1, 0, 0}, {0, 0, 0});
    c.Key("b", 0.3f, {9, 0, 0}, {0, 0, 0});
    c.Key("b", 0.3f, {3, 0, 0}, {0, 0, 0});  // replaces the key at 0.3
    c.Key("b", std::numeric_limits<float>::quiet_NaN(), {7, 7, 7}, {0, 0, 0});
    c.Key("b", -1.0f, {7, 7, 7}, {0, 0, 0});
    ASSERT_EQ(c.tracks().size(), 1u);
    // Six calls leave three keys: the second one at 0.3 takes the first one's place, and the NaN
    // and negative times are refused.
    ASSERT_EQ(c.tracks()[0].keys.size(), 3u);
    EXPECT_FLOAT_EQ(c.length(), 0.5f);
    // Midway between x = 1 at 0.1 and x = 3 at 0.3. Had the replaced key survived with its 9, this
    // would read 5.
    EXPECT_NEAR(c.Sample(0, 0.2f).position.x, 2, 1e-5);
    EXPECT_NEAR(c.Sample(0, 0.4f).position.x, 4, 1e-5);
    EXPECT_NEAR(c.Sample(0, 0.0f).position.x, 1, 1e-5) << "before the first key it holds";
}

TEST(AnimationClip, EulerAnglesTurnAsATransformsDo) {
    // Three different non-zero angles, because a turn about a single axis would come out the same
    // whatever order the axes are applied in.
    const Vec3 euler{30, 50, 70};
    AnimationClip c;
    c.Key("b", 0, {0, 0, 0}, euler);
    GameObject probe("probe");
    probe.transform().SetLocalEulerAngles(euler);
    EXPECT_NEAR(AngleBetween(c.Sample(0, 0).rotation, glm::quat(probe.transform().localRotation())), 0, 0.05f);
}

TEST(AnimationClip, BadTracksAndEmptyClipsGiveTheRestPose) {
    const AnimationClip clip = ThreeKeys(true);
    // The clip has one track, so only index 0 is valid. -1 is what TrackIndex answers for an
    // unknown name, so that answer can go straight into Sample. On the real track time 0.1 is off
    // the origin, so a rest pose here cannot come from its keys.
    for (int track : {-1, 1, 99}) {
        const BonePose p = clip.Sample(track, 0.1f);
        EXPECT_EQ(p.position, Vec3(0));
        EXPECT_EQ(p.scale, Vec3(1));
        EXPECT_NEAR(AngleBetween(p.rotation, glm::quat(1, 0, 0, 0)), 0, 1e-3);
    }
    EXPECT_EQ(clip.TrackIndex("missing"), -1);
    const BonePose nan = clip.Sample(0, std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(nan.position, Vec3(0)) << "a bad time samples the start";
    // A loop of zero length has no cycle to wrap the time into, so every time must map to 0 and
    // not to a NaN.
    EXPECT_EQ(AnimationClip(0, true).ClipTime(3), 0);
}

TEST(AnimationClips, RegisteringANameAgainReplacesItsClip) {
    AnimationClips::Register("test_clip_replace", AnimationClip(1, true));
    // Held across the second Register, so the check on its length below fails if the replacement
    // overwrites the old clip in place.
    const auto first = AnimationClips::Find("test_clip_replace");
    AnimationClips::Register("test_clip_replace", AnimationClip(2, false));
    ASSERT_NE(AnimationClips::Find("test_clip_replace"), nullptr);
    EXPECT_FLOAT_EQ(AnimationClips::Find("test_clip_replace")->length(), 2);
    EXPECT_FLOAT_EQ(first->length(), 1) << "an animator holding the old clip keeps it intact";
    EXPECT_EQ(AnimationClips::Find("test_clip_never_registered"), nullptr);
}

}  // namespace
}  // namespace rr
