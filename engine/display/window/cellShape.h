#pragma once

#include <vector>

#include <SFML/Config.hpp>
#include <SFML/System/Vector2.hpp>

namespace gv {

// A rectangle of ink within a cell, in pixels from the cell's top-left corner, edges included on
// the top and left only; `coverage` is the share of the ink's opacity it takes (255 whole).
struct CellPiece {
    float left;
    float top;
    float right;
    float bottom;
    sf::Uint8 coverage;
};

// The rectangles that draw `character` in a cell of `cellSize` pixels, if it is one of the box
// drawing lines (light, heavy and double, with their corners, tees, crosses and half lines) or
// block elements and shades; empty for every other character. These are drawn from the cell's
// own size rather than from the font, whose glyphs meet their neighbours only at the sizes the
// font was designed for: a line's arms reach the cell's edges, so lines and blocks join across
// cells at every font scale and cell shape. Line widths are whole pixels, so every cell's lines
// are equally thick wherever the cell lies.
std::vector<CellPiece> cellShape(char32_t character, sf::Vector2f cellSize);

} // namespace gv
