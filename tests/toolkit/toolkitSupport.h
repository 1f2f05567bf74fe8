#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/toolkit/MapGrid.h"
#include "engine/toolkit/Random.h"
#include "engine/toolkit/mapGeneration.h"

namespace tktest {

// A grid with `percent` of its cells walls, at random.
inline gv::MapGrid scatteredGrid(int width, int height, int percent, std::uint64_t seed) {
    gv::MapGrid grid(width, height);
    gv::Random random(seed);
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            if (random.chance(percent)) {
                grid.setWall({x, y});
            }
        }
    }
    return grid;
}

// Maps of every kind the tests walk over: generated rooms and caves, and random scatter thin and
// dense, named for the messages.
inline std::vector<std::pair<std::string, gv::MapGrid>> sampleGrids() {
    std::vector<std::pair<std::string, gv::MapGrid>> grids;
    for (std::uint64_t seed : {1u, 2u}) {
        grids.emplace_back("rooms seed " + std::to_string(seed), gv::generateRooms(60, 40, seed).grid);
        grids.emplace_back("caves seed " + std::to_string(seed), gv::generateCaves(60, 40, seed).grid);
    }
    grids.emplace_back("scatter 10%", scatteredGrid(50, 30, 10, 3));
    grids.emplace_back("scatter 35%", scatteredGrid(50, 30, 35, 4));
    return grids;
}

} // namespace tktest
