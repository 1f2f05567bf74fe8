/*
 * Builds and edits the grid's one flag byte per cell; writes to cells off the grid are dropped.
 */
#include "engine/toolkit/MapGrid.h"

#include <algorithm>

namespace gv {

MapGrid::MapGrid(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      cells_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), TRANSPARENT | WALKABLE) {}

void MapGrid::setCell(MapCell cell, bool transparent, bool walkable) {
    if (!contains(cell)) {
        return;
    }
    cells_[indexOf(cell)] =
        static_cast<unsigned char>((transparent ? TRANSPARENT : 0) | (walkable ? WALKABLE : 0));
}

void MapGrid::fill(bool transparent, bool walkable) {
    std::fill(cells_.begin(), cells_.end(),
              static_cast<unsigned char>((transparent ? TRANSPARENT : 0) | (walkable ? WALKABLE : 0)));
}

} // namespace gv
