#pragma once

#include <cstddef>
#include <vector>

#include "engine/toolkit/MapCell.h"
#include "engine/toolkit/MapGrid.h"

namespace gv {

// The cells visible from one cell of a grid. Symmetric shadowcasting is the default: a cell sees
// another exactly when the other sees it, with no gaps along straight walls or around pillars,
// which games need so that a monster the player sees also sees the player. Ray casting is the
// cheaper choice: straight Bresenham rays to the edge of the area, not symmetric. Both light the
// walls that bound what is seen, and the origin is always visible, even inside a wall.
class FieldOfView {
public:
    enum Algorithm { SYMMETRIC_SHADOWCAST, RAY_CAST };
    // A radius of 0 (or less) sees as far as the grid reaches.
    static constexpr int UNLIMITED = 0;

    FieldOfView() = default;

    // Works out what `origin` sees on `grid` within `radius` cells (dx * dx + dy * dy <= radius *
    // radius). An origin outside the grid sees nothing, and the first such call logs it. The result holds
    // until the next compute.
    void compute(const MapGrid& grid, MapCell origin, int radius = UNLIMITED,
                 Algorithm algorithm = SYMMETRIC_SHADOWCAST);

    // Whether `cell` was visible at the last compute; false outside the grid.
    bool isVisible(MapCell cell) const {
        return cell.x >= 0 && cell.y >= 0 && cell.x < width_ && cell.y < height_ &&
               visible_[static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(width_) +
                        static_cast<std::size_t>(cell.x)];
    }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }

private:
    // The rows of one quadrant still to scan, with their slopes as fractions of integers.
    struct Row {
        int depth;
        long long startNumerator;
        long long startDenominator;
        long long endNumerator;
        long long endDenominator;
    };

    void shadowcast(const MapGrid& grid, MapCell origin, int radius);
    void scanQuadrant(const MapGrid& grid, MapCell origin, int radius, int quadrant);
    void rayCast(const MapGrid& grid, MapCell origin, int radius);
    void castRay(const MapGrid& grid, MapCell origin, MapCell end, long long radiusSquared);
    void reveal(MapCell cell) {
        visible_[static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(cell.x)] = 1;
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<unsigned char> visible_;
    // Kept between computes to spare the allocation.
    std::vector<Row> rows_;
};

} // namespace gv
