/*
 * Checks the two ways a MapGrid is filled: from a text frame, where each character in a given list
 * becomes a cell both unwalkable and opaque, and from the world, where HARD objects make walls of
 * the cells their boxes cover. The world fixture sets a 10 x 6 boundary before each test, and that
 * boundary gives the grid its size. An optional predicate passed to gridFromWorld limits which
 * objects count.
 */
#include <gtest/gtest.h>

#include "engine/resources/Frame.h"
#include "engine/toolkit/gridFilling.h"
#include "engine/world/Object.h"
#include "engine/world/WorldManager.h"
#include "tests/world/worldTestSupport.h"

namespace {

TEST(GridFilling, FromAFrameTheListedCharactersAreWalls) {
    const gv::Frame frame(4, 2,
                          "#.+ "
                          "~#..");
    const gv::MapGrid grid = gv::gridFromFrame(frame, "#+");
    ASSERT_EQ(grid.getWidth(), 4);
    ASSERT_EQ(grid.getHeight(), 2);
    // Mirrors the frame with '#' and '+' as walls. Row 0 "#.+ " gives true, false, true, false,
    // and the '~' in row 1 is a floor because it is not in the list.
    const bool walls[2][4] = {{true, false, true, false}, {false, true, false, false}};
    for (int y = 0; y < 2; y++) {
        for (int x = 0; x < 4; x++) {
            EXPECT_EQ(grid.isWalkable({x, y}), !walls[y][x]) << x << "," << y;
            EXPECT_EQ(grid.isTransparent({x, y}), !walls[y][x]) << x << "," << y;
        }
    }
}

class GridFromWorld : public worldtest::WorldTest {
protected:
    void SetUp() override {
        worldtest::WorldTest::SetUp();
        world.setBoundary(gv::Box(gv::Vector(0, 0), 10, 6));
    }

    static gv::Object* place(gv::Vector where, gv::Box box, gv::Solidness solidness, const char* type) {
        auto* object = new gv::Object;
        object->setType(type);
        object->setBox(box);
        object->setSolidness(solidness);
        object->setPosition(where);
        return object;
    }
};

// A single cell, a sprite three cells wide, a SOFT object (never a wall) and a filtered object.
TEST_F(GridFromWorld, HardObjectsCoverTheirCells) {
    // The 0.99 box on (2, 1) spans x from 1.5 to 2.49, so only cell 2 of row 1 is expected to be
    // covered.
    place({2, 1}, gv::Box({-0.5f, -0.5f}, 0.99f, 0.99f), gv::HARD, "Wall");
    place({6, 3}, gv::Box({-1.5f, -0.5f}, 3, 1), gv::HARD, "Wall");
    place({1, 4}, gv::Box({-0.5f, -0.5f}, 0.99f, 0.99f), gv::SOFT, "Wall");
    place({8, 1}, gv::Box({-0.5f, -0.5f}, 0.99f, 0.99f), gv::HARD, "Player");
    const gv::MapGrid all = gv::gridFromWorld();
    ASSERT_EQ(all.getWidth(), 10);
    ASSERT_EQ(all.getHeight(), 6);
    int walls = 0;
    for (int y = 0; y < 6; y++) {
        for (int x = 0; x < 10; x++) {
            walls += all.isWalkable({x, y}) ? 0 : 1;
        }
    }
    // The total is 1 + 3 + 1: the SOFT object adds nothing, and the HARD "Player" counts while no
    // filter is given.
    EXPECT_EQ(walls, 5);
    for (const gv::MapCell wall : {gv::MapCell{2, 1}, {5, 3}, {6, 3}, {7, 3}, {8, 1}}) {
        EXPECT_FALSE(all.isWalkable(wall)) << wall.x << "," << wall.y;
        EXPECT_FALSE(all.isTransparent(wall)) << wall.x << "," << wall.y;
    }
    const gv::MapGrid wallsOnly =
        gv::gridFromWorld([](const gv::Object& o) { return o.getType() == "Wall"; });
    EXPECT_TRUE(wallsOnly.isWalkable({8, 1}));
    EXPECT_FALSE(wallsOnly.isWalkable({2, 1}));
}

} // namespace
