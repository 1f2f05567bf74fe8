#include <gtest/gtest.h>

#include <string>

#include "engine/core/LogManager.h"
#include "engine/toolkit/DistanceMap.h"
#include "engine/toolkit/FieldOfView.h"
#include "engine/toolkit/MapGrid.h"

namespace {

#ifndef NDEBUG
// An off-grid index would write past a parallel array without a sound at -O2; a debug build stops
// and names the cell and the grid.
TEST(MapGridDeathTest, IndexOfAnOffGridCellStopsWithTheCellAndSize) {
    const gv::MapGrid grid(4, 3);
    EXPECT_EQ(grid.indexOf({3, 2}), 11u);
    EXPECT_DEATH((void)grid.indexOf({4, 0}), "cell \\(4, 0\\) is off the grid of 4 x 3 cells");
    EXPECT_DEATH((void)grid.indexOf({0, -1}), "cell \\(0, -1\\) is off the grid of 4 x 3 cells");
}
#endif

// The first call with an origin or source off the grid says so, and only the first: a game that
// computes every frame would otherwise fill its log.
TEST(MapGrid, OffGridOriginAndSourceAreLoggedOnce) {
    std::string heard;
    gv::LogManager::getInstance().setListener([&heard](const std::string& line) { heard += line + "\n"; });
    const gv::MapGrid grid(5, 4);
    gv::FieldOfView view;
    gv::DistanceMap distances;
    for (int i = 0; i < 3; i++) {
        view.compute(grid, {7, 1});
        distances.compute(grid, gv::MapCell{-1, 2});
    }
    gv::LogManager::getInstance().setListener(nullptr);
    EXPECT_EQ(
        heard,
        "FieldOfView::compute(): the origin (7, 1) is off the grid of 5 x 4 cells; nothing is visible.\n"
        "DistanceMap::compute(): the source (-1, 2) is off the grid of 5 x 4 cells; it is left out.\n");
}

} // namespace
