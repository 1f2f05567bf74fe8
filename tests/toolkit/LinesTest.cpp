#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/toolkit/Random.h"
#include "engine/toolkit/lines.h"

namespace {

using Cells = std::vector<gv::MapCell>;

TEST(Lines, KnownLines) {
    struct Case {
        gv::MapCell from;
        gv::MapCell to;
        Cells cells;
    };
    const Case cases[] = {
        {{2, 2}, {2, 2}, {{2, 2}}},
        {{0, 0}, {3, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {{0, 3}, {0, 0}, {{0, 3}, {0, 2}, {0, 1}, {0, 0}}},
        {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {{0, 0}, {4, 2}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {{1, 1}, {-2, 2}, {{1, 1}, {0, 1}, {-1, 2}, {-2, 2}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gv::lineCells(c.from, c.to), c.cells)
            << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
    }
}

// Every line: both ends included, one step of at most one cell at a time, as many cells as its
// longer extent plus one, and the same cells from either end.
TEST(Lines, ConnectedMinimalAndTheSameFromEitherEnd) {
    gv::Random random(21);
    for (int i = 0; i < 2000; i++) {
        const gv::MapCell a{random.between(-20, 20), random.between(-20, 20)};
        const gv::MapCell b{random.between(-20, 20), random.between(-20, 20)};
        const Cells line = gv::lineCells(a, b);
        ASSERT_EQ(line.front(), a);
        ASSERT_EQ(line.back(), b);
        ASSERT_EQ(line.size(),
                  static_cast<std::size_t>(std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)) + 1));
        for (std::size_t k = 1; k < line.size(); k++) {
            ASSERT_LE(std::abs(line[k].x - line[k - 1].x), 1);
            ASSERT_LE(std::abs(line[k].y - line[k - 1].y), 1);
        }
        Cells back = gv::lineCells(b, a);
        std::reverse(back.begin(), back.end());
        ASSERT_EQ(line, back) << a.x << "," << a.y << " -> " << b.x << "," << b.y;
    }
}

TEST(Lines, ClearLineIgnoresItsEndsAndStopsAtWalls) {
    gv::MapGrid grid(7, 3);
    grid.setWall({3, 1});
    grid.setWall({6, 1});
    EXPECT_FALSE(gv::isLineClear(grid, {0, 1}, {5, 1}));
    EXPECT_FALSE(gv::isLineClear(grid, {5, 1}, {0, 1}));
    EXPECT_TRUE(gv::isLineClear(grid, {0, 1}, {3, 1})); // looking at the wall itself
    EXPECT_TRUE(gv::isLineClear(grid, {3, 1}, {5, 1})); // from inside the wall
    EXPECT_TRUE(gv::isLineClear(grid, {0, 0}, {6, 0}));
    EXPECT_TRUE(gv::isLineClear(grid, {4, 1}, {6, 1}));
    EXPECT_TRUE(gv::isLineClear(grid, {2, 2}, {2, 2}));
    // Off the grid counts as opaque.
    EXPECT_FALSE(gv::isLineClear(grid, {0, -1}, {0, -5}));
}

} // namespace
