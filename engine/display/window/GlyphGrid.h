#pragma once

#include <vector>

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

#include "engine/display/nearestCell.h"

namespace gv {

// One character as drawn: where its glyph origin is, in pixels, what, in which colour and on
// which background.
struct PlacedGlyph {
    sf::Vector2f pixel;
    sf::Color color;
    sf::Color background;
    char32_t character = U' ';
    bool used = false;

    // Equal in every field; characters that differ may still look the same.
    bool operator==(const PlacedGlyph& other) const {
        return used == other.used && character == other.character && pixel == other.pixel &&
               color == other.color && background == other.background;
    }
};

// The glyphs of one frame placed in the window, one per cell, with the pixel each glyph starts at,
// for drawing them together: a later character in a cell replaces the earlier one. (The display
// manager's CellGrid is the text of a frame, whatever shows it; this is where the window puts it.) The grid
// reaches `margin` cells past every edge of the window, far enough that a character in a cell beyond it
// cannot change a visible pixel.
class GlyphGrid {
public:
    void reset(int columns, int rows, int margin);
    // Records `character` for the cell nearest to view position `view`; beyond the margin it is
    // left out. Returns false then.
    bool record(sf::Vector2f view, sf::Vector2f pixel, char32_t character, sf::Color color,
                sf::Color background);
    // Every cell empty again.
    void clear();

    int getColumns() const { return columns_; }
    int getRows() const { return rows_; }
    int getMargin() const { return margin_; }
    bool isEmpty() const { return empty_; }
    // Cells in row-major order from the top-left of the margin: index = (row + margin) x columns
    // + column + margin, where columns counts the margins too.
    const std::vector<PlacedGlyph>& getCells() const { return cells_; }

private:
    int columns_ = 0;
    int rows_ = 0;
    int margin_ = 0;
    bool empty_ = true;
    std::vector<PlacedGlyph> cells_;
};

} // namespace gv
