#pragma once

#include <vector>

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

namespace gv {

class Shape;

// A shape as the window draws it: its outline in pixels and its fill colour (opacity in alpha).
struct ShapeFootprint {
    std::vector<sf::Vector2f> outline;
    sf::Color fill;
};

struct CellPosition {
    int column;
    int row;

    bool operator==(const CellPosition& other) const { return column == other.column && row == other.row; }
};

// The outline and fill of `shape` drawn with its anchor at pixel `anchor` with characters of
// `fontScale` (see Shape::applyTo), exactly as the window draws it (the same polygon, rotation and
// colour).
ShapeFootprint shapeFootprint(Shape& shape, sf::Vector2f anchor, float fontScale);

// The cells a filled convex `outline` (in pixels) covers, row by row from the top: those whose
// block's centre lies inside it, where the block is the rectangle the window paints for a
// character drawn in that cell. A shape too small to cover any centre covers the one cell under
// its own centre, so that it never vanishes. `cellSize` is one cell in pixels; only cells of a grid
// of `gridSize` columns and rows are given.
std::vector<CellPosition> cellsCoveredBy(const std::vector<sf::Vector2f>& outline, sf::Vector2f cellSize,
                                         CellPosition gridSize);

} // namespace gv
