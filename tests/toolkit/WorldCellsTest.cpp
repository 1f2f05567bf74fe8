/*
 * Checks the mapping between world positions and grid cells in both directions, and the world box
 * that a grid covers.
 */
#include <gtest/gtest.h>

#include "engine/toolkit/worldCells.h"

namespace {

// Halves round upward: 2.5 goes to 3 and -0.5 goes to 0, while 2.49 goes to 2 and -0.51 goes to
// -1.
TEST(WorldCells, WorldPositionsRoundToTheCellTheyAreDrawnIn) {
    const struct {
        float x, y;
        gv::MapCell cell;
    } cases[] = {
        {0.0f, 0.0f, {0, 0}},     {3.0f, 7.0f, {3, 7}},   {2.49f, 2.5f, {2, 3}},
        {-0.5f, -0.51f, {0, -1}}, {-1.0f, 4.4f, {-1, 4}},
    };
    for (const auto& c : cases) {
        const gv::MapCell cell = gv::worldToCell(gv::Vector(c.x, c.y));
        EXPECT_EQ(cell, c.cell) << c.x << "," << c.y << " gave " << cell.x << "," << cell.y;
    }
    for (const gv::MapCell cell : {gv::MapCell{0, 0}, gv::MapCell{5, 9}, gv::MapCell{-3, 2}}) {
        EXPECT_EQ(gv::worldToCell(gv::cellToWorld(cell)), cell);
    }
}

TEST(WorldCells, BoundsCoverTheGridFromTheOrigin) {
    // A 60 x 20 grid covers a box of 60 x 20 world units from the origin, one unit per cell.
    const gv::Box bounds = gv::gridBounds(gv::MapGrid(60, 20));
    EXPECT_EQ(bounds, gv::Box(gv::Vector(0.0f, 0.0f), 60.0f, 20.0f));
}

} // namespace
