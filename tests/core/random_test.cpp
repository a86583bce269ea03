// The seeded random source: the same seed replays the same draws, integer ranges are half-open
// and an empty one gives its lower bound, and value() stays below 1.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/engine_random.h"
#include "tests/core/core_fixture.h"

namespace rr {
namespace {

class CoreRandomTest : public CoreFixture {
protected:
    // Mixes the integer, float and unit draws, 120 in all, so a replay has to match across the
    // three kinds in turn. A double holds every int and float exactly, so comparing the vectors
    // loses nothing.
    static std::vector<double> Draws() {
        std::vector<double> out;
        for (int i = 0; i < 40; ++i) {
            out.push_back(Random::Range(0, 1000));
            out.push_back(Random::Range(-3.0f, 3.0f));
            out.push_back(Random::value());
        }
        return out;
    }
};

TEST_F(CoreRandomTest, SameSeedReplaysTheSameDrawsAndAnotherSeedDoesNot) {
    Random::InitState(1234);
    const std::vector<double> first = Draws();
    Random::InitState(1234);
    EXPECT_EQ(Draws(), first);
    Random::InitState(1235);
    EXPECT_NE(Draws(), first);
}

// A plain TEST without the fixture, so the only engines are those the lambda makes. Each is gone
// before the next is built, and the draws depend on its constructor's seed alone.
TEST(CoreRandomEngineTest, TheEngineSeedDecidesTheDraws) {
    auto drawsOfEngine = [](uint64_t seed) {
        MemoryStore store;
        // The store is declared first, so it outlives the engine that was given it.
        Engine engine(store, seed);
        std::vector<int> out;
        for (int i = 0; i < 32; ++i) out.push_back(Random::Range(0, 1 << 30));
        return out;
    };
    const std::vector<int> first = drawsOfEngine(99);
    EXPECT_EQ(drawsOfEngine(99), first);
    EXPECT_NE(drawsOfEngine(100), first);
}

// Recorded runs replay from their seed: the draws of a seed are part of the record format.
TEST_F(CoreRandomTest, DrawsOfASeedStayAsRecorded) {
    Random::InitState(42);
    std::vector<int> got;
    for (int i = 0; i < 8; ++i) got.push_back(Random::Range(0, 3));
    for (int i = 0; i < 4; ++i) got.push_back(Random::Range(-100, 100));
    // Eight draws from 0 to 2, then four from -100 to 99. Both the generator and the way a raw
    // draw is mapped to a range are fixed by these numbers, so a change to either breaks old
    // records.
    EXPECT_EQ(got, (std::vector<int>{0, 0, 2, 2, 1, 0, 1, 0, 58, -15, -51, -7}));
}

struct RangeCase {
    const char* name;
    int min, max;
};
// Prints the case's name in failure messages instead of the struct's raw bytes.
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class CoreRandomRangeTest : public CoreFixture, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(CoreRandomRangeTest, IntegerRangeIsHalfOpenAndCoversItsValues) {
    const RangeCase& c = GetParam();
    // A fixed seed keeps the coverage check below repeatable: it passes or fails the same way on
    // every run.
    Random::InitState(99);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
        const int v = Random::Range(c.min, c.max);
        ASSERT_GE(v, c.min);
        ASSERT_LT(v, c.max);
        seen.insert(v);
    }
    // Widened before subtracting: for the Whole case the span is 4294967295, which overflows an
    // int.
    const long long span = static_cast<long long>(c.max) - c.min;
    // With at most 16 values, 20000 draws leave practically no chance of missing one. Whole is far
    // too wide for that, so it is checked for its bounds only.
    if (span <= 16) {
        EXPECT_EQ(static_cast<long long>(seen.size()), span) << "every value turns up";
    }
}

// UpperHalf has four values, INT_MAX - 4 to INT_MAX - 1, because the upper bound is left out.
// Single leaves just 7.
INSTANTIATE_TEST_SUITE_P(Core, CoreRandomRangeTest,
                         ::testing::Values(RangeCase{"Lanes", 0, 3}, RangeCase{"Single", 7, 8},
                                           RangeCase{"Negative", -5, -2}, RangeCase{"AcrossZero", -8, 8},
                                           RangeCase{"Whole", INT_MIN, INT_MAX},
                                           RangeCase{"UpperHalf", INT_MAX - 4, INT_MAX}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoreRandomTest, EmptyRangeGivesItsLowerBound) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    // Reversed bounds count as empty too and give the first argument, not the smaller one. The
    // next line does the same with bounds whose difference does not fit an int.
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(INT_MAX, INT_MIN), INT_MAX);
}

TEST_F(CoreRandomTest, UnitValueStaysBelowOneAndFloatRangeWithinBounds) {
    // This seed's first raw draw is within a float's rounding of 1.
    Random::InitState(39061301);
    // A number just under 1 can round up to 1.0f when it is narrowed to float, which would break
    // the half-open range.
    EXPECT_LT(Random::value(), 1.0f);
    Random::InitState(5);
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        const float r = Random::Range(-2.5f, 4.0f);
        ASSERT_GE(r, -2.5f);
        // Unlike value(), a float range may return its upper bound, so this check allows equality.
        ASSERT_LE(r, 4.0f);
    }
}

}  // namespace
}  // namespace rr
