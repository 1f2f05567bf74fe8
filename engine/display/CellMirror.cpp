/*
 * Keeps a row-major character and colour copy of two grids: the one being drawn and the one last
 * shown. record writes only into the drawing grid, present swaps the two and blanks the new
 * drawing grid, and every getter reads the shown grid. reset must run first, since it sizes the
 * buffers that record indexes.
 */
#include "engine/display/CellMirror.h"

#include <algorithm>

#include "engine/display/CharacterGrid.h"

namespace gv {

void CellMirror::reset(int width, int height, sf::Color blankColor) {
    // Negative sizes clamp to zero, giving empty grids in which every cell counts as outside.
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    blankColor_ = blankColor;
    const std::size_t cells = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    drawingCharacters_.assign(cells, ' ');
    drawingColors_.assign(cells, blankColor);
    // The shown grid starts as blank as the drawing one, so reads before the first present give
    // spaces.
    shownCharacters_ = drawingCharacters_;
    shownColors_ = drawingColors_;
}

void CellMirror::record(float x, float y, char character, sf::Color color) {
    // Positions may be fractional while the view scrolls.
    const float column = nearestCell(x);
    const float row = nearestCell(y);
    // Written as a negation so that a NaN coordinate, for which every comparison is false, is
    // rejected too.
    if (!(column >= 0.0f && column < static_cast<float>(width_) && row >= 0.0f &&
          row < static_cast<float>(height_))) {
        return;
    }
    const std::size_t cell =
        static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(column);
    drawingCharacters_[cell] = character;
    drawingColors_[cell] = color;
}

void CellMirror::present() {
    // Swapping keeps both buffers at full size; the fills then turn the previous shown frame into
    // the next blank one.
    shownCharacters_.swap(drawingCharacters_);
    shownColors_.swap(drawingColors_);
    std::fill(drawingCharacters_.begin(), drawingCharacters_.end(), ' ');
    std::fill(drawingColors_.begin(), drawingColors_.end(), blankColor_);
}

bool CellMirror::contains(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }

char CellMirror::getCharacter(int x, int y) const {
    // Row-major index: with a width of 80, cell (3, 2) is 2 * 80 + 3 = 163.
    return contains(x, y) ? shownCharacters_[static_cast<std::size_t>(y * width_ + x)] : ' ';
}

sf::Color CellMirror::getColor(int x, int y) const {
    return contains(x, y) ? shownColors_[static_cast<std::size_t>(y * width_ + x)] : blankColor_;
}

std::string CellMirror::getRow(int y) const {
    if (y < 0 || y >= height_) {
        return "";
    }
    return shownCharacters_.substr(static_cast<std::size_t>(y * width_), static_cast<std::size_t>(width_));
}

} // namespace gv
