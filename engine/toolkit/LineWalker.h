#pragma once

#include "engine/toolkit/MapCell.h"

namespace gv {

// Steps along the Bresenham line from one cell to another, one cell per call, without building a
// list: the field of view's rays and the line functions share it. The walk starts on `from` and
// ends on `to`; lines walked from opposite ends may differ in cells where the ideal line passes
// exactly between two (lineCells in lines.h gives the same cells from either end).
class LineWalker {
public:
    LineWalker(MapCell from, MapCell to);

    MapCell current() const { return current_; }
    bool atEnd() const { return current_ == to_; }
    // Moves to the next cell of the line; does nothing at the end.
    void step();

private:
    MapCell current_;
    MapCell to_;
    int dx_;
    int dy_;
    int stepX_;
    int stepY_;
    // Twice the distance, scaled by the line's extents, between the ideal line and the cells.
    int error_;
};

} // namespace gv
