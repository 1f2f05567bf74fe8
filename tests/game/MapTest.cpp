/*
 * Tests the map and the reticle on a headless engine. For the map: its placement, its wall test
 * overlapsMap over the cells under a box, which Map object that test reads, which wall cells a
 * draw tries around the hero, and on which screen rows frame rows land. Map sprites come from
 * GameWorld's useMap and other sprites from objectOfSize. The hero's place reaches the map through
 * a PlayerEvent sent to the world, with no hero object present. The last test follows the reticle
 * as the pointer moves and the view scrolls.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

#include "engine/display/DisplayManager.h"
#include "engine/resources/ResourceManager.h"
#include "engine/world/Box.h"
#include "engine/world/WorldManager.h"
#include "game/Map.h"
#include "game/PlayerEvent.h"
#include "game/Reticle.h"
#include "tests/game/GameWorld.h"

namespace {

class MapTest : public GameWorld {
protected:
    // A plain object with a sprite of `width` by `height` cells of `fill`.
    gv::Object* objectOfSize(int width, int height, char fill = 'x') {
        const std::vector<std::string> rows(static_cast<size_t>(height),
                                            std::string(static_cast<size_t>(width), fill));
        spriteFiles_.push_back(std::make_unique<gvtest::TempFile>(spriteFileText(rows)));
        // Labels are numbered by how many files have been made, so each call gets its own label,
        // the first being "sprite 1".
        const std::string label = "sprite " + std::to_string(spriteFiles_.size());
        gv::ResourceManager::getInstance().loadSprite(spriteFiles_.back()->path(), label);
        auto* object = new gv::Object;
        object->setSprite(label);
        return object;
    }

    static void heroAt(gv::Vector position) {
        // Tells the map where the hero is without putting a hero into the world.
        const PlayerEvent event(position);
        gv::WorldManager::getInstance().onEvent(&event);
    }

private:
    // A list of its own, since GameWorld's is private; it keeps these sprite files alive for the
    // whole test.
    std::vector<std::unique_ptr<gvtest::TempFile>> spriteFiles_;
};

TEST_F(MapTest, IsASpectralBackgroundInTheMiddleOfTheWorld) {
    useMap(ringMap(256, 96));
    Map* map = new Map;
    EXPECT_EQ(map->getType(), "Map");
    EXPECT_EQ(map->getSolidness(), gv::SPECTRAL);
    EXPECT_EQ(map->getAltitude(), 0);
    // (128, 48) is the middle of the 256 by 96 world.
    EXPECT_EQ(map->getPosition(), gv::Vector(128, 48));
    heroAt(gv::Vector(30, 40));
    EXPECT_EQ(map->getHeroPosition(), gv::Vector(30, 40));
}

// One placement of the wall relative to the box, and whether the box should cover it.
struct WallCase {
    int column;
    int row;
    bool covered;
};

TEST_F(MapTest, TheWallTestReadsTheCellsUnderTheBox) {
    // A 3 by 3 box at (20.5, 10.25) is tested on columns 18 to 20 and rows 8 to 10. The cases
    // move the box instead of the wall, by whole cells, which keeps the truncations alike.
    const WallCase cases[] = {
        {18, 8, true},  {20, 10, true}, {19, 9, true},  {20, 8, true},   {18, 10, true},
        {17, 9, false}, {21, 9, false}, {19, 7, false}, {19, 11, false},
    };
    const int wallColumn = 100;
    const int wallRow = 50;
    useMap(ringMap(256, 96, {{wallColumn, wallRow}}));
    new Map;
    gv::Object* box = objectOfSize(3, 3);
    for (const WallCase& c : cases) {
        // The single wall stays at (100, 50) while the box is shifted by (100 - column, 50 - row).
        // For case {17, 9}, the box goes to (103.5, 51.25), whose columns 101 to 103 miss column
        // 100.
        const gv::Vector place(20.5f + static_cast<float>(wallColumn - c.column),
                               10.25f + static_cast<float>(wallRow - c.row));
        EXPECT_EQ(Map::overlapsMap(box, place), c.covered) << "wall at " << c.column << ", " << c.row;
    }
}

TEST_F(MapTest, WithoutAMapEverythingIsWall) {
    gv::Object* box = objectOfSize(1, 1);
    // With no Map in the world, even a 1 by 1 box is reported as touching a wall.
    EXPECT_TRUE(Map::overlapsMap(box, gv::Vector(20, 10)));
}

TEST_F(MapTest, CellsBeyondTheMapCountAsWall) {
    // A map without outer walls: nothing that tests for walls can walk off it.
    useMap(std::vector<std::string>(20, std::string(30, ' ')));
    new Map;
    gv::Object* box = objectOfSize(3, 3);
    EXPECT_FALSE(Map::overlapsMap(box, gv::Vector(15, 10)));
    EXPECT_FALSE(Map::overlapsMap(box, gv::Vector(1, 10))) << "columns 0 to 2";
    // A 3 by 3 box at x covers x - 1 to x + 1 after truncation. At x = 0 it reaches column -1, and
    // at x = 30 it reaches column 30; both lie outside columns 0 to 29.
    EXPECT_TRUE(Map::overlapsMap(box, gv::Vector(0, 10))) << "columns -1 to 1";
    EXPECT_TRUE(Map::overlapsMap(box, gv::Vector(30, 10))) << "columns 28 to 30";
    EXPECT_TRUE(Map::overlapsMap(box, gv::Vector(15, 20))) << "rows 18 to 20";
}

TEST_F(MapTest, TheWallTestReadsTheLastMapInTheWorldEvenAnInactiveOne) {
    useMap(ringMap(256, 96, {{19, 9}}));
    new Map;
    gv::Object* box = objectOfSize(3, 3);
    const gv::Vector place(20.5f, 10.25f);
    ASSERT_TRUE(Map::overlapsMap(box, place));

    // A second object typed "Map", made later, inactive and all floor, becomes the one read, so
    // the wall at (19, 9) is no longer found.
    gv::Object* open = objectOfSize(256, 96, ' ');
    open->setType("Map");
    open->setActive(false);
    EXPECT_FALSE(Map::overlapsMap(box, place));
}

// Collects the cells that a headless draw reported as not drawn: in headless mode every wall
// the map tries to draw is logged with its frame cell.
std::set<std::pair<int, int>> reportedCells(const std::vector<std::string>& lines) {
    // Lines that do not match the pattern with both numbers are skipped, and repeated cells
    // collapse in the set.
    std::set<std::pair<int, int>> cells;
    for (const std::string& line : lines) {
        int i = 0;
        int j = 0;
        if (std::sscanf(line.c_str(), "MAP::DRAW() FAILED TO DRAW CHARACTER AT %d, %d", &i, &j) == 2) {
            cells.insert({i, j});
        }
    }
    return cells;
}

TEST_F(MapTest, OnlyTheWallsAroundTheHeroAreDrawn) {
    std::vector<std::string> solid(96, std::string(256, '#'));
    // Everything is wall except one floor cell, so every cell in the drawn window is reported
    // apart from (50, 70).
    solid[70][50] = ' ';
    useMap(solid);
    Map* map = new Map;
    heroAt(gv::Vector(15, 86));
    EXPECT_EQ(map->draw(), 1);

    const std::set<std::pair<int, int>> cells = reportedCells(logLines());
    // Columns 15 - 85 (raised to 0) up to 15 + 85, rows 86 - 24 up to 86 + 24 (lowered to 95),
    // both upper bounds excluded.
    EXPECT_EQ(cells.size(), 100u * 33u - 1u);
    EXPECT_EQ(cells.begin()->first, 0);
    EXPECT_EQ(cells.rbegin()->first, 99);
    int least = 96;
    int most = -1;
    for (const auto& cell : cells) {
        least = std::min(least, cell.second);
        most = std::max(most, cell.second);
    }
    EXPECT_EQ(least, 62);
    EXPECT_EQ(most, 94);
    EXPECT_EQ(cells.count({50, 70}), 0u) << "spaces are floor and not drawn";
}

TEST_F(MapTest, FrameRowsAreDrawnOneRowLower) {
    std::vector<std::string> rows = ringMap(256, 96);
    // With the view's top at row 72, this map row shows on screen row 81 - 72 = 9, not on row 8.
    rows[80][5] = 'X';
    useMap(rows);
    Map* map = new Map;
    heroAt(gv::Vector(15, 86));
    gv::WorldManager::getInstance().setView(gv::Box(gv::Vector(0, 72), 80, 24));
    map->draw();
    gv::DisplayManager& display = gv::DisplayManager::getInstance();
    // Cells are read from the display's record of the last frame shown.
    display.presentFrame();
    EXPECT_EQ(display.getCellCharacter(5, 81 - 72), 'X');
    EXPECT_EQ(display.getCellCharacter(5, 80 - 72), ' ');
}

TEST_F(MapTest, TheReticleFollowsThePointerAcrossTheView) {
    Reticle* reticle = new Reticle;
    EXPECT_EQ(reticle->getType(), "Reticle");
    EXPECT_EQ(reticle->getSolidness(), gv::SPECTRAL);
    EXPECT_EQ(reticle->getAltitude(), 4);
    EXPECT_EQ(reticle->getPosition(), gv::Vector(128, 48)) << "the middle of the world";

    gv::WorldManager& world = gv::WorldManager::getInstance();
    mouse(gv::Mouse::Move, gv::Mouse::NoButton, gv::Vector(30, 10));
    EXPECT_EQ(reticle->getPosition(), gv::Vector(30, 10));
    click(gv::Vector(50, 20));
    mouse(gv::Mouse::Hold, gv::Mouse::Left, gv::Vector(50, 20));
    EXPECT_EQ(reticle->getPosition(), gv::Vector(30, 10)) << "clicks are the hero's business";

    world.setView(gv::Box(gv::Vector(20, 5), 80, 24));
    mouse(gv::Mouse::Move, gv::Mouse::NoButton, gv::Vector(30, 10));
    // With the view's corner at (20, 5), screen cell (30, 10) is world position (50, 15).
    EXPECT_EQ(reticle->getPosition(), gv::Vector(50, 15)) << "the pointer's cell on screen, in the world";

    // The view scrolls under a mouse at rest: the cross is drawn where the pointer still is.
    world.setView(gv::Box(gv::Vector(21, 5), 80, 24));
    reticle->draw();
    gv::DisplayManager& display = gv::DisplayManager::getInstance();
    display.presentFrame();
    // Drawing places the reticle again from the view: corner x 21 plus column 30 gives 51.
    EXPECT_EQ(reticle->getPosition(), gv::Vector(51, 15));
    EXPECT_EQ(display.getCellCharacter(30, 10), '+');
    EXPECT_EQ(display.getCellColor(30, 10), sf::Color::Red);
    // The one draw above writes this line exactly once.
    EXPECT_EQ(countLogLines("DRAWING THE RETICLE"), 1);
}

} // namespace
