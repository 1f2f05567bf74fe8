#pragma once

#include <vector>

#include "engine/toolkit/MapCell.h"
#include "engine/toolkit/MapGrid.h"

namespace gv {

// The cells of the Bresenham line from `from` to `to`, both ends included, in that order. The
// line is always drawn from the end that comes first in row-after-row order and reversed when
// needed, so that a line and its reverse cover the same cells.
std::vector<MapCell> lineCells(MapCell from, MapCell to);

// Whether every cell of the line between `from` and `to` (lineCells, both ends left out) lets
// light pass: one end may be a wall, as a creature sees a wall it looks at. Cells outside the
// grid are opaque.
bool isLineClear(const MapGrid& grid, MapCell from, MapCell to);

} // namespace gv
