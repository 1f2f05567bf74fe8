#pragma once

#include <functional>
#include <string_view>

#include "engine/toolkit/MapGrid.h"

namespace gv {

class Frame;
class Object;

// Chooses which HARD objects of the world count as walls; the default counts them all.
using GridObjectFilter = std::function<bool(const Object&)>;

// A grid as large as `frame`, in which every character listed in `wallCharacters` is a wall and
// every other one open. A frame whose text is shorter than width x height leaves the missing
// cells open.
MapGrid gridFromFrame(const Frame& frame, std::string_view wallCharacters);

// A grid as large as the world boundary (cell (x, y) is the world position (x, y), as for path
// finding), in which the cells that HARD objects cover are walls: a cell is covered when the
// object's world box overlaps the cell's square of side 1 around its centre by more than an edge.
// Only objects for which `filter` answers true count (all HARD objects without a filter).
MapGrid gridFromWorld(const GridObjectFilter& filter = {});

} // namespace gv
