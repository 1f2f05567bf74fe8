// The grid of a frame's characters: the nearest cell counts, the last character in a cell wins,
// and what lies beyond the margin is left out.
#include <gtest/gtest.h>

#include "engine/display/window/GlyphGrid.h"

namespace {

// Grid index of view cell (column, row) in a grid 10 columns wide with a margin of 2.
std::size_t indexOf(int column, int row) { return static_cast<std::size_t>((row + 2) * 14 + column + 2); }

} // namespace

TEST(GlyphGridTest, LastCharacterInTheNearestCellWins) {
    gv::GlyphGrid grid;
    grid.reset(10, 5, 2);
    EXPECT_TRUE(grid.isEmpty());
    EXPECT_EQ(grid.getColumns(), 14);
    EXPECT_EQ(grid.getRows(), 9);
    EXPECT_TRUE(grid.record({3.0f, 1.0f}, {38.4f, 32.0f}, 'a', sf::Color::Red, sf::Color::Black));
    EXPECT_TRUE(grid.record({3.4f, 0.6f}, {43.5f, 19.2f}, 'b', sf::Color::Green,
                            sf::Color::Blue)); // nearest is (3, 1) too
    EXPECT_TRUE(grid.record({3.5f, 1.0f}, {44.8f, 32.0f}, 'c', sf::Color::Blue,
                            sf::Color::Black)); // half way: the next cell
    const gv::PlacedGlyph& cell = grid.getCells()[indexOf(3, 1)];
    EXPECT_TRUE(cell.used);
    EXPECT_EQ(cell.character, 'b');
    EXPECT_EQ(cell.color, sf::Color::Green);
    EXPECT_EQ(cell.background, sf::Color::Blue);
    EXPECT_EQ(cell.pixel, sf::Vector2f(43.5f, 19.2f));
    EXPECT_EQ(grid.getCells()[indexOf(4, 1)].character, 'c');

    grid.clear();
    EXPECT_TRUE(grid.isEmpty());
    EXPECT_FALSE(grid.getCells()[indexOf(3, 1)].used);
}

TEST(GlyphGridTest, TheMarginIsKeptAndWhatLiesBeyondIsLeftOut) {
    gv::GlyphGrid grid;
    grid.reset(10, 5, 2);
    struct Case {
        sf::Vector2f view;
        bool kept;
    };
    const Case cases[] = {
        {{-2.0f, -2.0f}, true}, {{11.0f, 6.0f}, true},  {{-2.6f, 0.0f}, false},  {{12.0f, 0.0f}, false},
        {{0.0f, 7.0f}, false},  {{1e30f, 0.0f}, false}, {{0.0f, -1e30f}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid.record(c.view, {0.0f, 0.0f}, 'x', sf::Color::White, sf::Color::Black), c.kept)
            << c.view.x << "," << c.view.y;
    }
}
