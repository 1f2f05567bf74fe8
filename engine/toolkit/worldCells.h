#pragma once

#include "engine/toolkit/MapCell.h"
#include "engine/toolkit/MapGrid.h"
#include "engine/world/Box.h"
#include "engine/world/Vector.h"

namespace gv {

// Between toolkit cells and world positions. Cell (x, y) is the world position (x, y), as for
// gridFromWorld and path finding, so an object placed at cellToWorld(cell) is drawn in that cell.

// The world position of `cell`'s centre.
inline Vector cellToWorld(MapCell cell) {
    return Vector(static_cast<float>(cell.x), static_cast<float>(cell.y));
}

// The cell `position` lies in: the nearest cell centre, as the display rounds (x.5 goes up).
MapCell worldToCell(Vector position);

// The world area a grid covers, from (0, 0) and as large as the grid: pass it to
// WorldManager::setBoundary so that the world and the grid are the same size.
inline Box gridBounds(const MapGrid& grid) {
    return Box(Vector(0.0f, 0.0f), static_cast<float>(grid.getWidth()), static_cast<float>(grid.getHeight()));
}

} // namespace gv
