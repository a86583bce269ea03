/*
 * Checks two scanners that cut a string view into separated pieces or blank-separated words. Small
 * helpers drain each scanner into a vector, and tables of inputs are compared with the lists
 * expected.
 */
#include "platform/text_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace rr {
namespace {

std::vector<std::string> Pieces(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::string_view piece;
    while (TextScan::NextPiece(text, separator, &piece)) pieces.emplace_back(piece);
    return pieces;
}

// Each call takes a word off the front of text, and an empty word means that nothing is left.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    for (std::string_view w; !(w = TextScan::NextWord(text)).empty();) words.emplace_back(w);
    return words;
}

using List = std::vector<std::string>;
struct Case {
    std::string_view text;
    List expected;
};

TEST(TextScanTest, PiecesComeAsGetlineGivesThem) {
    // A closing separator ends the last piece and opens no new one: "a," gives one piece, "a,b,,"
    // gives three. The last case passes its length, because a zero byte would otherwise cut it
    // short.
    const Case cases[] = {
        {"", {}},
        {",", {""}},
        {"a", {"a"}},
        {"a,", {"a"}},
        {"a,,b", {"a", "", "b"}},
        {",a,", {"", "a"}},
        {"a,b,,", {"a", "b", ""}},
        {std::string_view("a\0b,c", 5), {std::string("a\0b", 3), "c"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Pieces(c.text, ','), c.expected) << c.text;
}

TEST(TextScanTest, WordsAreSeparatedByEveryBlankAStreamSkips) {
    const Case cases[] = {
        {"", {}},
        {" \t\r\n\v\f", {}},
        {"one", {"one"}},
        {"  1.5\tpress\r\n", {"1.5", "press"}},
        {"a\vb\fc", {"a", "b", "c"}},
        {"\x1b[2J \xff", {"\x1b[2J", "\xff"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Words(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace rr
