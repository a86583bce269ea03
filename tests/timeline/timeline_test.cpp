// The timeline player on its own: transform tracks between keys, parameter keys that hold, the
// playing state, playing on enable, and targets that go away.
#include "platform/timeline.h"

#include <gtest/gtest.h>

#include "tests/core/core_fixture.h"

namespace rr {
namespace {

class TimelineTest : public CoreFixture {
protected:
    // Builds a one-second timeline on an object of its own, so that a test can destroy the target
    // and keep the director. A null animator leaves out the parameter track.
    PlayableDirector& MakeDirector(GameObject& target, Animator* animator) {
        GameObject& o = CreateObject("Director");
        auto& d = o.AddComponent<PlayableDirector>();
        d.duration = 1;
        TransformTrack move{&target};
        // Each key gives time, position, angles in degrees and scale. At 0.25 s, halfway to the
        // second key, the pose is height 1, a turn of 45 degrees and scale 1.5.
        move.keys = {{0, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                     {0.5f, {0, 2, 0}, {0, 90, 0}, {2, 2, 2}},
                     {1, {0, 0, 4}, {0, 90, 0}, {1, 1, 1}}};
        d.transformTracks.push_back(move);
        if (animator) {
            ParameterTrack flag{animator, "Dance_2"};
            // The flag is false up to 0.3 s, true up to 0.7 s, then false again.
            flag.keys = {{0, false}, {0.3f, true}, {0.7f, false}};
            d.parameterTracks.push_back(flag);
        }
        return d;
    }
};

TEST_F(TimelineTest, PosesBetweenKeysAndHoldsTheLastFrameOnceOver) {
    GameObject& target = CreateObject("Target");
    auto& animator = target.AddComponent<Animator>();
    PlayableDirector& d = MakeDirector(target, &animator);
    EXPECT_TRUE(d.isPlaying()) << "plays when enabled";
    Frames(2, 0.125f);  // 0.25 s
    EXPECT_NEAR(target.transform().localPosition().y, 1, 1e-5);
    EXPECT_NEAR(target.transform().localScale().x, 1.5f, 1e-5);
    EXPECT_NEAR(target.transform().localEulerAngles().y, 45, 1e-3);
    EXPECT_FALSE(animator.GetBool("Dance_2"));
    // This frame steps over the key at 0.3 s, and the three after it over the one at 0.7 s.
    Frames(1, 0.125f);  // 0.375 s
    EXPECT_TRUE(animator.GetBool("Dance_2")) << "a parameter key holds until the next";
    Frames(3, 0.125f);  // 0.75 s
    EXPECT_FALSE(animator.GetBool("Dance_2"));
    EXPECT_EQ(d.state(), PlayableDirector::PlayState::Playing);
    // Eight frames of 0.125 s add up to exactly 1, since 0.125 has no rounding error in binary, so
    // the last frame lands on the duration itself.
    Frames(2, 0.125f);  // 1 s
    EXPECT_FALSE(d.isPlaying());
    EXPECT_NEAR(target.transform().localPosition().z, 4, 1e-5);
    // If the stopped director still posed its target, the next frames would pull it back to (0, 0,
    // 4).
    target.transform().SetLocalPosition({9, 9, 9});
    Frames(2, 0.125f);
    EXPECT_EQ(target.transform().localPosition(), DVec3(9, 9, 9)) << "a stopped timeline poses nothing";
}

TEST_F(TimelineTest, PartsATrackLeavesOutStayAsTheObjectHasThem) {
    GameObject& target = CreateObject("Target");
    target.transform().SetLocalPosition({5, 5, 5});
    PlayableDirector& d = MakeDirector(target, nullptr);
    // With position off, the keys' height of 2 at 0.5 s must not reach the target, while the scale
    // of 2 from the same key must.
    d.transformTracks[0].position = false;
    d.Play();
    Frames(4, 0.125f);
    EXPECT_EQ(target.transform().localPosition(), DVec3(5, 5, 5));
    EXPECT_NEAR(target.transform().localScale().x, 2, 1e-5);
}

TEST_F(TimelineTest, StandsStillAtTimeScaleZeroAndReplaysFromTheStart) {
    GameObject& target = CreateObject("Target");
    PlayableDirector& d = MakeDirector(target, nullptr);
    // Ten frames make 1.25 s, past the end, which leaves the target at z 4.
    Frames(10, 0.125f);
    ASSERT_FALSE(d.isPlaying());
    d.Play();
    EXPECT_NEAR(d.time(), 0, 1e-9);
    // No frame has run since Play, so z would still read 4 if Play waited for the next one to pose
    // the target.
    EXPECT_NEAR(target.transform().localPosition().z, 0, 1e-5) << "evaluated at once";
    engine.time.timeScale = 0;
    Frames(5, 0.125f);
    EXPECT_NEAR(d.time(), 0, 1e-9);
    EXPECT_TRUE(d.isPlaying());
}

TEST_F(TimelineTest, ATargetDestroyedMidwayIsSkipped) {
    GameObject& target = CreateObject("Target");
    auto& animator = target.AddComponent<Animator>();
    PlayableDirector& d = MakeDirector(target, &animator);
    Frames(1, 0.125f);
    // The animator goes with its object, so both tracks lose their target at once. The director
    // lives on another object and still has to reach its end.
    Destroy(target);
    Frames(10, 0.125f);
    EXPECT_FALSE(d.isPlaying());
}

}  // namespace
}  // namespace rr
