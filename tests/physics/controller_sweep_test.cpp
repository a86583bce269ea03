// Character controller sweeps: no tunnelling at any speed or frame time, skin gap, sliding, step
// height, grounded, touched solids, swept triggers, starting inside a solid, and the runner's
// forward rays seeing the wall it ran into. Every case runs at z = 0 and z = 1,000,000.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/box_sweep.h"
#include "engine/physics/collision_world.h"
#include "tests/physics/physics_test_helpers.h"

namespace rr::physics_test {
namespace {

constexpr uint32_t kAll = CollisionWorld::kAllLayers;

Aabb ControllerBox(const ControllerShape& shape, const glm::dvec3& position) {
    return BoxAround(position + shape.center, {shape.radius, shape.height / 2, shape.radius});
}

// Ids as a sorted list, to compare sets of triggers regardless of the order they were found in.
std::vector<std::pair<uint32_t, uint32_t>> Sorted(const std::vector<ColliderId>& ids) {
    std::vector<std::pair<uint32_t, uint32_t>> out;
    for (const ColliderId& id : ids) out.emplace_back(id.index, id.generation);
    std::sort(out.begin(), out.end());
    return out;
}

// Overlap deeper than rounding (a controller with no skin rests exactly on the road).
bool Overlaps(const Aabb& a, const Aabb& b) {
    constexpr double kRounding = 1e-9;
    for (int i = 0; i < 3; ++i) {
        if (a.max[i] <= b.min[i] + kRounding || b.max[i] <= a.min[i] + kRounding) return false;
    }
    return true;
}

class ControllerSweepTest : public ::testing::TestWithParam<double> {
protected:
    double z0() const { return GetParam(); }
    ColliderId AddSolid(const Aabb& box) {
        solids_.push_back(box);
        return world_.Add(box, 0, false, solids_.size());
    }
    // Runs frames of velocity * dt, failing on NaN or on the controller box entering a solid.
    void RunFrames(glm::dvec3 velocity, double dt, int frames) {
        for (int f = 0; f < frames; ++f) {
            world_.MoveController(shape_, position_, velocity * dt, kAll, kAll, last_);
            ASSERT_TRUE(box_sweep::IsFinite(last_.position)) << "frame " << f;
            for (const Aabb& solid : solids_) {
                ASSERT_FALSE(Overlaps(ControllerBox(shape_, last_.position), solid)) << "frame " << f;
            }
            position_ = last_.position;
        }
    }
    bool TouchedIs(ColliderId id) const {
        for (const ControllerContact& c : last_.touched) {
            if (c.collider == id) return true;
        }
        return false;
    }

    CollisionWorld world_;
    std::vector<Aabb> solids_;
    ControllerShape shape_ = RunnerShape();
    glm::dvec3 position_{0.0};
    MoveResult last_;
};

struct TunnelCase {
    std::string name;
    glm::dvec3 start;  // relative to (0, 0, z0)
    glm::dvec3 velocity;
    double dt;
    int frames;
    Aabb wall;  // 0.1 thick, relative to (0, 0, z0)
    int axis;
    double expected;  // final position on that axis, relative
};

// The front of the runner is 0.25 ahead of its feet, its back 0.05, its sides 0.1 out.
TEST_P(ControllerSweepTest, NeverTunnelsThroughAThinWallAndStopsSkinShort) {
    const Aabb ahead{{-1, 0, 5}, {1, 3, 5.1}};
    const double stopZ = 5 - 0.27;
    const TunnelCase cases[] = {
        {"0.02 per move", {0, 0.02, 0}, {0, -0.5, 1.2}, 1.0 / 60, 400, ahead, 2, stopZ},
        {"16 at 60 fps", {0, 0.02, 0}, {0, -0.5, 16}, 1.0 / 60, 40, ahead, 2, stopZ},
        {"80 at 60 fps", {0, 0.02, 0}, {0, -0.5, 80}, 1.0 / 60, 10, ahead, 2, stopZ},
        {"16 at 3 fps", {0, 0.02, 0}, {0, -0.5, 16}, 1.0 / 3, 3, ahead, 2, stopZ},
        {"80 at 3 fps", {0, 0.02, 0}, {0, -0.5, 80}, 1.0 / 3, 2, ahead, 2, stopZ},
        {"single 50 move", {0, 0.02, 0}, {0, 0, 50}, 1.0, 1, ahead, 2, stopZ},
        {"backwards 50", {0, 0.02, 10}, {0, 0, -50}, 1.0, 1, {{-1, 0, 4.9}, {1, 3, 5}}, 2, 5 + 0.02 - 0.05},
        {"across lanes 50", {-2, 0.02, 0}, {50, 0, 0}, 1.0, 1, {{0.9, 0, -5}, {1, 3, 5}}, 0, 0.9 - 0.12},
        {"falling 50", {0, 30, 0}, {0, -50, 0}, 1.0, 1, {{-1, 9.9, -1}, {1, 10, 1}}, 1, 10.02},
        {"diagonal 50", {0, 0.02, 0}, {3, 0, 50}, 1.0, 1, {{-5, 0, 5}, {5, 3, 5.1}}, 2, stopZ},
    };
    for (const TunnelCase& c : cases) {
        SCOPED_TRACE(c.name);
        world_ = CollisionWorld();
        solids_.clear();
        AddGround(world_, z0());
        const glm::dvec3 offset{0, 0, z0()};
        const ColliderId wall = AddSolid({c.wall.min + offset, c.wall.max + offset});
        position_ = c.start + offset;
        RunFrames(c.velocity, c.dt, c.frames);
        EXPECT_NEAR(position_[c.axis], c.expected + offset[c.axis], 1e-9);
        EXPECT_TRUE(TouchedIs(wall));
    }
}

// The runner's forward rays start 0.267 ahead of its feet and are 0.02 long; its front stops
// 0.27 ahead of its feet, so the ray reaches the face of whatever stopped it.
TEST_P(ControllerSweepTest, ForwardRaySeesTheWallItRanInto) {
    for (const double speed : {16.0, 5 * 16.0}) {
        for (const double dt : {1.0 / 60, 1.0 / 3}) {
            SCOPED_TRACE("speed " + std::to_string(speed) + " dt " + std::to_string(dt));
            world_ = CollisionWorld();
            solids_.clear();
            AddGround(world_, z0());
            const ColliderId wall = AddSolid({{-1, 0, z0() + 30}, {1, 2, z0() + 31}});
            position_ = {0, 0.02, z0()};
            auto forwardRay = [&](RayHit* hit) {
                return world_.Raycast(position_ + glm::dvec3(0, 0.35, 0.267), {0, 0, 1}, 0.02, kAll, hit);
            };
            EXPECT_FALSE(forwardRay(nullptr));
            RunFrames({0, -0.5, speed}, dt, static_cast<int>(std::ceil(40 / (speed * dt))));
            EXPECT_NEAR(position_.z, z0() + 30 - 0.27, 1e-9);
            RayHit hit;
            ASSERT_TRUE(forwardRay(&hit));
            EXPECT_EQ(hit.collider, wall);
            EXPECT_NEAR(hit.distance, 0.003, 1e-9);
            EXPECT_TRUE(last_.grounded);
        }
    }
}

struct SlideCase {
    std::string name;
    glm::dvec3 start;
    glm::dvec3 motion;  // one move
    glm::dvec3 expected;
};

TEST_P(ControllerSweepTest, SlidesAlongWhatBlocksIt) {
    AddGround(world_, z0());
    const ColliderId divider = AddSolid({{0.9, 0, z0() - 50}, {1.0, 3, z0() + 50}});
    const SlideCase cases[] = {
        {"into the lane divider", {0.5, 0.02, 0}, {1, 0, 2}, {0.78, 0.02, 2}},
        {"into the divider and the road", {0.5, 0.02, 0}, {1, -0.5, 2}, {0.78, 0.02, 2}},
        {"down onto the road", {0, 1, 0}, {0, -3, 2}, {0, 0.02, 2}},
        {"down onto the road, away from the divider", {0, 1, 0}, {-0.5, -3, -2}, {-0.5, 0.02, -2}},
    };
    for (const SlideCase& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::dvec3 offset{0, 0, z0()};
        position_ = c.start + offset;
        RunFrames(c.motion, 1.0, 1);
        EXPECT_NEAR(position_.x, c.expected.x, 1e-9);
        EXPECT_NEAR(position_.y, c.expected.y, 1e-9);
        EXPECT_NEAR(position_.z, c.expected.z + z0(), 1e-9);
        EXPECT_EQ(TouchedIs(divider), c.motion.x > 0);
    }
}

// The road streams in as separate blocks whose tops meet (or nearly meet, after float noise):
// running over the seams must never read as hitting a wall.
TEST_P(ControllerSweepTest, RunsOverSeamsBetweenRoadBlocks) {
    for (const double noise : {0.0, 1e-7, -1e-7}) {
        for (const double dt : {1.0 / 60, 1.0 / 3}) {
            for (const double skin : {0.02, 0.0}) {
                SCOPED_TRACE("noise " + std::to_string(noise) + " dt " + std::to_string(dt) + " skin " +
                             std::to_string(skin));
                shape_.skin = skin;
                world_ = CollisionWorld();
                solids_.clear();
                for (int block = 0; block < 20; ++block) {
                    const double top = block % 2 == 0 ? 0.0 : noise;
                    const double start = z0() - 20 + 10.0 * block;
                    AddSolid({{-3, -1, start}, {3, top, start + 10}});
                }
                position_ = {0, skin, z0()};
                const int frames = static_cast<int>(std::round(1.0 / dt)) * 4;
                RunFrames({0, -0.5, 16}, dt, frames);
                EXPECT_NEAR(position_.z, z0() + 16 * dt * frames, 1e-6);
                EXPECT_NEAR(position_.y, skin, 1e-6);
                EXPECT_TRUE(last_.grounded);
            }
        }
    }
}

TEST_P(ControllerSweepTest, OnlySolidsInTheMaskBlock) {
    AddGround(world_, z0());
    world_.Add({{-1, 0, z0() + 5}, {1, 3, z0() + 5.1}}, 5, false, 0);
    const glm::dvec3 start{0, 0.02, z0()};
    const MoveResult blocked = world_.MoveController(shape_, start, {0, 0, 10}, 1u << 5 | 1u);
    EXPECT_NEAR(blocked.position.z, z0() + 5 - 0.27, 1e-9);
    const MoveResult passed = world_.MoveController(shape_, start, {0, 0, 10}, ~(1u << 5));
    EXPECT_NEAR(passed.position.z, z0() + 10, 1e-9);
    EXPECT_TRUE(passed.touched.empty());
    // Standing inside a solid outside the mask is no overlap to push out of.
    const MoveResult inside = world_.MoveController(shape_, {0, 0.02, z0() + 4.9}, {0, 0, 0}, ~(1u << 5));
    EXPECT_NEAR(inside.position.z, z0() + 4.9, 1e-9);
}

struct StepCase {
    std::string name;
    double ledgeTop;       // the road is at 0 and the runner's bottom rests at 0.02
    double ceilingBottom;  // a ceiling over the whole road, or infinity for none
    double speed;
    double dt;
    bool climbs;
};

TEST_P(ControllerSweepTest, StepsUpLowLedgesWithRoomAndIsBlockedByTallOnes) {
    const double none = std::numeric_limits<double>::infinity();
    const StepCase cases[] = {
        {"curb", 0.10, none, 16, 1.0 / 60, true},
        {"just under step height", 0.02 + 0.28, none, 16, 1.0 / 60, true},
        {"curb at 80 and 3 fps", 0.20, none, 80, 1.0 / 3, true},
        {"curb at 16 and 3 fps", 0.20, none, 16, 1.0 / 3, true},
        {"just over step height", 0.02 + 0.32, none, 16, 1.0 / 60, false},
        {"crate", 1.0, none, 16, 1.0 / 60, false},
        {"curb under a low ceiling", 0.20, 1.6, 16, 1.0 / 60, false},
        {"curb under a high ceiling", 0.20, 1.9, 16, 1.0 / 60, true},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        world_ = CollisionWorld();
        solids_.clear();
        AddGround(world_, z0());
        const ColliderId ledge = AddSolid({{-1, 0, z0() + 5}, {1, c.ledgeTop, z0() + 100}});
        if (c.ceilingBottom != none) AddSolid({{-3, c.ceilingBottom, z0() - 5}, {3, 5, z0() + 100}});
        position_ = {0, 0.02, z0()};
        const double distance = 16;
        RunFrames({0, -0.5, c.speed}, c.dt, static_cast<int>(std::ceil(distance / (c.speed * c.dt))));
        EXPECT_TRUE(last_.grounded);
        if (c.climbs) {
            EXPECT_GT(position_.z, z0() + 10);
            EXPECT_NEAR(position_.y, c.ledgeTop + 0.02, 1e-9);
            EXPECT_TRUE(TouchedIs(ledge));
        } else {
            EXPECT_NEAR(position_.z, z0() + 5 - 0.27, 1e-9);
            EXPECT_NEAR(position_.y, 0.02, 1e-9);
        }
    }
}

struct GroundCase {
    std::string name;
    glm::dvec3 start;
    glm::dvec3 motion;
    bool grounded;
};

TEST_P(ControllerSweepTest, GroundedOnlyWhenRestingOnASolid) {
    AddGround(world_, z0());
    AddSolid({{1.5, 0, z0() + 10}, {2.5, 1, z0() + 14}});  // a car in the right lane
    const GroundCase cases[] = {
        {"running with gravity", {0, 0.02, 0}, glm::dvec3(0, -0.5, 16) / 60.0, true},
        {"standing still", {0, 0.02, 0}, {0, 0, 0}, true},
        {"running without gravity", {0, 0.02, 0}, glm::dvec3(0, 0, 16) / 60.0, true},
        {"high in the air", {0, 0.5, 0}, {0, 0, 0}, false},
        {"falling slowly in the air", {0, 0.5, 0}, {0, -0.1, 0.2}, false},
        {"jumping off the road", {0, 0.02, 0}, {0, 0.2, 0.27}, false},
        {"jumping off the road at 300 fps", {0, 0.02, 0}, glm::dvec3(0, 9.5, 16) / 300.0, false},
        {"jumping off the road at 1000 fps", {0, 0, 0}, glm::dvec3(0, 9.5, 16) / 1000.0, false},
        {"landing from a long fall", {0, 40, 0}, {0, -50, 0.27}, true},
        {"on the car roof", {2, 1.02, 11}, glm::dvec3(0, -0.5, 16) / 60.0, true},
        // Pressed on the roof before leaving it: grounded this frame, in the air the next.
        {"running off the car roof", {2, 1.02, 13.7}, {0, -0.01, 1}, true},
        {"just off the car roof", {2, 1.01, 14.7}, {0, -0.01, 0.3}, false},
    };
    for (const GroundCase& c : cases) {
        SCOPED_TRACE(c.name);
        position_ = c.start + glm::dvec3(0, 0, z0());
        RunFrames(c.motion, 1.0, 1);
        EXPECT_EQ(last_.grounded, c.grounded);
    }
}

TEST_P(ControllerSweepTest, TouchedListsEachSolidOnceWithItsNormal) {
    const ColliderId ground = AddGround(world_, z0());
    solids_.push_back(world_.Box(ground));
    const ColliderId curb = AddSolid({{-1, 0, z0() + 1}, {1, 0.2, z0() + 20}});
    const ColliderId divider = AddSolid({{-1.1, 0, z0() - 10}, {-1, 3, z0() + 20}});

    // Lands on the road, hits the curb's face, climbs it and lands on top of it again.
    position_ = {0, 0.02, z0()};
    RunFrames({0, -0.2, 3}, 1.0, 1);
    ASSERT_EQ(last_.touched.size(), 2u);
    EXPECT_EQ(last_.touched[0].collider, ground);
    EXPECT_EQ(last_.touched[0].normal, glm::dvec3(0, 1, 0));
    EXPECT_EQ(last_.touched[1].collider, curb);
    EXPECT_EQ(last_.touched[1].normal, glm::dvec3(0, 0, -1));
    EXPECT_NEAR(position_.y, 0.22, 1e-9);

    // Starts sunk into the curb, is pushed out onto it, presses down on it again and slides into
    // the divider.
    position_ = {-0.5, 0.15, z0() + 5};
    RunFrames({-1, -0.5, 2}, 1.0, 1);
    EXPECT_EQ(last_.touched.size(), 2u);
    EXPECT_TRUE(TouchedIs(curb));
    EXPECT_TRUE(TouchedIs(divider));
    EXPECT_NEAR(position_.x, -1 + 0.12, 1e-9);
    EXPECT_NEAR(position_.y, 0.22, 1e-9);
}

TEST_P(ControllerSweepTest, FindsEveryTriggerOnTheSweptPath) {
    auto coin = [&](double x, double z, int layer) {
        return world_.Add(BoxAround({x, 0.5, z0() + z}, {0.15, 0.15, 0.15}), layer, true, 0);
    };
    AddGround(world_, z0());
    const ColliderId c5 = coin(0, 5, 1);
    const ColliderId c20 = coin(0, 20, 1);
    const ColliderId c45 = coin(0, 45, 1);
    coin(2, 20, 1);  // other lane
    coin(0, 60, 1);  // past the end of the move
    coin(0, -2, 1);  // behind the start
    const ColliderId magnet = coin(0, 30, 4);

    // One 50-unit move (a long frame), far longer than a coin: none is skipped, none blocks.
    position_ = {0, 0.02, z0()};
    RunFrames({0, 0, 50}, 1.0, 1);
    EXPECT_NEAR(position_.z, z0() + 50, 1e-9);
    EXPECT_EQ(Sorted(last_.triggers), Sorted({c5, c20, c45, magnet}));

    // The trigger mask picks layers.
    last_ = world_.MoveController(shape_, {0, 0.02, z0()}, {0, 0, 50}, kAll, 1u << 4);
    EXPECT_EQ(Sorted(last_.triggers), Sorted({magnet}));

    // Standing still inside a coin reports it.
    last_ = world_.MoveController(shape_, {0, 0.02, z0() + 4.8}, {0, 0, 0}, kAll);
    EXPECT_EQ(Sorted(last_.triggers), Sorted({c5}));

    // Triggers follow the real path: one coin sits where the slide along a wall goes, not on the
    // straight line of the motion; another where the wall is hit, overlapped both before and
    // after the slide begins and still reported once.
    AddSolid({{0.9, 0, z0() + 70}, {1.0, 3, z0() + 90}});
    const ColliderId onSlide = coin(0.6, 80, 1);
    const ColliderId atHit = coin(0.6, 72.25, 1);
    position_ = {0.5, 0.02, z0() + 70};
    RunFrames({2, 0, 15}, 1.0, 1);
    EXPECT_NEAR(position_.x, 0.78, 1e-9);
    EXPECT_EQ(Sorted(last_.triggers), Sorted({onSlide, atHit}));
}

struct OverlapCase {
    std::string name;
    glm::dvec3 start;
    glm::dvec3 motion;
};

TEST_P(ControllerSweepTest, StartingInsideASolidEndsOutsideWithoutExploding) {
    solids_.push_back(world_.Box(AddGround(world_, z0())));
    AddSolid({{-2, 0, z0() + 10}, {2, 4, z0() + 14}});  // a block streamed in on top of the runner
    const OverlapCase cases[] = {
        {"sunk into the road", {0, -0.05, 0}, {0, 0, 0}},
        {"sunk into the road, running", {0, -0.05, 0}, glm::dvec3(0, -0.5, 16) / 60.0},
        {"deep in the block", {0, 1, 12}, {0, 0, 0}},
        {"deep in the block, running fast", {0, 1, 12}, {0, -0.5, 50}},
        {"nose in the block", {0, 0.02, 9.8}, glm::dvec3(0, -0.5, 16) / 60.0},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.name);
        position_ = c.start + glm::dvec3(0, 0, z0());
        RunFrames(c.motion, 1.0, 1);  // fails on NaN or on ending inside a solid
    }

    // Sunk by 0.05: pushed straight up by exactly that, then skin.
    position_ = {0, -0.05, z0()};
    RunFrames({0, 0, 0}, 1.0, 1);
    EXPECT_NEAR(position_.y, 0.02, 1e-9);
    EXPECT_NEAR(position_.z, z0(), 1e-9);
    EXPECT_TRUE(last_.grounded);
    // Nose 0.05 into the block's face: pushed back, not over it.
    position_ = {0, 0.02, z0() + 9.8};
    RunFrames({0, 0, 0}, 1.0, 1);
    EXPECT_NEAR(position_.z, z0() + 10 - 0.27, 1e-9);
    EXPECT_NEAR(position_.y, 0.02, 1e-9);
}

TEST_P(ControllerSweepTest, BadInputLeavesTheControllerWhereItWas) {
    AddGround(world_, z0());
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const glm::dvec3 start{0, 0.02, z0()};
    EXPECT_EQ(world_.MoveController(shape_, start, {0, nan, 1}, kAll).position, start);
    ControllerShape negative = shape_;
    negative.radius = -1;
    EXPECT_EQ(world_.MoveController(negative, start, {0, 0, 1}, kAll).position, start);
    ControllerShape broken = shape_;
    broken.height = nan;
    const MoveResult result = world_.MoveController(broken, start, {0, 0, 1}, kAll);
    EXPECT_EQ(result.position, start);
    EXPECT_TRUE(result.touched.empty());
}

INSTANTIATE_TEST_SUITE_P(NearAndFar, ControllerSweepTest, ::testing::Values(0.0, kFarZ));

}  // namespace
}  // namespace rr::physics_test
