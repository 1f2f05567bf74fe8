/*
 * Both functions walk the line from whichever end comes first in row-after-row order, so a line
 * and its reverse visit the same cells.
 */
#include "engine/toolkit/lines.h"

#include <algorithm>

#include "engine/toolkit/LineWalker.h"

namespace gv {

namespace {

// Equal cells count as first, so a one-cell line is never reversed.
bool comesFirst(MapCell a, MapCell b) { return a.y < b.y || (a.y == b.y && a.x <= b.x); }

} // namespace

std::vector<MapCell> lineCells(MapCell from, MapCell to) {
    const bool reversed = !comesFirst(from, to);
    std::vector<MapCell> cells;
    LineWalker walker(reversed ? to : from, reversed ? from : to);
    cells.push_back(walker.current());
    while (!walker.atEnd()) {
        walker.step();
        cells.push_back(walker.current());
    }
    if (reversed) {
        std::reverse(cells.begin(), cells.end());
    }
    return cells;
}

bool isLineClear(const MapGrid& grid, MapCell from, MapCell to) {
    const bool reversed = !comesFirst(from, to);
    LineWalker walker(reversed ? to : from, reversed ? from : to);
    if (walker.atEnd()) {
        return true;
    }
    // The first step leaves `from` behind, and the loop stops on reaching `to`, so neither end is
    // tested.
    for (walker.step(); !walker.atEnd(); walker.step()) {
        if (!grid.isTransparent(walker.current())) {
            return false;
        }
    }
    return true;
}

} // namespace gv
