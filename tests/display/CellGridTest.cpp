/*
 * Tests the cell grid behind the display. Cells are drawn into a pending frame, present makes that
 * frame the shown one, and changedCells lists the row-major indices (y * columns + x) whose look
 * differs between the two. Only those cells then need writing. The fixture resets a 4 by 3 grid on
 * black before each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/display/CellGrid.h"

namespace {

using gv::CellGrid;
using gv::GridCell;
using gv::Vector;

constexpr int COLUMNS = 4;
constexpr int ROWS = 3;

class CellGridTest : public ::testing::Test {
protected:
    void SetUp() override { grid.reset(COLUMNS, ROWS, sf::Color::Black); }

    // Presents whatever was drawn, so that the next frame is compared with it.
    void presentFrame(const std::vector<std::pair<Vector, GridCell>>& cells) {
        for (const auto& [position, cell] : cells) {
            grid.draw(position, cell);
        }
        grid.present();
    }

    CellGrid grid;
    const GridCell redA{'A', sf::Color::Red, sf::Color::Black};
};

// Before the first present, and after invalidate, every one of the 12 cells counts as changed, so
// the whole grid is written.
TEST_F(CellGridTest, FirstFrameAndFramesAfterInvalidateWriteEveryCell) {
    EXPECT_EQ(grid.changedCells().size(), static_cast<std::size_t>(COLUMNS * ROWS));
    grid.present();
    EXPECT_TRUE(grid.changedCells().empty());
    grid.invalidate();
    EXPECT_EQ(grid.changedCells().size(), static_cast<std::size_t>(COLUMNS * ROWS));
}

TEST_F(CellGridTest, OnlyCellsThatLookDifferentFromTheShownFrameAreChanged) {
    presentFrame({{Vector(1, 0), redA}, {Vector(3, 2), redA}});
    // The same picture again: nothing to write, although it was drawn anew.
    grid.draw(Vector(1, 0), redA);
    grid.draw(Vector(3, 2), redA);
    EXPECT_TRUE(grid.changedCells().empty());
    grid.present();
    // Moved, recoloured, and left out.
    grid.draw(Vector(2, 0), redA);
    grid.draw(Vector(3, 2), GridCell{'A', sf::Color::Green, sf::Color::Black});
    // Cell 1 lost its A, cell 2 gained one, and cell 11 = 2 * 4 + 3 changed its ink.
    EXPECT_EQ(grid.changedCells(), (std::vector<int>{1, 2, 11}));
}

TEST_F(CellGridTest, SpacesWithTheSameBackgroundLookTheSameWhateverTheirInk) {
    presentFrame({{Vector(0, 0), GridCell{' ', sf::Color::White, sf::Color::Black}}});
    grid.draw(Vector(0, 0), GridCell{' ', sf::Color::Red, sf::Color::Black});
    grid.draw(Vector(1, 0), GridCell{' ', sf::Color::Red, sf::Color::Blue});
    // Cell 0 is still a space on black, so its new red ink is invisible and it is not listed. Cell
    // 1's blue background differs from blank, so it is listed.
    EXPECT_EQ(grid.changedCells(), (std::vector<int>{1}));
}

TEST_F(CellGridTest, PositionsCountForTheNearestCellAndOutsideTheGridNothingIsDrawn) {
    // Positions round to the nearest cell, so (1.4, 0.6) lands in (1, 1). Column -0.6 rounds to
    // -1, 3.6 to 4 and row 2.5 to 3, all outside the grid, so nothing is drawn for them.
    grid.draw(Vector(1.4f, 0.6f), GridCell{'n', sf::Color::White, sf::Color::Black});
    grid.draw(Vector(-0.6f, 0.0f), redA);
    grid.draw(Vector(3.6f, 0.0f), redA);
    grid.draw(Vector(0.0f, 2.5f), redA);
    grid.present();
    EXPECT_EQ(grid.shownRow(0), "    ");
    EXPECT_EQ(grid.shownRow(1), " n  ");
    EXPECT_EQ(grid.shownRow(2), "    ");
    EXPECT_EQ(grid.shownRow(3), "");
}

TEST_F(CellGridTest, ShapeColoursCoverOpaquelyAndTintTranslucently) {
    grid.draw(Vector(0, 0), redA);
    grid.draw(Vector(1, 0), redA);
    // An opaque paint replaces the cell with a space on that colour. At alpha 128 both colours
    // move about half way to blue: red ink becomes 255 * 127 / 255 = 127 red and 128 blue. A
    // column outside the grid changes nothing.
    grid.paint(0, 0, sf::Color::Blue);
    grid.paint(1, 0, sf::Color(0, 0, 255, 128));
    grid.paint(COLUMNS, 0, sf::Color::Blue);
    EXPECT_EQ(grid.drawn(0), (GridCell{' ', sf::Color::Blue, sf::Color::Blue}));
    EXPECT_EQ(grid.drawn(1), (GridCell{'A', sf::Color(127, 0, 128), sf::Color(0, 0, 128)}));
    // Index 4 is cell (0, 1), still blank, so painting column 4 of row 0 did not wrap into the
    // next row.
    EXPECT_EQ(grid.drawn(COLUMNS), (GridCell{' ', sf::Color::Black, sf::Color::Black}));
}

} // namespace
