// Every obstacle block, and every pair that can follow each other, has a way through at the
// paces of the first twenty minutes of a run, at 30 to 300 frames per second, and warns a person
// of each solid in time to react.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "autoplay/autopilot.h"
#include "content/templates/block_templates.h"
#include "tools/fairness_checker.h"

namespace rr {
namespace {

std::vector<float> FrameTimes() {
    std::vector<float> dts;
    for (float pace : FairnessChecker::kPaces)
        for (float fps : FairnessChecker::kFrameRates) dts.push_back(pace / fps);
    return dts;
}

void ExpectPassable(const std::vector<const BlockMap*>& blocks) {
    const FairnessChecker checker(blocks);
    for (float dt : FrameTimes())
        for (int lane = 0; lane < 3; ++lane) {
            const FairnessChecker::Result r = checker.Walk(lane, dt);
            EXPECT_TRUE(r.passable) << checker.Describe(r, lane, dt);
        }
}

// Each obstacle block and the first run's lesson, one test each so that they can run side by side.
class FairnessBlocks : public ::testing::TestWithParam<std::string> {};

const BlockMap* Named(const std::string& name) {
    for (BlockMap::Kind kind : {BlockMap::Kind::Obstacle, BlockMap::Kind::Lesson})
        for (const BlockMap* b : BlockMapsOf(kind))
            if (b->name == name) return b;
    return nullptr;
}

TEST_P(FairnessBlocks, HasAWayThroughFromEveryLane) {
    const BlockMap* block = Named(GetParam());
    ASSERT_NE(block, nullptr);
    ExpectPassable({block});
}

std::vector<std::string> BlockNames(std::initializer_list<BlockMap::Kind> kinds) {
    std::vector<std::string> names;
    for (BlockMap::Kind kind : kinds)
        for (const BlockMap* b : BlockMapsOf(kind)) names.push_back(b->name);
    return names;
}

std::string NameOf(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

INSTANTIATE_TEST_SUITE_P(Blocks, FairnessBlocks,
                         ::testing::ValuesIn(BlockNames({BlockMap::Kind::Obstacle, BlockMap::Kind::Lesson})), NameOf);

// The sanitizer build walks some twenty times slower and is there for memory faults, not for
// the road: it follows each block with a few others (a different few for each block), the plain
// build with every other block.
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kFollowersChecked = 3;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr size_t kFollowersChecked = 3;
#else
constexpr size_t kFollowersChecked = SIZE_MAX;
#endif
#else
constexpr size_t kFollowersChecked = SIZE_MAX;
#endif

// Where one block meets the next: the paths through the first block as they stand a little
// before its end go on into the second, at the slowest and the fastest frame times, until a clear
// stretch past the meeting (from there on the walk is the second block's own). One test for each
// first block, so that they can run side by side.
class FairnessPairs : public ::testing::TestWithParam<std::string> {};

TEST_P(FairnessPairs, EveryBlockThatCanFollowItHasAWayThrough) {
    const auto blocks = BlockMapsOf(BlockMap::Kind::Obstacle);
    const size_t n = blocks.size();
    const size_t i =
        std::find_if(blocks.begin(), blocks.end(), [](const BlockMap* b) { return b->name == GetParam(); }) -
        blocks.begin();
    ASSERT_LT(i, n);
    const BlockMap* a = blocks[i];
    constexpr auto& paces = FairnessChecker::kPaces;
    const float dts[] = {paces[0] / 300, paces[std::size(paces) - 1] / 30};
    const FairnessChecker first({a});
    for (float dt : dts)
        for (int lane = 0; lane < 3; ++lane) {
            const auto paths = first.PathsAt(lane, dt, a->length() - 24);
            // The spawner never lays one block twice running: the followers start one on.
            for (size_t k = 1; k < n && k <= kFollowersChecked; ++k) {
                const BlockMap* b = blocks[(i + k) % n];
                const FairnessChecker pair({a, b});
                const FairnessChecker::Result r = pair.WalkFrom(*paths, a->length());
                EXPECT_TRUE(r.passable) << pair.Describe(r, lane, dt);
            }
        }
}

INSTANTIATE_TEST_SUITE_P(FirstBlocks, FairnessPairs, ::testing::ValuesIn(BlockNames({BlockMap::Kind::Obstacle})),
                         NameOf);

TEST(Fairness, EveryObstacleBlockWarnsAPersonOfEachSolidInTime) {
    const FairnessChecker::HumanModel human;
    for (const BlockMap* b : BlockMapsOf(BlockMap::Kind::Obstacle)) {
        const FairnessChecker checker({b});
        for (const std::string& refusal : checker.Refusals(human)) ADD_FAILURE() << refusal;
    }
}

// The autopilot's human players know of what the prover's person sees: the road as the camera
// shows it, a low barrier showing last.
TEST(Fairness, TheHumanPlayerModelsSeeAsFarAsThePerson) {
    const FairnessChecker::HumanModel human;
    EXPECT_NEAR(human.viewDistance, 54.0, 0.05);
    for (const Autopilot::Skill& skill : {Autopilot::kCasual, Autopilot::kNew})
        EXPECT_EQ(skill.view, static_cast<float>(human.viewDistance));
}

// A started car comes on at its speed from its trigger: cut the trigger short and the time from
// its setting off to the last lane change falls under a person's reaction.
TEST(Fairness, ACarWhoseTriggerLeavesAFifthOfASecondIsRefusedNamingWhere) {
    const auto blocks = BlockMapsOf(BlockMap::Kind::Obstacle);
    const auto car =
        std::find_if(blocks.begin(), blocks.end(), [](const BlockMap* b) { return b->name == "oncoming_car"; });
    ASSERT_NE(car, blocks.end());
    BlockMap cut = **car;
    cut.name = "oncoming_car_cut";
    cut.carTrigger = 18.5f;
    const FairnessChecker::HumanModel human;
    const FairnessChecker checker({&cut});
    double least = 1e9;
    for (const FairnessChecker::Warning& w : checker.Warnings(human)) least = std::min(least, w.seconds);
    EXPECT_NEAR(least, 0.2, 0.02);
    const std::vector<std::string> refusals = checker.Refusals(human);
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_NE(refusals[0].find("oncoming_car_cut, lane 1, z 52.2"), std::string::npos) << refusals[0];
    EXPECT_NE(refusals[0].find("pace 3.0"), std::string::npos) << refusals[0];
    EXPECT_NE(refusals[0].find("s short of the reaction time"), std::string::npos) << refusals[0];
}

BlockMap Parsed(const std::string& text) {
    BlockMap map;
    std::string error;
    EXPECT_TRUE(BlockMap::Parse("content/blocks/unfair.block", text, &map, &error)) << error;
    return map;
}

std::string Repeat(const std::string& row, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += row;
    return out;
}

// `blank` empty rows, then `rows` (map rows go from the far end to the near one).
std::string Rows(int blank, const std::string& rows) { return Repeat("...\n", blank) + rows; }

// A passage between parked cars closed by another. At 300 frames per second the jump is at its
// lowest and clears no car.
TEST(Fairness, AHandMadeUnfairBlockIsRejectedNamingWhereThePathsEnd) {
    const BlockMap unfair =
        Parsed("kind: obstacle\nmap:\n" + Rows(19, "CCC\nCCC\n") + Rows(0, Repeat("C.C\n", 8)) + Rows(11, ""));
    const FairnessChecker checker({&unfair});
    const FairnessChecker::Result r = checker.Walk(1, 1 / 300.0f);
    EXPECT_FALSE(r.passable);
    const std::string said = checker.Describe(r, 1, 1 / 300.0f);
    EXPECT_NE(said.find("unfair"), std::string::npos) << said;
    EXPECT_NE(said.find("every path ends in unfair at z"), std::string::npos) << said;
    EXPECT_GT(r.furthestZ, 36);  // at the car's near end, row 19
    EXPECT_LT(r.furthestZ, 38.5);
    EXPECT_EQ(r.lanesAtEnd, std::vector<int>{1});
}

TEST(Fairness, AWallAcrossTheRoadEndsEveryPathAtItsNearEdge) {
    const BlockMap walled = Parsed("kind: obstacle\nmap:\n" + Rows(28, "WWW\nWWW\nWWW\n") + Rows(9, ""));
    const FairnessChecker::Result r = FairnessChecker({&walled}).Walk(0, 1 / 300.0f);
    EXPECT_FALSE(r.passable);
    EXPECT_GT(r.furthestZ, 17.5);  // the walls are from 18 to 24
    EXPECT_LT(r.furthestZ, 24);
    EXPECT_EQ(r.lanesAtEnd.size(), 3u);
}

TEST(Fairness, AnOncomingCarBlocksItsLaneWhereItMeetsTheChicken) {
    // Between parked cars with a car coming down the middle lane: no way out.
    const BlockMap car = Parsed("kind: obstacle\ncar_speed: 8\ncar_trigger: 30\nmap:\n" + Rows(10, "CDC\nCDC\n") +
                                Repeat("C.C\n", 18) + Rows(10, ""));
    const FairnessChecker::Result r = FairnessChecker({&car}).Walk(1, 1 / 300.0f);
    EXPECT_FALSE(r.passable);
    // The car's near end is at z 56 and it sets off when the chicken is 30 before that; they
    // meet about a third of the way in.
    EXPECT_LT(r.furthestZ, 56 - 30 * 8 / 24.0 + 1);
}

}  // namespace
}  // namespace rr
