#include <gtest/gtest.h>

#include "engine/toolkit/ExploredCells.h"

namespace {

using State = gv::ExploredCells::State;

// A corridor of 9 cells with a door-like wall in the middle: from one end the far half is hidden.
gv::MapGrid corridor() {
    gv::MapGrid grid(9, 1);
    grid.setWall({4, 0});
    return grid;
}

TEST(ExploredCells, VisibleNowRememberedAfterwardsUnseenNever) {
    const gv::MapGrid grid = corridor();
    gv::FieldOfView view;
    gv::ExploredCells explored;
    EXPECT_EQ(explored.state({0, 0}), gv::ExploredCells::UNSEEN);

    view.compute(grid, {0, 0});
    explored.update(view);
    view.compute(grid, {8, 0});
    explored.update(view);

    // Row by row: what the second view sees, what only the first saw, and the state off the map.
    const struct {
        gv::MapCell cell;
        State state;
    } cases[] = {
        {{0, 0}, gv::ExploredCells::REMEMBERED}, {{3, 0}, gv::ExploredCells::REMEMBERED},
        {{4, 0}, gv::ExploredCells::VISIBLE},    {{8, 0}, gv::ExploredCells::VISIBLE},
        {{-1, 0}, gv::ExploredCells::UNSEEN},    {{0, 1}, gv::ExploredCells::UNSEEN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(explored.state(c.cell), c.state) << c.cell.x << "," << c.cell.y;
    }
    EXPECT_TRUE(explored.isKnown({1, 0}));
    EXPECT_FALSE(explored.isVisible({1, 0}));
}

TEST(ExploredCells, NeverSeenStaysUnseenAndForgetClearsAll) {
    const gv::MapGrid grid = corridor();
    gv::FieldOfView view;
    gv::ExploredCells explored;
    view.compute(grid, {0, 0});
    explored.update(view);
    EXPECT_EQ(explored.state({6, 0}), gv::ExploredCells::UNSEEN);
    explored.forget();
    EXPECT_EQ(explored.state({0, 0}), gv::ExploredCells::UNSEEN);
}

TEST(ExploredCells, AMapOfAnotherSizeStartsANewMemory) {
    gv::FieldOfView view;
    gv::ExploredCells explored;
    view.compute(corridor(), {0, 0});
    explored.update(view);
    const gv::MapGrid wider(12, 1);
    view.compute(wider, {11, 0}, 2);
    explored.update(view);
    EXPECT_EQ(explored.state({0, 0}), gv::ExploredCells::UNSEEN);
    EXPECT_EQ(explored.state({10, 0}), gv::ExploredCells::VISIBLE);
}

} // namespace
