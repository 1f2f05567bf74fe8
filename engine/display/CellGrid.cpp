/*
 * A double-buffered grid of character cells, stored row by row at index row * columns + column. A
 * frame is drawn into drawing_, while shown_ holds the last frame presented. changedCells compares
 * the two to find the cells to redraw, and present swaps them and blanks the new drawing buffer.
 * After reset or invalidate, shownKnown_ is false, so every cell is reported as changed.
 */
#include "engine/display/CellGrid.h"

#include <algorithm>

#include "engine/display/nearestCell.h"
#include "engine/text/utf8.h"

namespace gv {

namespace {

constexpr int OPAQUE = 255;

unsigned char mixChannel(unsigned char under, unsigned char over, int alpha) {
    // Integer alpha blending with rounding: under 0, over 255 and alpha 128 give (0*127 + 255*128
    // + 127) / 255 = 128.
    return static_cast<unsigned char>((under * (OPAQUE - alpha) + over * alpha + OPAQUE / 2) / OPAQUE);
}

sf::Color mix(sf::Color under, sf::Color over) {
    const int alpha = over.a;
    // The mixed colour takes sf::Color's default alpha, so the result is opaque.
    return sf::Color(mixChannel(under.r, over.r, alpha), mixChannel(under.g, over.g, alpha),
                     mixChannel(under.b, over.b, alpha));
}

} // namespace

bool GridCell::operator==(const GridCell& other) const {
    // A space shows only its background.
    const bool sameInk = character == U' ' || foreground == other.foreground;
    // The characters must match anyway, so testing only this cell for a space is enough.
    return character == other.character && sameInk && background == other.background;
}

void CellGrid::reset(int columns, int rows, sf::Color background) {
    // Negative sizes are clamped to an empty grid, where every position is out of range.
    columns_ = std::max(columns, 0);
    rows_ = std::max(rows, 0);
    blank_ = GridCell{U' ', background, background};
    drawing_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), blank_);
    shown_ = drawing_;
    shownKnown_ = false;
}

bool CellGrid::contains(int column, int row) const {
    return column >= 0 && column < columns_ && row >= 0 && row < rows_;
}

GridCell& CellGrid::cellAt(int column, int row) {
    // There is no bounds check here; callers check first with contains or cellNearest.
    return drawing_[static_cast<std::size_t>(row * columns_ + column)];
}

GridCell* CellGrid::cellNearest(Vector position) {
    // Positions may be fractional while the view scrolls.
    const float column = nearestCell(position.getX());
    const float row = nearestCell(position.getY());
    // Written as a negation so that a NaN coordinate, which fails every comparison, is also
    // rejected.
    if (!(column >= 0.0f && column < static_cast<float>(columns_) && row >= 0.0f &&
          row < static_cast<float>(rows_))) {
        return nullptr;
    }
    return &cellAt(static_cast<int>(column), static_cast<int>(row));
}

void CellGrid::draw(Vector position, const GridCell& cell) {
    if (GridCell* drawn = cellNearest(position)) {
        *drawn = cell;
    }
}

const GridCell& CellGrid::drawnAt(Vector position) const {
    const GridCell* drawn = const_cast<CellGrid*>(this)->cellNearest(position);
    return drawn ? *drawn : blank_;
}

void CellGrid::paint(int column, int row, sf::Color color) {
    if (!contains(column, row)) {
        return;
    }
    GridCell& cell = cellAt(column, row);
    cell.foreground = mix(cell.foreground, color);
    // Both colours are mixed, so a translucent overlay also tints the character.
    cell.background = mix(cell.background, color);
    // A character in its background's colour cannot be seen; the cell is plainly filled.
    if (cell.foreground == cell.background) {
        cell.character = U' ';
    }
}

std::vector<int> CellGrid::changedCells() const {
    std::vector<int> changed;
    for (std::size_t i = 0; i < drawing_.size(); i++) {
        if (!shownKnown_ || drawing_[i] != shown_[i]) {
            changed.push_back(static_cast<int>(i));
        }
    }
    return changed;
}

void CellGrid::present() {
    // Swapping avoids a copy: the old shown buffer becomes the next drawing buffer and is blanked.
    shown_.swap(drawing_);
    std::fill(drawing_.begin(), drawing_.end(), blank_);
    shownKnown_ = true;
}

void CellGrid::invalidate() { shownKnown_ = false; }

const GridCell& CellGrid::shown(int column, int row) const {
    return contains(column, row) ? shown_[static_cast<std::size_t>(row * columns_ + column)] : blank_;
}

std::string CellGrid::shownRow(int row) const {
    if (row < 0 || row >= rows_) {
        return "";
    }
    std::string text;
    for (int column = 0; column < columns_; column++) {
        // Each character is encoded as UTF-8, so the row may hold more bytes than it has columns.
        text += encodeUtf8(shown_[static_cast<std::size_t>(row * columns_ + column)].character);
    }
    return text;
}

} // namespace gv
