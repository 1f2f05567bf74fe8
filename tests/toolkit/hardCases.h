/*
 * Holds drawn test maps for fields of view, shared by the tests. parse turns rows of characters
 * into a MapGrid and an origin cell. Each HardCase pairs such a map and a radius with a picture of
 * what should be seen, where a space marks a cell left unseen. In the expected pictures, the '&'
 * origin shows as '#'.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/toolkit/MapGrid.h"

namespace tktest {

// A picture of a map: '#' a wall, '.' a floor, '@' the origin on a floor, '&' the origin in a
// wall.
struct Picture {
    gv::MapGrid grid;
    gv::MapCell origin;
};

inline Picture parse(const std::vector<std::string>& rows) {
    // The width comes from the first row, and cells beyond the end of a shorter row are left as
    // the grid makes them. The origin starts as a default cell, so it stays that way if no '@' or
    // '&' appears.
    Picture picture{gv::MapGrid(static_cast<int>(rows[0].size()), static_cast<int>(rows.size())), {}};
    for (int y = 0; y < static_cast<int>(rows.size()); y++) {
        for (int x = 0; x < static_cast<int>(rows[y].size()); x++) {
            const char c = rows[y][x];
            if (c == '#' || c == '&') {
                picture.grid.setWall({x, y});
            }
            // The scan runs row by row, so when several origin marks appear, the last one wins.
            if (c == '@' || c == '&') {
                picture.origin = {x, y};
            }
        }
    }
    return picture;
}

struct HardCase {
    const char* name;
    std::vector<std::string> map;
    // The cases with 0 see to the edges of the map, as the corridor of 18 floors shows.
    int radius;
    // In the radius case, cell (4, 1) is 3 straight up and is seen: 0 + 9 equals 3 squared. Row 2
    // covers x from 2 to 6, because dx = 2 gives 4 + 4 = 8, while dx = 3 would give 13.
    std::vector<std::string> expected;
};

// The classic troubles of fields of view, drawn.
// clang-format off
inline const HardCase kHardCases[] = {
    {"a pillar hides only the cells straight behind it",
     {"###########",
      "#.........#",
      "#.........#",
      "#....#....#",
      "#.........#",
      "#....@....#",
      "###########"},
     0,
     {"##### #####",
      "#.... ....#",
      "#.... ....#",
      "#....#....#",
      "#.........#",
      "#.........#",
      "###########"}},
    {"a straight wall is lit along its whole length, without gaps",
     {"####################",
      "#@.................#",
      "#..................#",
      "####################"},
     0,
     {"####################",
      "#..................#",
      "#..................#",
      "####################"}},
    {"a diagonal wall hides what lies behind it",
     {"#########",
      "#......##",
      "#.....#.#",
      "#....#..#",
      "#...#...#",
      "#..#....#",
      "#@#.....#",
      "#########"},
     0,
     {"######## ",
      "#......# ",
      "#.....#  ",
      "#....#   ",
      "#...#    ",
      "#..#     ",
      "#.#      ",
      "###      "}},
    {"a corridor is seen to its end, with its walls",
     {"#########",
      "#@......#",
      "#########"},
     0,
     {"#########",
      "#.......#",
      "#########"}},
    {"an opening in a corridor's side is not seen from along the corridor",
     {"#######",
      "#@....#",
      "#####.#",
      "#.....#",
      "#######"},
     0,
     {"#######",
      "#.....#",
      "##### #",
      "       ",
      "       "}},
    {"an origin inside a wall sees out of it",
     {"#####",
      "#...#",
      "#.&.#",
      "#...#",
      "#####"},
     0,
     {"#####",
      "#...#",
      "#.#.#",
      "#...#",
      "#####"}},
    {"the radius is a circle",
     {".........",
      ".........",
      ".........",
      ".........",
      "....@....",
      ".........",
      ".........",
      ".........",
      "........."},
     3,
     {"         ",
      "    .    ",
      "  .....  ",
      "  .....  ",
      " ....... ",
      "  .....  ",
      "  .....  ",
      "    .    ",
      "         "}},
};
// clang-format on

} // namespace tktest
