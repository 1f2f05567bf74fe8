/*
 * Computes which cells one origin sees and stores one flag per cell. compute clears the flags and
 * lights the origin. It then calls either shadowcast, which scans four quadrants from a stack of
 * rows whose slopes are integer fractions, or rayCast, which walks a line to each border cell of
 * the area. Both reveal a cell before testing whether it blocks sight, so the walls that stop
 * sight are visible.
 */
#include "engine/toolkit/FieldOfView.h"

#include <algorithm>

#include "engine/toolkit/LineWalker.h"
#include "engine/toolkit/offGrid.h"

namespace gv {

namespace {

// Division truncates toward zero, so a quotient rounded up is lowered by one. For -3 / 2 the
// quotient is -1, and since -2 > -3 the result is -2. Every denominator here is positive.
long long floorDivide(long long numerator, long long denominator) {
    const long long quotient = numerator / denominator;
    return quotient * denominator > numerator ? quotient - 1 : quotient;
}

// ceil(3 / 2) = -floor(-3 / 2) = -(-2) = 2.
long long ceilDivide(long long numerator, long long denominator) {
    return -floorDivide(-numerator, denominator);
}

// Cell (depth, column) of a quadrant as a grid cell: north, east, south, west of the origin.
MapCell quadrantCell(MapCell origin, int quadrant, int depth, int column) {
    // Depth runs away from the origin and column runs across. For the east quadrant, depth adds to
    // x and column adds to y.
    switch (quadrant) {
    case 0:
        return MapCell{origin.x + column, origin.y - depth};
    case 1:
        return MapCell{origin.x + depth, origin.y + column};
    case 2:
        return MapCell{origin.x + column, origin.y + depth};
    default:
        return MapCell{origin.x - depth, origin.y + column};
    }
}

} // namespace

void FieldOfView::compute(const MapGrid& grid, MapCell origin, int radius, Algorithm algorithm) {
    width_ = grid.getWidth();
    height_ = grid.getHeight();
    // The flags are cleared before the origin is tested, so an off-grid origin leaves every cell
    // hidden.
    visible_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    if (!grid.contains(origin)) {
        static bool logged = false;
        logOffGridOnce(logged, "FieldOfView::compute()", "origin", origin, grid, "nothing is visible");
        return;
    }
    reveal(origin);
    if (algorithm == RAY_CAST) {
        rayCast(grid, origin, radius);
    } else {
        shadowcast(grid, origin, radius);
    }
}

void FieldOfView::shadowcast(const MapGrid& grid, MapCell origin, int radius) {
    for (int quadrant = 0; quadrant < 4; quadrant++) {
        scanQuadrant(grid, origin, radius, quadrant);
    }
}

// Rows run away from the origin; a row's columns lie between its start and end slopes (column /
// depth). A cell is lit when it is a wall or when its centre lies within the slopes, which makes
// the result symmetric; walls narrow the slopes of the rows behind them.
void FieldOfView::scanQuadrant(const MapGrid& grid, MapCell origin, int radius, int quadrant) {
    const bool vertical = quadrant == 0 || quadrant == 2;
    // This is the number of cells from the origin to the grid's edge in this quadrant. For
    // example, origin x = 2 on a width of 10 gives 7 to the east.
    const int toward = quadrant == 0   ? origin.y
                       : quadrant == 1 ? width_ - 1 - origin.x
                       : quadrant == 2 ? height_ - 1 - origin.y
                                       : origin.x;
    const int maxDepth = radius > 0 ? std::min(radius, toward) : toward;
    const int lowestColumn = vertical ? -origin.x : -origin.y;
    const int highestColumn = vertical ? width_ - 1 - origin.x : height_ - 1 - origin.y;
    const long long radiusSquared = static_cast<long long>(radius) * radius;
    rows_.clear();
    // The first row is at depth 1, with slopes from -1 to 1, covering the quadrant's 90-degree
    // wedge.
    rows_.push_back(Row{1, -1, 1, 1, 1});
    while (!rows_.empty()) {
        Row row = rows_.back();
        rows_.pop_back();
        // Each pushed row is one deeper than its parent, so this test ends every branch.
        if (row.depth > maxDepth) {
            continue;
        }
        const long long depth = row.depth;
        // Rounded half up at the start and half down at the end.
        const long long first = std::max<long long>(
            floorDivide(2 * depth * row.startNumerator + row.startDenominator, 2 * row.startDenominator),
            lowestColumn);
        const long long last = std::min<long long>(
            ceilDivide(2 * depth * row.endNumerator - row.endDenominator, 2 * row.endDenominator),
            highestColumn);
        int previous = -1; // -1 none yet, 0 floor, 1 wall
        for (long long column = first; column <= last; column++) {
            const MapCell cell = quadrantCell(origin, quadrant, row.depth, static_cast<int>(column));
            const bool wall = !grid.isTransparent(cell);
            const bool inRadius = radius <= 0 || depth * depth + column * column <= radiusSquared;
            // The slopes are compared by cross-multiplying, with positive denominators, so no
            // division or rounding is involved.
            const bool centreWithin = column * row.startDenominator >= depth * row.startNumerator &&
                                      column * row.endDenominator <= depth * row.endNumerator;
            if (inRadius && (wall || centreWithin)) {
                reveal(cell);
            }
            // At the first floor after a wall, the start slope moves to the wall's far edge,
            // (column - 1/2) / depth.
            if (previous == 1 && !wall) {
                row.startNumerator = 2 * column - 1;
                row.startDenominator = 2 * depth;
            }
            // At a wall after floor, the floor run seen so far continues one row deeper, cut off
            // at the wall's near edge.
            if (previous == 0 && wall) {
                rows_.push_back(
                    Row{row.depth + 1, row.startNumerator, row.startDenominator, 2 * column - 1, 2 * depth});
            }
            previous = wall ? 1 : 0;
        }
        // A row ending on floor carries its remaining run deeper. A row ending on a wall adds
        // nothing further.
        if (previous == 0) {
            rows_.push_back(Row{row.depth + 1, row.startNumerator, row.startDenominator, row.endNumerator,
                                row.endDenominator});
        }
    }
}

void FieldOfView::rayCast(const MapGrid& grid, MapCell origin, int radius) {
    // These bound the square of side 2 * radius + 1 around the origin, clipped to the grid. A
    // radius of 0 or less uses the whole grid.
    const int left = radius > 0 ? std::max(origin.x - radius, 0) : 0;
    const int right = radius > 0 ? std::min(origin.x + radius, width_ - 1) : width_ - 1;
    const int top = radius > 0 ? std::max(origin.y - radius, 0) : 0;
    const int bottom = radius > 0 ? std::min(origin.y + radius, height_ - 1) : height_ - 1;
    // -1 marks an unlimited radius, which castRay detects through its test radiusSquared >= 0.
    const long long radiusSquared = radius > 0 ? static_cast<long long>(radius) * radius : -1;
    for (int x = left; x <= right; x++) {
        castRay(grid, origin, MapCell{x, top}, radiusSquared);
        castRay(grid, origin, MapCell{x, bottom}, radiusSquared);
    }
    // The rows exclude top and bottom, so the corner cells are not cast twice.
    for (int y = top + 1; y < bottom; y++) {
        castRay(grid, origin, MapCell{left, y}, radiusSquared);
        castRay(grid, origin, MapCell{right, y}, radiusSquared);
    }
}

void FieldOfView::castRay(const MapGrid& grid, MapCell origin, MapCell end, long long radiusSquared) {
    for (LineWalker ray(origin, end); !ray.atEnd();) {
        ray.step();
        const MapCell cell = ray.current();
        const long long dx = cell.x - origin.x;
        const long long dy = cell.y - origin.y;
        // Stopping at the first cell past the radius trims the square's corners to a circle.
        if (radiusSquared >= 0 && dx * dx + dy * dy > radiusSquared) {
            return;
        }
        reveal(cell);
        // The opaque cell is revealed before the ray stops, which lights the wall that ends it.
        if (!grid.isTransparent(cell)) {
            return;
        }
    }
}

} // namespace gv
