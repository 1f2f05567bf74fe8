#pragma once

#include <cstddef>
#include <vector>

#include "engine/toolkit/MapCell.h"
#include "engine/toolkit/offGrid.h"

namespace gv {

// A rectangle of cells that says, for each, whether light passes it and whether it can be walked.
// It is the plain input of the toolkit's algorithms (field of view, lines, distance maps), kept
// apart from the world so that the same code serves a map frame, a generated map or the world's
// HARD objects (see gridFilling.h). A new grid is open: every cell transparent and walkable.
class MapGrid {
public:
    // The empty grid: no cells.
    MapGrid() = default;
    // A grid of `width` x `height` open cells; a negative size counts as 0.
    MapGrid(int width, int height);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    // Whether `cell` lies on the grid: 0 <= x < width and 0 <= y < height.
    bool contains(MapCell cell) const {
        return cell.x >= 0 && cell.y >= 0 && cell.x < width_ && cell.y < height_;
    }

    // Cells outside the grid are neither transparent nor walkable.
    bool isTransparent(MapCell cell) const { return contains(cell) && (cells_[indexOf(cell)] & TRANSPARENT); }
    bool isWalkable(MapCell cell) const { return contains(cell) && (cells_[indexOf(cell)] & WALKABLE); }
    // Sets both properties of a cell; a cell outside the grid is left alone.
    void setCell(MapCell cell, bool transparent, bool walkable);
    // A wall: opaque and blocked.
    void setWall(MapCell cell) { setCell(cell, false, false); }
    // Sets every cell to the same properties.
    void fill(bool transparent, bool walkable);

    // The cell's position in row-after-row order, for arrays that run parallel to the grid. The
    // cell must lie on the grid: check with contains() first. Debug builds stop the program with
    // the cell and the grid's size when it does not; optimised builds give an index past the end.
    std::size_t indexOf(MapCell cell) const {
#ifndef NDEBUG
        if (!contains(cell)) {
            stopOffGridIndex(cell, width_, height_);
        }
#endif
        return static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(cell.x);
    }

private:
    static constexpr unsigned char TRANSPARENT = 1;
    static constexpr unsigned char WALKABLE = 2;

    int width_ = 0;
    int height_ = 0;
    // One byte of flags per cell, row after row.
    std::vector<unsigned char> cells_;
};

} // namespace gv
