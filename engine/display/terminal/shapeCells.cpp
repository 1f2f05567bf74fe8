#include "engine/display/terminal/shapeCells.h"

#include <algorithm>
#include <cmath>

#include <SFML/Graphics/CircleShape.hpp>

#include "engine/display/Shape.h"
#include "engine/display/cellBlock.h"

namespace gv {

namespace {

// The window paints a character's block from a tenth of a cell left of the glyph's origin and a
// fifth of a cell below it; these are the block's centre, in cells from that origin.
constexpr float BLOCK_CENTRE_X = 0.5f - 1.0f / BLOCK_LEFT_DIVISOR;
constexpr float BLOCK_CENTRE_Y = 0.5f + 1.0f / BLOCK_DOWN_DIVISOR;

float cross(sf::Vector2f a, sf::Vector2f b, sf::Vector2f point) {
    return (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
}

// Inside or on the edge of a convex polygon of either winding.
bool insideConvex(const std::vector<sf::Vector2f>& outline, sf::Vector2f point) {
    bool anyLeft = false;
    bool anyRight = false;
    for (std::size_t i = 0; i < outline.size(); i++) {
        const float side = cross(outline[i], outline[(i + 1) % outline.size()], point);
        anyLeft = anyLeft || side > 0.0f;
        anyRight = anyRight || side < 0.0f;
    }
    return !(anyLeft && anyRight);
}

sf::Vector2f blockCentre(int column, int row, sf::Vector2f cellSize) {
    return {(static_cast<float>(column) + BLOCK_CENTRE_X) * cellSize.x,
            (static_cast<float>(row) + BLOCK_CENTRE_Y) * cellSize.y};
}

// Where `value` lies between -1 and `limit`, kept there so that far-off points stay countable.
int clampedIndex(float value, int limit) {
    return static_cast<int>(std::lround(std::clamp(value, -1.0f, static_cast<float>(limit))));
}

// The cell whose block centre is nearest to `point`, or the nearest index just outside the grid.
CellPosition cellNearest(sf::Vector2f point, sf::Vector2f cellSize, CellPosition gridSize) {
    return {clampedIndex(point.x / cellSize.x - BLOCK_CENTRE_X, gridSize.column),
            clampedIndex(point.y / cellSize.y - BLOCK_CENTRE_Y, gridSize.row)};
}

} // namespace

ShapeFootprint shapeFootprint(Shape& shape, sf::Vector2f anchor, float fontScale) {
    sf::CircleShape circle;
    shape.applyTo(circle, anchor.x, anchor.y, fontScale);
    ShapeFootprint footprint;
    footprint.fill = circle.getFillColor();
    const sf::Transform& transform = circle.getTransform();
    for (std::size_t i = 0; i < circle.getPointCount(); i++) {
        footprint.outline.push_back(transform.transformPoint(circle.getPoint(i)));
    }
    return footprint;
}

std::vector<CellPosition> cellsCoveredBy(const std::vector<sf::Vector2f>& outline, sf::Vector2f cellSize,
                                         CellPosition gridSize) {
    std::vector<CellPosition> cells;
    if (outline.empty() || !(cellSize.x > 0.0f && cellSize.y > 0.0f)) {
        return cells;
    }
    sf::Vector2f low = outline.front();
    sf::Vector2f high = outline.front();
    sf::Vector2f sum;
    for (const sf::Vector2f& point : outline) {
        if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
            return cells;
        }
        low = {std::min(low.x, point.x), std::min(low.y, point.y)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y)};
        sum += point;
    }
    // The cells nearest the corners of the bounding box, and one more, surely hold every centre.
    const CellPosition first = cellNearest(low, cellSize, gridSize);
    const CellPosition last = cellNearest(high, cellSize, gridSize);
    for (int row = std::max(first.row - 1, 0); row <= std::min(last.row + 1, gridSize.row - 1); row++) {
        for (int column = std::max(first.column - 1, 0);
             column <= std::min(last.column + 1, gridSize.column - 1); column++) {
            if (insideConvex(outline, blockCentre(column, row, cellSize))) {
                cells.push_back({column, row});
            }
        }
    }
    const CellPosition centre = cellNearest(sum / static_cast<float>(outline.size()), cellSize, gridSize);
    if (cells.empty() && centre.column >= 0 && centre.column < gridSize.column && centre.row >= 0 &&
        centre.row < gridSize.row) {
        cells.push_back(centre);
    }
    return cells;
}

} // namespace gv
