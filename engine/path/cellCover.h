#pragma once

#include <functional>

#include "engine/path/PathFind.h"
#include "engine/world/Box.h"

namespace gv {

// Whether two boxes that only touch along an edge or at a corner meet.
enum class Contact {
    // As the world's collision test has it: a body may not stand where it would touch a HARD object.
    TOUCHING,
    // Only when they share area: a wall that ends on a cell's edge leaves that cell open.
    OVERLAPPING,
};

// The one rule for which cells a HARD object covers: calls `visit` for every cell c of a grid of
// `size` cells (cell c centred on world position c, as for path finding) where `body`, a box
// relative to a position as Object::getBox() is, standing at c meets the world box `obstacle`
// by `contact`. Cells come row by row, top to bottom, each row left to right. Boxes with NaN
// corners or far off the grid cover nothing.
void forEachCoveredCell(Box obstacle, Box body, PathFind::Cell size, Contact contact,
                        const std::function<void(PathFind::Cell)>& visit);

} // namespace gv
