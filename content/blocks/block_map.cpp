/*
 * Turns the text description of a block into settings and a grid of three lanes, and the grid into
 * the pieces that stand on it. Parse reads "key: value" lines until "map:", after which each
 * remaining line with content is a row of cells. It fills a local map and hands it over only once
 * every check has passed; otherwise the caller gets a message with file and line, and its map
 * stays as it was. The rows are stored in reverse of the file's order, and Pieces relies on that
 * grid being complete, with neighbouring cells of some kinds joined into one long piece.
 */
#include "content/blocks/block_map.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/text_scan.h"

namespace rr {

namespace {

// Parse rejects any character not listed here. A new cell that should join along its lane must
// also be added to the test in Pieces.
constexpr std::string_view kCells = ".o*LHWCDR<>^";

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    // Blank input ends here, so the search from the back below is sure to find a character.
    // Trimming '\r' lets files with Windows line ends parse alike.
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

bool ParseNumber(std::string_view s, float* out) {
    // strtof needs a terminated string, which a string_view does not promise.
    const std::string text(s);
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    // The empty test is needed because strtof then stops at the start, which is also the end. The
    // end test refuses trailing text such as "12x", and isfinite catches "nan", which passes both
    // range comparisons.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v) || v < 0 || v > 1000) return false;
    *out = v;
    return true;
}

// The value a table gives `s`; false when it names none.
template <class T, size_t N>
bool ParseName(std::string_view s, const std::pair<std::string_view, T> (&names)[N], T* out) {
    for (auto& [name, value] : names)
        if (s == name) {
            *out = value;
            return true;
        }
    return false;
}

const std::pair<std::string_view, BlockMap::Kind> kKinds[] = {{"obstacle", BlockMap::Kind::Obstacle},
                                                              {"flight", BlockMap::Kind::Flight},
                                                              {"coins", BlockMap::Kind::Coins},
                                                              {"empty", BlockMap::Kind::Empty},
                                                              {"lesson", BlockMap::Kind::Lesson}};
const std::pair<std::string_view, BlockMap::Weight> kWeights[] = {
    {"light", BlockMap::Weight::Light}, {"medium", BlockMap::Weight::Medium}, {"heavy", BlockMap::Weight::Heavy}};

}  // namespace

bool BlockMap::Parse(std::string_view file, std::string_view text, BlockMap* out, std::string* error) {
    BlockMap map;
    map.file = std::string(file);
    const auto slash = file.find_last_of('/');
    map.name = std::string(file.substr(slash == std::string_view::npos ? 0 : slash + 1));
    // The 6 is the length of ".block": "maps/gap.block" gets the name "gap", while the full path
    // stays in map.file for messages.
    if (map.name.ends_with(".block")) map.name.resize(map.name.size() - 6);

    int lineNumber = 0;
    bool inMap = false;
    // Returns false so that a check can report and leave in one statement. Checks after the loop
    // report the number of the last line read.
    auto fail = [&](const std::string& what) {
        *error = map.file + ":" + std::to_string(lineNumber) + ": " + what;
        return false;
    };
    std::vector<std::array<char, 3>> farFirst;
    std::string_view line;
    while (TextScan::NextPiece(text, '\n', &line)) {
        ++lineNumber;
        // Comments go before anything else is looked at, so they may also follow a setting or a
        // map row; '#' can therefore not become a cell.
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) continue;
        // Nothing ends the map, so settings have to come before "map:"; a later one would be read
        // as a row.
        if (inMap) {
            // Blanks between cells are optional: "L . o" and "L.o" give the same row.
            std::string cells;
            for (char c : line)
                if (c != ' ' && c != '\t') cells += c;
            if (cells.size() != 3)
                return fail("a map row needs three cells (left, middle, right lane), found \"" + std::string(line) +
                            "\"");
            for (char c : cells)
                if (kCells.find(c) == std::string_view::npos)
                    return fail(std::string("unknown cell '") + c + "' (known: " + std::string(kCells) + ")");
            farFirst.push_back({cells[0], cells[1], cells[2]});
            continue;
        }
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) return fail("expected \"key: value\" or \"map:\"");
        const std::string_view key = Trim(line.substr(0, colon));
        const std::string_view value = Trim(line.substr(colon + 1));
        if (key == "map") {
            if (!value.empty()) return fail("the rows of the map go on the lines after \"map:\"");
            inMap = true;
        } else if (key == "kind") {
            if (!ParseName(value, kKinds, &map.kind))
                return fail("unknown kind \"" + std::string(value) + "\" (obstacle, flight, coins, empty or lesson)");
        } else if (key == "weight") {
            if (!ParseName(value, kWeights, &map.weight))
                return fail("unknown weight \"" + std::string(value) + "\" (light, medium or heavy)");
        } else if (key == "car_speed" || key == "car_trigger" || key == "cook_trigger") {
            float* target = key == "car_speed"     ? &map.carSpeed
                            : key == "car_trigger" ? &map.carTrigger
                                                   : &map.cookTrigger;
            if (!ParseNumber(value, target))
                return fail("\"" + std::string(key) + "\" needs a number from 0 to 1000, found \"" +
                            std::string(value) + "\"");
        } else {
            return fail("unknown key \"" + std::string(key) + "\"");
        }
    }
    if (!inMap || farFirst.empty()) return fail("no map rows (they follow a line \"map:\")");
    // This and the row count wait until the whole text is read, because kind and weight may come
    // in either order.
    if (map.kind != Kind::Obstacle && map.weight != Weight::None) return fail("only obstacle blocks have a weight");
    if (static_cast<int>(farFirst.size()) != RowsOf(map.kind))
        return fail("a block of this kind has " + std::to_string(RowsOf(map.kind)) + " rows, this map has " +
                    std::to_string(farFirst.size()));
    // The last map line in the file becomes rows[0], so row indices grow from the bottom of the
    // written map to its top.
    map.rows.assign(farFirst.rbegin(), farFirst.rend());
    *out = std::move(map);
    return true;
}

// Parse demands exactly this many rows, so changing a number here makes existing maps of that kind
// fail to load.
int BlockMap::RowsOf(Kind kind) { return kind == Kind::Coins || kind == Kind::Empty ? 20 : 40; }

// Pieces come out lane by lane from the left, and by rising row within a lane; '.' cells yield
// none.
std::vector<BlockMap::Piece> BlockMap::Pieces() const {
    std::vector<Piece> out;
    const int n = static_cast<int>(rows.size());
    for (int lane = 0; lane < 3; ++lane) {
        for (int row = 0; row < n; ++row) {
            const char c = rows[row][lane];
            if (c == '.') continue;
            int last = row;
            // Only these cells join. W in rows 3, 4 and 5 of a lane becomes one piece from 3 to 5,
            // whereas L in rows 3 and 4 becomes two pieces, each with last equal to its row.
            if (c == 'W' || c == 'C' || c == 'D')
                while (last + 1 < n && rows[last + 1][lane] == c) ++last;
            out.push_back({c, lane, row, last});
            // Skips the cells just joined; the loop's own step then moves on to the first row
            // after the run.
            row = last;
        }
    }
    return out;
}

}  // namespace rr
