// Collider lifecycle: Move, SetEnabled, Remove, stale ids after slot reuse, bad boxes, and the
// broadphase staying exact while blocks stream past as in a run (checked against brute force).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <random>
#include <vector>

#include "engine/physics/collision_world.h"
#include "tests/physics/physics_test_helpers.h"

namespace rr::physics_test {
namespace {

// Runs a collision world through the life of its colliders: adding, moving, disabling, removing
// and reusing slots, with rays and controller moves as the witnesses. Each test gets a fresh world
// and runs twice, at z 0 and at a far z, with positions given relative to that start so that lost
// precision shows up. The last test keeps its own list of boxes beside the world, applies each
// change to both, and compares the world's raycasts with a plain search of the list.
class ColliderLifecycleTest : public ::testing::TestWithParam<double> {
protected:
    double z0() const { return GetParam(); }
    bool RayHitsAlongZ(double x, ColliderId* id = nullptr) const {
        RayHit hit;
        const bool hits = world_.Raycast({x, 0.5, z0()}, {0, 0, 1}, 100.0, CollisionWorld::kAllLayers, &hit);
        // The id is written only on a hit, so after a miss the caller's variable keeps its old
        // value.
        if (hits && id) *id = hit.collider;
        return hits;
    }
    CollisionWorld world_;
};

TEST_P(ColliderLifecycleTest, MoveRelocatesTheCollider) {
    const Aabb first = BoxAround({0, 0.5, z0() + 10}, {0.5, 0.5, 0.5});
    const ColliderId car = world_.Add(first, 2, false, 42);
    EXPECT_EQ(world_.Box(car).min, first.min);

    // A car changing lanes from x = 0 to x = 2, then many small moves like a car driving.
    world_.Move(car, BoxAround({2, 0.5, z0() + 10}, {0.5, 0.5, 0.5}));
    // Nothing may remain at the old place: the box now covers x 1.5 to 2.5, and a ray at x 0 would
    // meet only a leftover entry.
    EXPECT_FALSE(RayHitsAlongZ(0));
    ColliderId seen;
    ASSERT_TRUE(RayHitsAlongZ(2, &seen));
    EXPECT_EQ(seen, car);
    for (int frame = 0; frame < 300; ++frame) {
        world_.Move(car, BoxAround({2, 0.5, z0() + 10 + frame * 0.2}, {0.5, 0.5, 0.5}));
    }
    RayHit hit;
    ASSERT_TRUE(world_.Raycast({2, 0.5, z0()}, {0, 0, 1}, 100.0, CollisionWorld::kAllLayers, &hit));
    // The last frame is 299, which puts the centre at 10 + 59.8 = 69.8 and the near face half a
    // unit closer, at 69.3.
    EXPECT_NEAR(hit.distance, 10 + 299 * 0.2 - 0.5, 1e-9);
    EXPECT_EQ(world_.UserData(car), 42u);

    // A move that changes the box's length class (a block stretched) is found as well.
    world_.Move(car, {{1.5, 0, z0() + 30}, {2.5, 1, z0() + 90}});
    ASSERT_TRUE(world_.Raycast({2, 0.5, z0()}, {0, 0, 1}, 100.0, CollisionWorld::kAllLayers, &hit));
    EXPECT_NEAR(hit.distance, 30, 1e-9);
}

TEST_P(ColliderLifecycleTest, DisabledCollidersAreInvisibleUntilEnabled) {
    AddGround(world_, z0());
    const ColliderId wall = world_.Add({{-1, 0, z0() + 5}, {1, 2, z0() + 5.1}}, 0, false, 0);
    const ColliderId coin = world_.Add(BoxAround({0, 0.5, z0() + 3}, {0.15, 0.15, 0.15}), 1, true, 0);
    world_.SetEnabled(wall, false);
    world_.SetEnabled(coin, false);
    // The ray runs parallel to the road and above it, and triggers do not stop rays, so the
    // disabled wall is what this checks.
    EXPECT_FALSE(RayHitsAlongZ(0));
    const ControllerShape shape = RunnerShape();
    const glm::dvec3 start{0, 0.02, z0()};
    MoveResult moved = world_.MoveController(shape, start, {0, 0, 10}, CollisionWorld::kAllLayers);
    EXPECT_NEAR(moved.position.z, z0() + 10, 1e-9);
    EXPECT_TRUE(moved.triggers.empty());

    world_.SetEnabled(wall, true);
    world_.SetEnabled(coin, true);
    EXPECT_TRUE(RayHitsAlongZ(0));
    moved = world_.MoveController(shape, start, {0, 0, 10}, CollisionWorld::kAllLayers);
    // The runner's front is 0.25 ahead of its position and a skin of 0.02 stays free, so it stops
    // at 4.73, having already swept through the coin at 3.
    EXPECT_NEAR(moved.position.z, z0() + 5 - 0.27, 1e-9);
    ASSERT_EQ(moved.triggers.size(), 1u);
    EXPECT_EQ(moved.triggers[0], coin);
}

TEST_P(ColliderLifecycleTest, StaleIdsAreNoOpsAfterTheSlotIsReused) {
    const ColliderId old = world_.Add(BoxAround({0, 0.5, z0() + 10}, {0.5, 0.5, 0.5}), 0, false, 1);
    world_.Remove(old);
    EXPECT_FALSE(world_.IsAlive(old));
    EXPECT_FALSE(RayHitsAlongZ(0));

    const ColliderId reused = world_.Add(BoxAround({0, 0.5, z0() + 20}, {0.5, 0.5, 0.5}), 0, false, 2);
    EXPECT_EQ(reused.index, old.index);  // the slot is recycled, only the generation tells them apart
    EXPECT_NE(reused, old);

    // If stale ids were matched by index alone, this would drag the new box to z 3 and the ray
    // below would report 2.5 instead of 19.5.
    world_.Move(old, BoxAround({0, 0.5, z0() + 3}, {0.5, 0.5, 0.5}));
    world_.SetEnabled(old, false);
    world_.Remove(old);
    world_.Remove(ColliderId{});
    // An index far beyond the slots in use must be turned away before it is used for a lookup.
    world_.Move(ColliderId{12345, 1}, BoxAround({0, 0.5, z0() + 3}, {0.5, 0.5, 0.5}));

    EXPECT_TRUE(world_.IsAlive(reused));
    // A stale id reads as 0, the same as a collider stored with 0, so the two boxes here carry 1
    // and 2 to be told apart.
    EXPECT_EQ(world_.UserData(old), 0u);
    EXPECT_EQ(world_.UserData(reused), 2u);
    RayHit hit;
    ASSERT_TRUE(world_.Raycast({0, 0.5, z0()}, {0, 0, 1}, 100.0, CollisionWorld::kAllLayers, &hit));
    EXPECT_EQ(hit.collider, reused);
    EXPECT_NEAR(hit.distance, 19.5, 1e-9);
}

TEST_P(ColliderLifecycleTest, BadBoxesAndLayersDoNotBreakTheWorld) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // min and max given the wrong way round on z and x.
    const ColliderId swapped = world_.Add({{0.5, 0, z0() + 11}, {-0.5, 1, z0() + 10}}, 0, false, 0);
    // The NaN box still gets an id but takes part in nothing: the ray passes z 2 to 3 and hits the
    // swapped box at 10, and the controller later moves freely from 2.5 to 3.5.
    const ColliderId broken = world_.Add({{nan, 0, z0() + 2}, {1, 1, z0() + 3}}, 0, false, 0);
    // Layer 40 does not fit a 32-bit mask, so it is stored as layer 31, which the ray with only
    // bit 31 set then finds.
    const ColliderId clamped = world_.Add(BoxAround({2, 0.5, z0() + 10}, {0.5, 0.5, 0.5}), 40, false, 0);

    RayHit hit;
    ASSERT_TRUE(world_.Raycast({0, 0.5, z0()}, {0, 0, 1}, 100.0, CollisionWorld::kAllLayers, &hit));
    EXPECT_EQ(hit.collider, swapped);
    EXPECT_NEAR(hit.distance, 10, 1e-9);
    EXPECT_TRUE(world_.Raycast({2, 0.5, z0()}, {0, 0, 1}, 100.0, 1u << 31));
    const MoveResult moved =
        world_.MoveController(RunnerShape(), {0, 0.5, z0() + 2.5}, {0, 0, 1}, CollisionWorld::kAllLayers);
    EXPECT_NEAR(moved.position.z, z0() + 3.5, 1e-9);

    // A broken box can be repaired by moving it.
    world_.Move(broken, BoxAround({0, 0.5, z0() + 5}, {0.5, 0.5, 0.5}));
    ASSERT_TRUE(world_.Raycast({0, 0.5, z0()}, {0, 0, 1}, 100.0, CollisionWorld::kAllLayers, &hit));
    EXPECT_EQ(hit.collider, broken);
    EXPECT_TRUE(world_.IsAlive(clamped));
}

// Reference raycast over every box, as the broadphase must agree with it exactly.
struct Mirror {
    ColliderId id;
    // This copy must change together with the world's collider; otherwise the comparison tests two
    // different scenes.
    Aabb box;
    bool trigger;
    bool enabled;
};

// Each axis gives the stretch of the ray lying between the box's two faces, and the ray hits if
// the three stretches overlap. A ray along z from 0 meets a box at z 10 to 11 with enter 10 and
// exit 11. The nearest hit wins, and distance is left untouched if there is none.
bool BruteForceRay(const std::vector<Mirror>& boxes, glm::dvec3 origin, glm::dvec3 dir, double length,
                   double* distance) {
    bool found = false;
    for (const Mirror& m : boxes) {
        if (m.trigger || !m.enabled) continue;
        double enter = -std::numeric_limits<double>::infinity();
        double exit = std::numeric_limits<double>::infinity();
        bool miss = false;
        for (int a = 0; a < 3 && !miss; ++a) {
            // A ray parallel to this pair of faces never crosses them, so it only has to start
            // between them, edges included. Dividing would give NaN for a start exactly on a face.
            if (dir[a] == 0.0) {
                miss = origin[a] < m.box.min[a] || origin[a] > m.box.max[a];
                continue;
            }
            const double t1 = (m.box.min[a] - origin[a]) / dir[a];
            const double t2 = (m.box.max[a] - origin[a]) / dir[a];
            // Taking the smaller value as the entry also handles rays that run backwards, where
            // the max face is met first.
            enter = std::max(enter, std::min(t1, t2));
            exit = std::min(exit, std::max(t1, t2));
        }
        if (miss || enter > exit || exit < 0 || enter > length) continue;
        // A ray starting inside a box has a negative entry, which counts as a hit at distance 0.
        const double d = std::max(enter, 0.0);
        if (!found || d < *distance) *distance = d;
        found = true;
    }
    return found;
}

// ~500 colliders alive while the run streams: blocks of obstacles and coins of very different
// lengths added ahead and removed behind, cars moving every frame, some boxes disabled, one
// box far longer than the rest.
TEST_P(ColliderLifecycleTest, BroadphaseMatchesBruteForceWhileBlocksStream) {
    // The fixed seed makes a failing frame repeatable. All choices draw from this one generator,
    // so adding or reordering a draw changes everything after it.
    std::mt19937 rng(1234);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<Mirror> alive;
    auto addRandom = [&](double z) {
        const double kind = unit(rng);
        // Half the boxes are 0.05 to 1.05 long, four in ten are 2 to 22, and the rest are 60 to
        // 360.
        const double length = kind < 0.5 ? 0.05 + unit(rng) : (kind < 0.9 ? 2 + 20 * unit(rng) : 60 + 300 * unit(rng));
        const double x = -2.0 + 2.0 * std::floor(3 * unit(rng));
        const Aabb box{{x - 0.5, 0.5 * unit(rng), z}, {x + 0.5, 0.6 + unit(rng), z + length}};
        const bool trigger = unit(rng) < 0.3;
        alive.push_back({world_.Add(box, 0, trigger, 0), box, trigger, true});
    };
    const Aabb longest{{-9, 0.25, z0() - 1e7}, {-8, 0.75, z0() + 1e7}};
    alive.push_back({world_.Add(longest, 0, false, 0), longest, false, true});
    double frontier = z0();
    while (alive.size() < 500) addRandom(frontier += 0.6 * unit(rng));

    int checked = 0;
    for (int frame = 0; frame < 400; ++frame) {
        const double chicken = z0() + frame * 0.8;
        // Stream: drop what is well behind, add ahead.
        for (size_t i = 0; i < alive.size();) {
            if (alive[i].box.max.z < chicken - 30 && alive[i].box.max.z - alive[i].box.min.z < 1e6) {
                world_.Remove(alive[i].id);
                // The last entry fills the gap, and i stays where it is so that this entry is
                // examined too.
                alive[i] = alive.back();
                alive.pop_back();
            } else {
                ++i;
            }
        }
        while (alive.size() < 500) addRandom(frontier += 0.6 * unit(rng));
        // Cars drive towards the chicken and some boxes blink.
        for (int k = 0; k < 10; ++k) {
            // Any box may be picked, disabled ones and triggers included, so moving a disabled
            // collider must keep its new place for when it is enabled again.
            Mirror& m = alive[rng() % alive.size()];
            const double dz = -0.3 * unit(rng);
            m.box.min.z += dz;
            m.box.max.z += dz;
            world_.Move(m.id, m.box);
        }
        Mirror& blink = alive[rng() % alive.size()];
        blink.enabled = !blink.enabled;
        world_.SetEnabled(blink.id, blink.enabled);

        for (int r = 0; r < 8; ++r) {
            const glm::dvec3 origin{-3 + 6 * unit(rng), 1.2 * unit(rng), chicken + 40 * unit(rng)};
            // Even rays have exact zeros in x and y, which exercises the parallel case; odd ones
            // point in random directions.
            const bool alongZ = r % 2 == 0;
            const glm::dvec3 dir =
                glm::normalize(alongZ ? glm::dvec3(0, 0, unit(rng) < 0.8 ? 1 : -1)
                                      : glm::dvec3(unit(rng) - 0.5, unit(rng) - 0.5, unit(rng) - 0.5));
            const double length = r < 4 ? 0.02 + unit(rng) : 100 * unit(rng);
            double expected = 0;
            RayHit hit;
            const bool wanted = BruteForceRay(alive, origin, dir, length, &expected);
            ASSERT_EQ(world_.Raycast(origin, dir, length, CollisionWorld::kAllLayers, &hit), wanted)
                << "frame " << frame << " ray " << r;
            // Distances are compared but not ids, since boxes can tie: a ray starting inside two
            // of them is at distance 0 from both.
            if (wanted) {
                ASSERT_NEAR(hit.distance, expected, 1e-9) << "frame " << frame << " ray " << r;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 500);  // the rays really met boxes, so the comparison had teeth
}

INSTANTIATE_TEST_SUITE_P(NearAndFar, ColliderLifecycleTest, ::testing::Values(0.0, kFarZ));

}  // namespace
}  // namespace rr::physics_test
