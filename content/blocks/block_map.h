// A block's layout as a designer writes it: a small text map of the three lanes, read when the
// content is built. Adding a block is adding a map file to content/blocks/.
//
//   # comment
//   kind: obstacle          obstacle | flight | coins | empty | lesson (the first run's road)
//   weight: medium          obstacle blocks only (every shipped one names it): light (a breather,
//                           a choice or two), medium (a few forced moves) or heavy (moves one
//                           after another, threats in every lane); the spawner draws every block
//                           alike, so the mix of weights is the mix of the road
//   car_speed: 9            optional: how fast the started cars drive toward the chicken
//   car_trigger: 36         optional: how far before a starting car the chicken wakes it
//   cook_trigger: 14        optional: how far before a cook the chicken wakes him
//   map:
//   L . o                   one row per 2 units, the far end first; three cells: left, middle,
//   . . o                   right lane
//
// Cells: `.` nothing, `o` a coin on the ground, `*` a coin in the air (over a jump; at the flight
// height in coin blocks), `L` a low barrier to jump, `H` a hanging bar to slide under, `W` a wall
// with "Wall" sides, `C` a parked car, `D` a car that starts toward the chicken, `R` the rocket
// pickup, `<` `>` `^` a cook leaping left, right or up. A run of `W`, `C` or `D` rows in one lane
// is one wall or one car.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace rr {

class BlockMap {
public:
    enum class Kind { Obstacle, Flight, Coins, Empty, Lesson };
    enum class Weight { None, Light, Medium, Heavy };  // None: the head names none
    static constexpr double kRowLength = 2;

    std::string name;  // the file name without ".block"
    std::string file;
    Kind kind = Kind::Obstacle;
    Weight weight = Weight::None;
    float carSpeed = 9;
    float carTrigger = 36;
    float cookTrigger = 14;
    std::vector<std::array<char, 3>> rows;  // the nearest row first

    // One thing of the map: a cell, or a run of `W`, `C` or `D` rows in one lane.
    struct Piece {
        char cell;
        int lane;
        int firstRow;  // nearest
        int lastRow;
    };
    std::vector<Piece> Pieces() const;
    // The rows a block of this kind has: its length is the spawner's spacing.
    static int RowsOf(Kind kind);

    // The block's length along z: its rows.
    double length() const { return kRowLength * static_cast<double>(rows.size()); }
    // Local z of the near edge of row `row`; blocks are centred on their position.
    double RowStart(int row) const { return -length() / 2 + kRowLength * row; }

    // False with `error` as "file:line: what is wrong".
    static bool Parse(std::string_view file, std::string_view text, BlockMap* out, std::string* error);
};

}  // namespace rr
