// Block maps as a designer writes them: a bad map is refused naming its file, line and fault, every
// map of content/blocks/ reads, and they hold every kind of thing the road needs.
#include "content/blocks/block_map.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "content/blocks/block_map_texts.h"
#include "content/templates/block_templates.h"

namespace rr {
namespace {

// Feeds map texts to BlockMap::Parse and compares what comes back, then holds the maps built into
// the game against the folder they come from. Faulty texts run as parameter cases that compare the
// whole error message, line number included; one good text is checked down to its rows and pieces.
// The remaining tests go through the game's own maps, first that they read and none is dropped,
// then that together they cover the kinds, cells and weights. Rows builds the repeated rows, one
// line each, since obstacle maps need 40.
std::string Rows(int count, const std::string& row = ". . .") {
    std::string text;
    for (int i = 0; i < count; ++i) text += row + "\n";
    return text;
}

struct BadMap {
    const char* name;
    const char* text;
    const char* error;
};

class BlockMapFaults : public ::testing::TestWithParam<BadMap> {};

TEST_P(BlockMapFaults, AreRefusedWithFileLineAndWhatIsWrong) {
    BlockMap map;
    std::string error;
    EXPECT_FALSE(BlockMap::Parse("content/blocks/bad.block", GetParam().text, &map, &error));
    EXPECT_EQ(error, GetParam().error);
}

const std::string kFourRowsThenBadCell = "kind: obstacle\nmap:\n" + Rows(4) + ". X .\n";
const std::string kShort = "kind: obstacle\nmap:\n" + Rows(39);
INSTANTIATE_TEST_SUITE_P(
    Maps, BlockMapFaults,
    ::testing::Values(
        BadMap{"UnknownCell", kFourRowsThenBadCell.c_str(),
               "content/blocks/bad.block:7: unknown cell 'X' (known: .o*LHWCDR<>^)"},
        BadMap{"TwoCells", "# two lanes\nmap:\n. .\n",
               "content/blocks/bad.block:3: a map row needs three cells (left, middle, right lane), found \". .\""},
        BadMap{"UnknownKind", "kind: river\n",
               "content/blocks/bad.block:1: unknown kind \"river\" (obstacle, flight, coins, empty or lesson)"},
        BadMap{"NotANumber", "car_speed: fast\n",
               "content/blocks/bad.block:1: \"car_speed\" needs a number from 0 to 1000, found \"fast\""},
        BadMap{"NumberTooLarge", "cook_trigger: 1e9\n",
               "content/blocks/bad.block:1: \"cook_trigger\" needs a number from 0 to 1000, found \"1e9\""},
        BadMap{"UnknownWeight", "weight: crushing\n",
               "content/blocks/bad.block:1: unknown weight \"crushing\" (light, medium or heavy)"},
        BadMap{"WeightOfACoinBlock", "kind: coins\nweight: light\nmap:\n. . .\n",
               "content/blocks/bad.block:4: only obstacle blocks have a weight"},
        BadMap{"UnknownKey", "colour: red\n", "content/blocks/bad.block:1: unknown key \"colour\""},
        BadMap{"NoColon", "kind obstacle\n", "content/blocks/bad.block:1: expected \"key: value\" or \"map:\""},
        BadMap{"NoRows", "kind: empty\n", "content/blocks/bad.block:1: no map rows (they follow a line \"map:\")"},
        BadMap{"RowsShort", kShort.c_str(),
               "content/blocks/bad.block:41: a block of this kind has 40 rows, this map has 39"}),
    [](const ::testing::TestParamInfo<BadMap>& info) { return std::string(info.param.name); });

TEST(BlockMaps, AMapReadsNearestRowFirstAndRunsOfWallsAndCarsAreOnePiece) {
    BlockMap map;
    std::string error;
    // Two rows, 36 empty ones and two more make 40, and a row is 2 units long, hence the length of
    // 80. The last line written is row 0, so the '<' at its end is in rows.front().
    const std::string text =
        "kind: obstacle\nweight: heavy\ncar_speed: 7.5\nmap:\nW . R\nW . .\n" + Rows(36) + "D . .\nD o <\n";
    ASSERT_TRUE(BlockMap::Parse("dir/sample.block", text, &map, &error)) << error;
    EXPECT_EQ(map.name, "sample");
    EXPECT_EQ(map.weight, BlockMap::Weight::Heavy);
    EXPECT_FLOAT_EQ(map.carSpeed, 7.5f);
    EXPECT_DOUBLE_EQ(map.length(), 80);
    EXPECT_EQ(map.rows.front()[2], '<');
    const auto pieces = map.Pieces();
    // The five are the D run, the W run, 'o', '<' and 'R'. W comes second though it starts at row
    // 38 and 'o' at row 0, so pieces are listed lane by lane from the left.
    ASSERT_EQ(pieces.size(), 5u);
    EXPECT_EQ(pieces[0].cell, 'D');
    EXPECT_EQ(pieces[0].firstRow, 0);
    EXPECT_EQ(pieces[0].lastRow, 1);
    EXPECT_EQ(pieces[1].cell, 'W');
    EXPECT_EQ(pieces[1].firstRow, 38);
    EXPECT_EQ(pieces[1].lastRow, 39);
}

// A map that does not read is left out of the game with a warning; here it fails, and every
// .block file in the source folder is one map of the game.
TEST(BlockMaps, EveryBlockFileReadsAndIsInTheGame) {
    for (const BlockMapText& t : BlockMapTexts()) {
        BlockMap map;
        std::string error;
        EXPECT_TRUE(BlockMap::Parse(t.file, t.text, &map, &error)) << error;
    }
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(RR_SOURCE_DIR "/content/blocks"))
        files += entry.path().extension() == ".block";
    EXPECT_EQ(BlockMapTexts().size(), files) << "reconfigure the build to take in new or removed maps";
    EXPECT_EQ(BlockMaps().size(), files);
}

TEST(BlockMaps, TheContentHoldsEveryKindOfBlockAndEveryKindOfThing) {
    EXPECT_GE(BlockMapsOf(BlockMap::Kind::Obstacle).size(), 12u);
    EXPECT_GE(BlockMapsOf(BlockMap::Kind::Coins).size(), 3u);
    EXPECT_EQ(BlockMapsOf(BlockMap::Kind::Flight).size(), 1u);
    EXPECT_EQ(BlockMapsOf(BlockMap::Kind::Empty).size(), 1u);
    EXPECT_EQ(BlockMapsOf(BlockMap::Kind::Lesson).size(), 1u);
    std::set<char> cells;
    for (const BlockMap* map : BlockMapsOf(BlockMap::Kind::Obstacle))
        for (const auto& row : map->rows) cells.insert(row.begin(), row.end());
    for (char c : std::string("o*LHWCDR<>^")) EXPECT_TRUE(cells.count(c)) << "no obstacle block has '" << c << "'";
}

// The road mixes breathers and hard stretches: every obstacle block says which it is, and there
// are blocks of each weight.
TEST(BlockMaps, EveryObstacleBlockNamesItsWeightAndEveryWeightIsThere) {
    std::set<BlockMap::Weight> weights;
    for (const BlockMap* map : BlockMapsOf(BlockMap::Kind::Obstacle)) {
        EXPECT_NE(map->weight, BlockMap::Weight::None) << map->file << " names no weight";
        weights.insert(map->weight);
    }
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(weights, (std::set{BlockMap::Weight::Light, BlockMap::Weight::Medium, BlockMap::Weight::Heavy}));
}

}  // namespace
}  // namespace rr
