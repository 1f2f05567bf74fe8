/*
 * Holds one frame's characters in a grid widened by a margin of cells on every side, each cell
 * keeping the character last recorded at its place. reset sizes and empties the grid; record finds
 * the cell from view coordinates shifted by the margin and refuses places outside; clear skips the
 * fill when nothing was recorded.
 */
#include "engine/display/window/GlyphGrid.h"

#include <algorithm>

namespace gv {

void GlyphGrid::reset(int columns, int rows, int margin) {
    margin_ = margin;
    columns_ = columns + 2 * margin;
    rows_ = rows + 2 * margin;
    cells_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), PlacedGlyph());
    empty_ = true;
}

bool GlyphGrid::record(sf::Vector2f view, sf::Vector2f pixel, char32_t character, sf::Color color,
                       sf::Color background) {
    const float column = nearestCell(view.x) + static_cast<float>(margin_);
    const float row = nearestCell(view.y) + static_cast<float>(margin_);
    // A NaN column or row fails every comparison and is refused.
    if (!(column >= 0.0f && column < static_cast<float>(columns_) && row >= 0.0f &&
          row < static_cast<float>(rows_))) {
        return false;
    }
    PlacedGlyph& cell = cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                               static_cast<std::size_t>(column)];
    // A later record for the same cell overwrites the earlier one.
    cell.pixel = pixel;
    cell.color = color;
    cell.background = background;
    cell.character = character;
    cell.used = true;
    empty_ = false;
    return true;
}

void GlyphGrid::clear() {
    if (!empty_) {
        std::fill(cells_.begin(), cells_.end(), PlacedGlyph());
        empty_ = true;
    }
}

} // namespace gv
