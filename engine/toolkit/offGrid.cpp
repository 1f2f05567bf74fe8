/*
 * Reports cells that fall off a grid: one writes the cell to stderr and aborts, the other writes a
 * single log line per caller-owned flag.
 */
#include "engine/toolkit/offGrid.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/LogManager.h"
#include "engine/toolkit/MapGrid.h"

namespace gv {

void stopOffGridIndex(MapCell cell, int width, int height) {
    std::fprintf(stderr, "MapGrid::indexOf(): cell (%d, %d) is off the grid of %d x %d cells.\n", cell.x,
                 cell.y, width, height);
    std::abort();
}

void logOffGridOnce(bool& once, const char* call, const char* role, MapCell cell, const MapGrid& grid,
                    const char* outcome) {
    if (once) {
        return;
    }
    // Set before logging, so any later call with the same flag returns at once.
    once = true;
    LogManager::getInstance().writeLog("%s: the %s (%d, %d) is off the grid of %d x %d cells; %s.", call,
                                       role, cell.x, cell.y, grid.getWidth(), grid.getHeight(), outcome);
}

} // namespace gv
