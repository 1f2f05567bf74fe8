#include <gtest/gtest.h>
#include <libtcod.h>

#include <cmath>

#include "engine/toolkit/DistanceMap.h"
#include "tests/toolkit/toolkitSupport.h"

namespace {

// libtcod's Dijkstra lets a diagonal step squeeze between two walls that touch at a corner; the
// toolkit, like the path finder, does not. Opening one wall of every such pair leaves grids on
// which the two rules agree.
void openSqueezes(gv::MapGrid& grid) {
    bool opened = true;
    while (opened) {
        opened = false;
        for (int y = 0; y + 1 < grid.getHeight(); y++) {
            for (int x = 0; x + 1 < grid.getWidth(); x++) {
                const bool a = grid.isWalkable({x, y});
                const bool b = grid.isWalkable({x + 1, y});
                const bool c = grid.isWalkable({x, y + 1});
                const bool d = grid.isWalkable({x + 1, y + 1});
                if (a == d && b == c && a != b) {
                    grid.setCell(a ? gv::MapCell{x + 1, y} : gv::MapCell{x, y}, true, true);
                    opened = true;
                }
            }
        }
    }
}

// libtcod keeps costs in hundredths (a diagonal of 1.41), the toolkit the diagonal's single-
// precision length: the two may differ by 0.0042 per diagonal step of the way.
TEST(DistanceMapOracle, EqualsLibtcodDijkstraWhereTheRulesAgree) {
    gv::Random random(17);
    for (int trial = 0; trial < 10; trial++) {
        gv::MapGrid grid = trial % 2 == 0 ? tktest::scatteredGrid(60, 40, 15 + 3 * trial, trial)
                                          : gv::generateCaves(60, 40, static_cast<std::uint64_t>(trial)).grid;
        gv::MapCell source{random.between(1, 58), random.between(1, 38)};
        grid.setCell(source, true, true);
        openSqueezes(grid);
        gv::DistanceMap ours;
        ours.compute(grid, source);

        TCOD_Map* map = TCOD_map_new(grid.getWidth(), grid.getHeight());
        for (int y = 0; y < grid.getHeight(); y++) {
            for (int x = 0; x < grid.getWidth(); x++) {
                TCOD_map_set_properties(map, x, y, grid.isTransparent({x, y}), grid.isWalkable({x, y}));
            }
        }
        TCOD_dijkstra_t theirs = TCOD_dijkstra_new(map, gv::DistanceMap::DIAGONAL_COST);
        TCOD_dijkstra_compute(theirs, source.x, source.y);
        for (int y = 0; y < grid.getHeight(); y++) {
            for (int x = 0; x < grid.getWidth(); x++) {
                const float expected = TCOD_dijkstra_get_distance(theirs, x, y);
                if (expected < 0) {
                    ASSERT_FALSE(ours.isReachable({x, y})) << "trial " << trial << " at " << x << "," << y;
                } else {
                    const float got = ours.distance({x, y});
                    ASSERT_TRUE(ours.isReachable({x, y})) << "trial " << trial << " at " << x << "," << y;
                    ASSERT_NEAR(got, expected, 0.01f + got * 0.0042f / 1.41f)
                        << "trial " << trial << " at " << x << "," << y;
                }
            }
        }
        TCOD_dijkstra_delete(theirs);
        TCOD_map_delete(map);
    }
}

} // namespace
