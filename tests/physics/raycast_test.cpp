// Raycasts against the collision world: nearest hit, layer masks, triggers, rays starting inside
// a box, ray length, the runner's 0.02-long rays far down the run, and rays cast together.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <utility>
#include <vector>

#include "engine/physics/collision_world.h"
#include "tests/physics/physics_test_helpers.h"

namespace rr {
namespace {

using physics_test::BoxAround;
using physics_test::kFarZ;

// Casts rays at a few boxes in a CollisionWorld and checks the hits against distances that follow
// from the box geometry; the batch test instead takes single Raycast calls as its reference for
// RaycastEach. The parameter is a depth added to the z of boxes and origins alike, so the expected
// distances are the same at both depths and a difference means lost precision. GoogleTest builds a
// new fixture for every test and parameter, so each run starts with an empty world and adds its
// own colliders.
class RaycastTest : public ::testing::TestWithParam<double> {
protected:
    double z0() const { return GetParam(); }
    CollisionWorld world_;
};

TEST_P(RaycastTest, ReportsNearestSolidWithDistancePointNormalAndId) {
    // The farther box goes in first, so a query that stopped at the first collider added would
    // report the wrong one. The faces towards the origin lie at 9 - 0.5 = 8.5 and 5 - 0.5 = 4.5.
    const ColliderId far = world_.Add(BoxAround({0, 0.5, z0() + 9}, {0.5, 0.5, 0.5}), 0, false, 7);
    const ColliderId near = world_.Add(BoxAround({0, 0.5, z0() + 5}, {0.5, 0.5, 0.5}), 0, false, 8);
    RayHit hit;
    ASSERT_TRUE(world_.Raycast({0, 0.5, z0()}, {0, 0, 1}, 20.0, CollisionWorld::kAllLayers, &hit));
    EXPECT_EQ(hit.collider, near);
    EXPECT_NE(hit.collider, far);
    EXPECT_EQ(world_.UserData(hit.collider), 8u);
    EXPECT_NEAR(hit.distance, 4.5, 1e-9);
    EXPECT_NEAR(hit.point.z, z0() + 4.5, 1e-9);
    EXPECT_EQ(hit.normal, glm::dvec3(0, 0, -1));

    // Across the lanes and downwards too.
    ASSERT_TRUE(world_.Raycast({-3, 0.5, z0() + 9}, {1, 0, 0}, 10.0, CollisionWorld::kAllLayers, &hit));
    // At depth 9 the nearer box, which ends at 5.5, is out of the way. The ray runs from x = -3 to
    // the face at x = -0.5, hence 2.5.
    EXPECT_EQ(hit.collider, far);
    EXPECT_NEAR(hit.distance, 2.5, 1e-9);
    EXPECT_EQ(hit.normal, glm::dvec3(-1, 0, 0));
    ASSERT_TRUE(world_.Raycast({0.2, 5, z0() + 5.1}, {0, -1, 0}, 10.0, CollisionWorld::kAllLayers, &hit));
    // Off the box's centre in x and z but still over its top at y = 1, so the drop from y = 5 is
    // 4.
    EXPECT_EQ(hit.collider, near);
    EXPECT_NEAR(hit.distance, 4.0, 1e-9);
}

TEST_P(RaycastTest, LayerMaskSelectsWhichSolidsAreSeen) {
    // The layer 3 box stands in front of the layer 0 one, so masking it out has to let the ray
    // through to the box behind instead of ending the search.
    const ColliderId onLayer3 = world_.Add(BoxAround({0, 0.5, z0() + 5}, {0.5, 0.5, 0.5}), 3, false, 0);
    const ColliderId onLayer0 = world_.Add(BoxAround({0, 0.5, z0() + 9}, {0.5, 0.5, 0.5}), 0, false, 0);
    struct Case {
        uint32_t mask;
        bool hits;
        // Read only when a hit is expected; the missing cases leave it default.
        ColliderId expected;
    };
    const Case cases[] = {
        {CollisionWorld::kAllLayers, true, onLayer3},
        {1u << 3, true, onLayer3},
        {~(1u << 3), true, onLayer0},
        {1u << 5, false, {}},
        {0u, false, {}},
    };
    for (const Case& c : cases) {
        RayHit hit;
        EXPECT_EQ(world_.Raycast({0, 0.5, z0()}, {0, 0, 1}, 20.0, c.mask, &hit), c.hits) << c.mask;
        if (c.hits) {
            EXPECT_EQ(hit.collider, c.expected) << c.mask;
        }
    }
}

TEST_P(RaycastTest, TriggersAreIgnored) {
    // The trigger spans depths 2 to 4. Both checks for no hit must come before the solid is added,
    // since that box lies within reach of the same rays.
    world_.Add(BoxAround({0, 0.5, z0() + 3}, {1, 1, 1}), 0, true, 0);
    EXPECT_FALSE(world_.Raycast({0, 0.5, z0()}, {0, 0, 1}, 20.0, CollisionWorld::kAllLayers));
    // Starting inside the trigger is not a hit either.
    EXPECT_FALSE(world_.Raycast({0, 0.5, z0() + 3}, {0, 0, 1}, 20.0, CollisionWorld::kAllLayers));

    // The trigger stays in place in front, so this hit at 8 - 0.5 = 7.5 shows that the ray passes
    // through it.
    const ColliderId solid = world_.Add(BoxAround({0, 0.5, z0() + 8}, {0.5, 0.5, 0.5}), 0, false, 0);
    RayHit hit;
    ASSERT_TRUE(world_.Raycast({0, 0.5, z0()}, {0, 0, 1}, 20.0, CollisionWorld::kAllLayers, &hit));
    EXPECT_EQ(hit.collider, solid);
    EXPECT_NEAR(hit.distance, 7.5, 1e-9);
}

TEST_P(RaycastTest, RayStartingInsideASolidHitsAtDistanceZero) {
    const ColliderId box = world_.Add(BoxAround({0, 0.5, z0() + 5}, {0.5, 0.5, 2}), 0, false, 0);
    // Every face is at least 0.4 away, far beyond the ray's 0.02, so a hit can come only from the
    // start point being inside.
    const glm::dvec3 origin{0.1, 0.4, z0() + 5.5};
    for (const glm::dvec3 dir : {glm::dvec3(0, 0, 1), glm::dvec3(0, 0, -1), glm::dvec3(0, 1, 0)}) {
        RayHit hit;
        ASSERT_TRUE(world_.Raycast(origin, dir, 0.02, CollisionWorld::kAllLayers, &hit));
        EXPECT_EQ(hit.collider, box);
        EXPECT_EQ(hit.distance, 0.0);
        EXPECT_EQ(hit.point, origin);
        // No face is crossed, so the expected normal is the ray's direction reversed, whichever
        // way it points.
        EXPECT_EQ(hit.normal, -dir);
    }
}

TEST_P(RaycastTest, MaxDistanceLimitsTheRay) {
    // Face at distance 5 from the origin along +z, along +x and along the diagonal (x = z).
    world_.Add({{-0.5, 0, z0() + 5}, {0.5, 1, z0() + 6}}, 0, false, 0);
    // Serves the sideways and diagonal rays. From x = 0, z = 15.5 the diagonal gains 5 on both
    // axes and meets the face x = 5 at z = 20.5, after 5 * sqrt(2), about 7.07.
    world_.Add({{5, 0, z0() + 20}, {6, 1, z0() + 21}}, 0, false, 0);
    struct Case {
        glm::dvec3 origin;
        glm::dvec3 dir;
        double length;
        bool hits;
        double distance;
    };
    const double diag = std::sqrt(0.5);
    // Origins are relative to z0(). A length of exactly 5.0 counts as a hit, so the ray's end is
    // inclusive, and an infinite length is valid.
    const Case cases[] = {
        {{0, 0.5, 0}, {0, 0, 1}, 4.99, false, 0},
        {{0, 0.5, 0}, {0, 0, 1}, 5.0, true, 5},
        {{0, 0.5, 0}, {0, 0, 1}, 5.01, true, 5},
        {{0, 0.5, 0}, {0, 0, -1}, 100.0, false, 0},
        {{0, 0.5, 20.5}, {1, 0, 0}, 4.99, false, 0},
        {{0, 0.5, 20.5}, {1, 0, 0}, 5.01, true, 5},
        {{0, 0.5, 15.5}, {diag, 0, diag}, 5 * std::sqrt(2.0) - 0.01, false, 0},
        {{0, 0.5, 15.5}, {diag, 0, diag}, 5 * std::sqrt(2.0) + 0.01, true, 5 * std::sqrt(2.0)},
        {{0, 0.5, 0}, {0, 0, 1}, std::numeric_limits<double>::infinity(), true, 5},
    };
    for (const Case& c : cases) {
        const glm::dvec3 origin = c.origin + glm::dvec3(0, 0, z0());
        RayHit hit;
        EXPECT_EQ(world_.Raycast(origin, c.dir, c.length, CollisionWorld::kAllLayers, &hit), c.hits)
            << "origin z " << c.origin.z << " length " << c.length;
        if (c.hits) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-9);
        }
    }
}

// The runner's forward rays are 0.02 long: a face 0.003 past the origin is hit and one 0.0005
// past the ray's end is not, also a million units down the run.
TEST_P(RaycastTest, ShortRaysKeepTheirPrecisionFarDownTheRun) {
    // Near a million, neighbouring doubles are about 1e-10 apart but neighbouring floats 0.0625,
    // so world coordinates held as floats would lose this 0.003 gap.
    const glm::dvec3 origin{0, 0.35, z0() + 0.267};
    const ColliderId wall = world_.Add({{-1, 0, z0() + 0.270}, {1, 2, z0() + 0.370}}, 0, false, 0);
    RayHit hit;
    ASSERT_TRUE(world_.Raycast(origin, {0, 0, 1}, 0.02, CollisionWorld::kAllLayers, &hit));
    EXPECT_EQ(hit.collider, wall);
    EXPECT_NEAR(hit.distance, 0.003, 1e-9);

    // The ray ends at 0.267 + 0.02 = 0.287, just short of the new face at 0.2875. The collider is
    // moved, not added again, so a query still using its old bounds would report a hit.
    world_.Move(wall, {{-1, 0, z0() + 0.2875}, {1, 2, z0() + 0.3875}});
    EXPECT_FALSE(world_.Raycast(origin, {0, 0, 1}, 0.02, CollisionWorld::kAllLayers));
}

TEST_P(RaycastTest, BadRaysReportNoHit) {
    // A box sits straight ahead, 4.5 away, so the misses below come from the bad input and not
    // from an empty path.
    world_.Add(BoxAround({0, 0.5, z0() + 5}, {0.5, 0.5, 0.5}), 0, false, 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(world_.Raycast({0, 0.5, z0()}, {0, 0, 0}, 20.0, CollisionWorld::kAllLayers));
    EXPECT_FALSE(world_.Raycast({0, 0.5, z0()}, {0, nan, 1}, 20.0, CollisionWorld::kAllLayers));
    EXPECT_FALSE(world_.Raycast({nan, 0.5, z0()}, {0, 0, 1}, 20.0, CollisionWorld::kAllLayers));
    EXPECT_FALSE(world_.Raycast({0, 0.5, z0()}, {0, 0, 1}, -1.0, CollisionWorld::kAllLayers));
    EXPECT_FALSE(world_.Raycast({0, 0.5, z0()}, {0, 0, 1}, nan, CollisionWorld::kAllLayers));
    // A direction that is not unit length is normalised, so distances stay in world units.
    RayHit hit;
    ASSERT_TRUE(world_.Raycast({0, 0.5, z0()}, {0, 0, 3}, 20.0, CollisionWorld::kAllLayers, &hit));
    // Were the direction used as given, the result would be 4.5 / 3 = 1.5.
    EXPECT_NEAR(hit.distance, 4.5, 1e-9);
}

// Rays cast together get the distances each gets alone: rays from other depths than the rest
// (so boxes the walk passes lie outside some rays' stretch), from inside a box, along a diagonal,
// on a masked layer, past their length, and bad ones among good ones.
TEST_P(RaycastTest, RaycastEachAnswersEveryRayAsRaycastDoes) {
    world_.Add(BoxAround({0, 0.5, z0() + 5}, {0.5, 0.5, 0.5}), 0, false, 0);
    world_.Add(BoxAround({0, 0.5, z0() + 30}, {0.5, 0.5, 2}), 0, false, 0);
    world_.Add(BoxAround({2, 1.2, z0() + 12}, {0.5, 0.2, 0.5}), 0, false, 0);
    world_.Add(BoxAround({2, 0.5, z0() + 8}, {0.5, 0.5, 0.5}), 3, false, 0);
    world_.Add(BoxAround({-2, 0.5, z0() + 3}, {0.5, 0.5, 0.5}), 0, true, 0);
    // A ground slab with its top at y = 0. The origin at y = -0.5 starts inside it and gets
    // distance 0.
    world_.Add({{-10, -1, z0() - 100}, {10, 0, z0() + 1000}}, 0, false, 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        glm::dvec3 dir;
        double length;
        uint32_t mask;
        std::vector<glm::dvec3> origins;  // from z0()
    };
    // In the first batch the origin at depth 6 is past the first box and 22 short of the second's
    // face at 28, so a length of 20 finds nothing, while the one at depth 20 hits it after 8. In
    // the third, the length 4.5 ends exactly on the face for the first origin.
    const Case cases[] = {
        {{0, 0, 1},
         20,
         CollisionWorld::kAllLayers,
         {{0, 0.5, 0}, {0, 0.5, 6}, {0, 0.5, 5.2}, {2, 1.2, 0}, {2, 0.5, 0}, {-2, 0.5, 0}, {0, 0.5, 20}, {0, -0.5, 2}}},
        {{0, 0, 1}, 20, ~(1u << 3), {{0, 0.5, 0}, {2, 0.5, 0}, {2, 1.2, 9}}},
        {{0, 0, 1}, 4.5, CollisionWorld::kAllLayers, {{0, 0.5, 0}, {0, 0.5, 0.01}, {0, 0.5, 24}}},
        {{1, 0, 0},
         3,
         CollisionWorld::kAllLayers,
         {{-1, 0.5, 5}, {-1, 0.5, 8}, {-1, 1.2, 12}, {-1, 0.5, 9.6}, {-3, 0.5, 3}}},
        {{std::sqrt(0.5), 0, std::sqrt(0.5)},
         30,
         CollisionWorld::kAllLayers,
         {{-5, 0.5, 0}, {-3, 1.2, 7}, {1, 0.5, 1}}},
        {{0, 0, -1}, 40, CollisionWorld::kAllLayers, {{0, 0.5, 40}, {nan, 0.5, 40}, {2, 1.2, 40}}},
    };
    for (const Case& c : cases) {
        std::vector<glm::dvec3> origins;
        for (const glm::dvec3& o : c.origins) origins.push_back(o + glm::dvec3(0, 0, z0()));
        // No query yields -1, so a slot that RaycastEach leaves unwritten fails the comparison.
        std::vector<double> nearest(origins.size(), -1.0);
        world_.RaycastEach(origins, c.dir, c.length, c.mask, nearest);
        for (size_t i = 0; i < origins.size(); ++i) {
            RayHit hit;
            const bool hits = world_.Raycast(origins[i], c.dir, c.length, c.mask, &hit);
            // Compared exactly, with a miss given as infinity. The NaN origin must affect its own
            // slot alone, and a NaN result would fail too, as NaN equals nothing.
            EXPECT_EQ(nearest[i], hits ? hit.distance : std::numeric_limits<double>::infinity())
                << "direction " << c.dir.x << " " << c.dir.z << ", ray " << i;
        }
    }
    // A direction or a length no ray has: nothing for any of them.
    std::vector<glm::dvec3> origins{{0, 0.5, z0()}, {2, 1.2, z0()}};
    std::vector<double> nearest(2, -1.0);
    for (const auto& [dir, length] : {std::pair{glm::dvec3(0, 0, 0), 20.0}, std::pair{glm::dvec3(0, 0, 1), -1.0},
                                      std::pair{glm::dvec3(0, 0, 1), nan}}) {
        // Here the input shared by the batch is bad, so every slot must be written as a miss
        // rather than left as it was.
        world_.RaycastEach(origins, dir, length, CollisionWorld::kAllLayers, nearest);
        EXPECT_EQ(nearest, std::vector<double>(2, std::numeric_limits<double>::infinity()));
    }
}

// Runs every test above twice, at depth 0 and at a million; a TEST_P without an instantiation has
// no parameters to run with.
INSTANTIATE_TEST_SUITE_P(NearAndFar, RaycastTest, ::testing::Values(0.0, kFarZ));

}  // namespace
}  // namespace rr
