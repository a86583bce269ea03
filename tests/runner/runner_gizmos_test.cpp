// The debug view shows the runner's rays as the sensing casts them: the three forward rays in
// red (the upper two only while not sliding) and the two side rays in cyan, same origins and
// lengths.
#include "runner/player_movement.h"
#include "tests/runner/runner_fixture.h"

namespace rr {
namespace {

class RunnerGizmos : public RunnerFixture {};

TEST_F(RunnerGizmos, DrawsTheFiveRaysAndOnlyTheLowForwardOneWhileSliding) {
    LoadTrack();
    RunFrames(2);
    const DVec3 at = runner().transform().position();
    std::vector<GizmoRay> rays = engine->CollectGizmos();
    ASSERT_EQ(rays.size(), 5u);
    EXPECT_EQ(rays[0].from, at + DVec3(PlayerMovement::kLowRay));
    EXPECT_EQ(rays[0].direction, Vec3(0, 0, 0.02f));
    EXPECT_GT(rays[0].color.r, 0.9f);
    EXPECT_EQ(rays[4].direction, Vec3(0.5f, 0, 0));
    EXPECT_GT(rays[4].color.b, 0.9f);

    Script("0 swipe down\n");
    ASSERT_TRUE(RunUntil([&] { return runner().isSliding; }, 1));
    rays = engine->CollectGizmos();
    ASSERT_EQ(rays.size(), 3u);
    EXPECT_NEAR(rays[0].from.y - runner().transform().position().y, PlayerMovement::kLowRay.y, 1e-6);
}

}  // namespace
}  // namespace rr
