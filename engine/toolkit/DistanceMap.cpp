#include "engine/toolkit/DistanceMap.h"

#include <algorithm>
#include <functional>
#include <queue>
#include <utility>

namespace gv {

namespace {

// The path finder's neighbour order.
constexpr int NEIGHBOURS = 8;
constexpr int NEIGHBOUR_DX[NEIGHBOURS] = {-1, 0, 1, -1, 1, -1, 0, 1};
constexpr int NEIGHBOUR_DY[NEIGHBOURS] = {-1, -1, -1, 0, 0, 1, 1, 1};

// Whether a creature may step from `from` by (dx, dy): onto a walkable cell, and for a diagonal
// with at least one of the two cells beside the step walkable.
bool canStep(const MapGrid& grid, MapCell from, int dx, int dy) {
    if (!grid.isWalkable(MapCell{from.x + dx, from.y + dy})) {
        return false;
    }
    return dx == 0 || dy == 0 || grid.isWalkable(MapCell{from.x + dx, from.y}) ||
           grid.isWalkable(MapCell{from.x, from.y + dy});
}

float stepCost(int dx, int dy) { return dx != 0 && dy != 0 ? DistanceMap::DIAGONAL_COST : 1.0f; }

} // namespace

void DistanceMap::compute(const MapGrid& grid, const std::vector<MapCell>& sources) {
    width_ = grid.getWidth();
    height_ = grid.getHeight();
    values_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), UNREACHABLE);
    for (const MapCell& source : sources) {
        if (contains(source)) {
            values_[indexOf(source)] = 0.0f;
        }
    }
    propagate(grid);
}

DistanceMap DistanceMap::makeFleeMap(const MapGrid& grid, float factor) const {
    DistanceMap flee = *this;
    for (float& value : flee.values_) {
        if (value != UNREACHABLE) {
            value *= factor;
        }
    }
    flee.propagate(grid);
    return flee;
}

// Dijkstra's search from every cell that holds a value at once, each starting at its own value.
void DistanceMap::propagate(const MapGrid& grid) {
    using Entry = std::pair<float, std::size_t>;
    std::vector<Entry> heap;
    for (std::size_t i = 0; i < values_.size(); i++) {
        if (values_[i] != UNREACHABLE) {
            heap.emplace_back(values_[i], i);
        }
    }
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open(std::greater<Entry>(),
                                                                             std::move(heap));
    const auto width = static_cast<std::size_t>(width_);
    while (!open.empty()) {
        const auto [value, index] = open.top();
        open.pop();
        if (value > values_[index]) {
            continue; // an older entry of a cell lowered since
        }
        const MapCell cell{static_cast<int>(index % width), static_cast<int>(index / width)};
        for (int i = 0; i < NEIGHBOURS; i++) {
            const int dx = NEIGHBOUR_DX[i];
            const int dy = NEIGHBOUR_DY[i];
            if (!canStep(grid, cell, dx, dy)) {
                continue;
            }
            const float reached = value + stepCost(dx, dy);
            const std::size_t next = indexOf(MapCell{cell.x + dx, cell.y + dy});
            if (reached < values_[next]) {
                values_[next] = reached;
                open.emplace(reached, next);
            }
        }
    }
}

// The lower neighbour with the cheapest way through it: the step along a shortest way down, where
// the plainly lowest neighbour may be a diagonal that costs more than it gains.
MapCell DistanceMap::downhill(const MapGrid& grid, MapCell from) const {
    const float here = distance(from);
    MapCell best = from;
    float bestThrough = UNREACHABLE;
    for (int i = 0; i < NEIGHBOURS; i++) {
        const int dx = NEIGHBOUR_DX[i];
        const int dy = NEIGHBOUR_DY[i];
        const MapCell next{from.x + dx, from.y + dy};
        const float through = distance(next) + stepCost(dx, dy);
        if (distance(next) < here && through < bestThrough && canStep(grid, from, dx, dy)) {
            bestThrough = through;
            best = next;
        }
    }
    return best;
}

} // namespace gv
