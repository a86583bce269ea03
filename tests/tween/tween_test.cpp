// Tweens on their own: linear height and scale, the ping-pong return, game time, hidden and
// destroyed objects.
#include "platform/tween.h"

#include <gtest/gtest.h>

#include "platform/engine_time.h"
#include "tests/core/core_fixture.h"

namespace rr {
namespace {

class TweenTest : public CoreFixture {};

TEST_F(TweenTest, MovesTheWorldHeightLinearlyAndStopsAtTheTarget) {
    GameObject& parent = CreateObject("Parent");
    // The raised parent keeps world and local height apart: a world target of 110 is a local
    // height of 100.
    parent.transform().SetPosition({0, 10, 0});
    GameObject& o = parent.CreateChild("Coins");
    o.transform().SetLocalPosition({3, 0, 4});
    const Tween::TweenId id = Tween::MoveY(o.transform(), 110, 1);
    // Thirty frames are half of the one second, so the height is halfway from 10 to 110, at 60.
    Frames(30, 1.0f / 60);
    EXPECT_NEAR(o.transform().position().y, 60, 1e-3);
    EXPECT_NEAR(o.transform().position().x, 3, 1e-9) << "only the height moves";
    EXPECT_TRUE(Tween::IsPlaying(id));
    // Seventy frames in all run past the end, so a tween that overshot would show a height above
    // 110.
    Frames(40, 1.0f / 60);
    EXPECT_NEAR(o.transform().position().y, 110, 1e-9);
    EXPECT_NEAR(o.transform().localPosition().y, 100, 1e-9);
    EXPECT_FALSE(Tween::IsPlaying(id));
}

TEST_F(TweenTest, PingPongGoesToTheTargetAndBackEachWayOverItsTime) {
    GameObject& o = CreateObject("Chest");
    Tween::Scale(o.transform(), {0.9f, 0.7f, 1}, 0.15f, Tween::Loop::PingPong);
    Frames(9, 1.0f / 60);  // 0.15 s: at the target
    EXPECT_NEAR(o.transform().localScale().y, 0.7f, 1e-4);
    // Thirteen frames are about 0.217 s, which is 0.067 s into the way back, so y is near 0.83,
    // between the target and the start.
    Frames(4, 1.0f / 60);
    EXPECT_GT(o.transform().localScale().y, 0.7f);
    EXPECT_LT(o.transform().localScale().y, 1);
    // Both ways take 0.3 s together and 23 frames pass that. The final scale is compared exactly,
    // so the tween has to end on its start value and not merely near it.
    Frames(10, 1.0f / 60);
    EXPECT_EQ(o.transform().localScale(), Vec3(1));
}

TEST_F(TweenTest, FollowsGameTimeAndRunsOnHiddenObjects) {
    GameObject& o = CreateObject("Hidden");
    o.SetActive(false);
    Tween::Scale(o.transform(), Vec3(2), 1);
    // At time scale 0 half a second of frames must leave the tween at its start.
    Time::SetTimeScale(0);
    Frames(30, 1.0f / 60);
    EXPECT_EQ(o.transform().localScale(), Vec3(1));
    // At double speed 15 frames give 0.5 s of game time, half of the tween, so the scale is
    // halfway from 1 to 2. The object stays inactive throughout.
    Time::SetTimeScale(2);
    Frames(15, 1.0f / 60);
    EXPECT_NEAR(o.transform().localScale().x, 1.5f, 1e-4);
}

TEST_F(TweenTest, StopsWhenItsObjectIsDestroyedAndWhenKilled) {
    GameObject& a = CreateObject("A");
    GameObject& b = CreateObject("B");
    const Tween::TweenId ta = Tween::Scale(a.transform(), Vec3(3), 1);
    const Tween::TweenId tb = Tween::Scale(b.transform(), Vec3(3), 1);
    // A tenth of the way in, both scales have left 1, so the tweens are stopped in mid-course.
    Frames(6, 1.0f / 60);
    Destroy(a);
    Tween::Kill(tb);
    // Read after the kill, so a kill that jumped to an end would pass here; what is checked is
    // that later frames no longer move the object.
    const Vec3 kept = b.transform().localScale();
    Frames(6, 1.0f / 60);
    EXPECT_FALSE(Tween::IsPlaying(ta));
    EXPECT_FALSE(Tween::IsPlaying(tb));
    EXPECT_EQ(b.transform().localScale(), kept) << "a killed tween leaves its object where it was";
}

TEST_F(TweenTest, ZeroOrBadLengthsJumpToTheEnd) {
    GameObject& o = CreateObject("O");
    // A length of zero can't be divided by, so the tween has to finish within a single frame.
    Tween::Scale(o.transform(), Vec3(2), 0);
    GameObject& p = CreateObject("P");
    // A length that is not a number is handled like zero. The ping-pong return then ends at the
    // starting scale of 1, not at the target of 2.
    Tween::Scale(p.transform(), Vec3(2), NAN, Tween::Loop::PingPong);
    Frames(1, 1.0f / 60);
    EXPECT_EQ(o.transform().localScale(), Vec3(2));
    EXPECT_EQ(p.transform().localScale(), Vec3(1)) << "there and back at once";
}

}  // namespace
}  // namespace rr
