/*
 * Checks which terminal cells a shape covers. The anchor is turned from cells into pixels,
 * shapeFootprint gives the shape's outline there, and cellsCoveredBy maps that outline onto the 80
 * by 24 grid at the default cell size. The covered cells are compared as text, in the order they
 * are returned.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/display/Shape.h"
#include "engine/display/terminal/shapeCells.h"

namespace {

// The default window: 1024 by 768 pixels for 80 by 24 cells, font scale 2.
const sf::Vector2f CELL(12.8f, 32.0f);
const gv::CellPosition GRID{80, 24};
constexpr float FONT_SCALE = 2.0f;

// Joins the cells as "column,row" pairs separated by spaces. An empty list gives an empty string,
// which is what the cases outside the grid expect.
std::string describe(const std::vector<gv::CellPosition>& cells) {
    std::string text;
    for (const gv::CellPosition& cell : cells) {
        text += (text.empty() ? "" : " ") + std::to_string(cell.column) + "," + std::to_string(cell.row);
    }
    return text;
}

struct ShapeCase {
    const char* name;
    gv::ShapeType type;
    float size;
    gv::Vector position; // the shape's anchor, in view cells
    const char* cells;
};

// The same circle moved to column 0 loses the cell that would be column -1, so 27 to 30 becomes 0
// to 2 and no negative column appears.
const ShapeCase SHAPES[] = {
    // A ten-sided circle of radius 24 pixels centred a radius right of and below the anchor.
    {"circle", gv::CIRCLE, 24.0f, {28.0f, 6.0f}, "28,5 29,5 27,6 28,6 29,6 30,6"},
    {"circle at the left edge", gv::CIRCLE, 24.0f, {0.0f, 6.0f}, "0,5 1,5 0,6 1,6 2,6"},
    {"square", gv::SQUARE, 64.0f, {10.0f, 10.0f}, "11,9 12,9 13,9 11,10 12,10 13,10"},
    // Covering no cell's centre: the cell under the shape's centre.
    {"small square", gv::SQUARE, 24.0f, {5.0f, 6.0f}, "6,5"},
    {"small triangle", gv::TRIANGLE, 24.0f, {50.0f, 6.0f}, "50,5"},
    {"tiny circle", gv::CIRCLE, 2.0f, {3.0f, 3.0f}, "3,2"},
    {"outside the grid", gv::CIRCLE, 24.0f, {-50.0f, -50.0f}, ""},
    {"size not a number", gv::CIRCLE, std::nanf(""), {3.0f, 3.0f}, ""},
};

TEST(ShapeCellsTest, ShapesCoverTheCellsWhoseBlocksTheyCoverInTheWindow) {
    for (const ShapeCase& c : SHAPES) {
        gv::Shape shape;
        shape.setType(c.type);
        shape.setSize(c.size);
        // Anchor (28, 6) lands at pixel (358.4, 192).
        const sf::Vector2f anchor(c.position.getX() * CELL.x, c.position.getY() * CELL.y);
        const gv::ShapeFootprint footprint = gv::shapeFootprint(shape, anchor, FONT_SCALE);
        EXPECT_EQ(describe(gv::cellsCoveredBy(footprint.outline, CELL, GRID)), c.cells) << c.name;
    }
}

TEST(ShapeCellsTest, HugeShapesAreCutToTheGrid) {
    // With corners a billion pixels out on every side, every cell is covered exactly once: 80 × 24
    // = 1920.
    const std::vector<sf::Vector2f> everything = {{-1e9f, -1e9f}, {1e9f, -1e9f}, {1e9f, 1e9f}, {-1e9f, 1e9f}};
    EXPECT_EQ(gv::cellsCoveredBy(everything, CELL, GRID).size(),
              static_cast<std::size_t>(GRID.column * GRID.row));
}

TEST(ShapeCellsTest, FootprintCarriesTheShapeColourAndOpacity) {
    gv::Shape shape;
    shape.setColor(gv::CYAN);
    shape.setOpacity(100);
    // CYAN's components come out as 0, 255, 255, and the opacity becomes the alpha.
    EXPECT_EQ(gv::shapeFootprint(shape, {0.0f, 0.0f}, FONT_SCALE).fill, sf::Color(0, 255, 255, 100));
}

} // namespace
