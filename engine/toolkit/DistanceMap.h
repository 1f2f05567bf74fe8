#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/toolkit/MapCell.h"
#include "engine/toolkit/MapGrid.h"

namespace gv {

// The walking cost from every cell of a grid to the nearest of a set of source cells (a
// "Dijkstra map"): one map serves any number of creatures heading for the same goals, each
// stepping downhill. Steps follow the path finder's rules: eight directions, a diagonal costs the
// length of the diagonal (about 1.414) and may pass a corner as long as one of the two cells beside
// it is walkable. A flee map made from it leads away from the sources.
class DistanceMap {
public:
    // The distance of a cell no source reaches.
    static constexpr float UNREACHABLE = std::numeric_limits<float>::infinity();
    // The cost of a diagonal step: the Euclidean length of (1, 1) in single precision.
    static constexpr float DIAGONAL_COST = 1.41421356f;
    // The factor of the usual flee map: the distances negated and stretched, so that a creature
    // prefers a far way out over a corner near its chaser.
    static constexpr float FLEE_FACTOR = -1.2f;

    DistanceMap() = default;

    // The distances on `grid` from the nearest of `sources`; sources outside the grid are left
    // out (the first one the program meets is logged), a source on a blocked cell still starts the
    // walk there.
    void compute(const MapGrid& grid, const std::vector<MapCell>& sources);
    // The distances as they would be from a single source.
    void compute(const MapGrid& grid, MapCell source) { compute(grid, std::vector<MapCell>{source}); }

    // The map that leads away from the sources: every reachable distance multiplied by `factor`
    // (negative), then rescanned so that each cell holds the cheapest value reachable from it
    // plus the walk there. Stepping downhill on it runs from the sources toward open space.
    DistanceMap makeFleeMap(const MapGrid& grid, float factor = FLEE_FACTOR) const;

    // The value of `cell`; UNREACHABLE outside the grid or where no source leads.
    float distance(MapCell cell) const { return contains(cell) ? values_[indexOf(cell)] : UNREACHABLE; }
    bool isReachable(MapCell cell) const { return distance(cell) != UNREACHABLE; }
    // The neighbour a creature at `from` should step to: among the cells it may step to by the
    // rules above whose value is lower than its own, the one whose value plus the step's cost is
    // least (the first in the path finder's neighbour order among equals), which keeps it on a
    // shortest way down; `from` itself at a bottom or an unreachable cell.
    MapCell downhill(const MapGrid& grid, MapCell from) const;

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }

private:
    bool contains(MapCell cell) const {
        return cell.x >= 0 && cell.y >= 0 && cell.x < width_ && cell.y < height_;
    }
    // Values are kept with a border of one cell round the grid, so that the search needs no test
    // of the edges.
    std::size_t indexOf(MapCell cell) const {
        return static_cast<std::size_t>(cell.y + 1) * static_cast<std::size_t>(width_ + 2) +
               static_cast<std::size_t>(cell.x + 1);
    }
    // Lowers every value to the cheapest one reachable from it plus the walk there, starting
    // from the cells that hold a value.
    void propagate(const MapGrid& grid);

    int width_ = 0;
    int height_ = 0;
    std::vector<float> values_;
    // The walkable cells, with the same border (never walkable), the cells that start with a
    // value, and the search's open cells by whole value: kept between computes to spare the
    // allocations.
    std::vector<unsigned char> walkable_;
    std::vector<std::uint32_t> seeds_;
    std::vector<std::vector<std::uint32_t>> buckets_;
};

} // namespace gv
