#include "engine/toolkit/DistanceMap.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>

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

// A value and a cell as one integer that orders as the values do: a float's bits order as the
// float for positive values and backwards for negative ones, which flipping the bits mends.
std::uint64_t heapKey(float value, std::size_t index) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    bits = (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
    return (static_cast<std::uint64_t>(bits) << 32u) | static_cast<std::uint64_t>(index);
}

} // namespace

void DistanceMap::compute(const MapGrid& grid, const std::vector<MapCell>& sources) {
    width_ = grid.getWidth();
    height_ = grid.getHeight();
    values_.assign(static_cast<std::size_t>(width_ + 2) * static_cast<std::size_t>(height_ + 2), UNREACHABLE);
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
// Thanks to the border a neighbour is a fixed offset away. The open cells lie in a heap of single
// integers: the value's bits, turned so that they order as the values do, above the cell's index.
void DistanceMap::propagate(const MapGrid& grid) {
    const int stride = width_ + 2;
    walkable_.assign(values_.size(), 0);
    open_.clear();
    for (int y = 0; y < height_; y++) {
        for (int x = 0; x < width_; x++) {
            const std::size_t at = indexOf(MapCell{x, y});
            walkable_[at] = grid.isWalkable(MapCell{x, y}) ? 1 : 0;
            if (values_[at] != UNREACHABLE) {
                open_.push_back(heapKey(values_[at], at));
            }
        }
    }
    std::make_heap(open_.begin(), open_.end(), std::greater<>());
    std::ptrdiff_t offset[NEIGHBOURS];
    for (int i = 0; i < NEIGHBOURS; i++) {
        offset[i] = NEIGHBOUR_DY[i] * stride + NEIGHBOUR_DX[i];
    }
    while (!open_.empty()) {
        std::pop_heap(open_.begin(), open_.end(), std::greater<>());
        const auto at = static_cast<std::size_t>(open_.back() & 0xffffffffu);
        const float value = values_[at];
        const bool stale = open_.back() != heapKey(value, at);
        open_.pop_back();
        if (stale) {
            continue; // an older entry of a cell lowered since
        }
        for (int i = 0; i < NEIGHBOURS; i++) {
            const std::size_t next = at + offset[i];
            const bool diagonal = NEIGHBOUR_DX[i] != 0 && NEIGHBOUR_DY[i] != 0;
            if (!walkable_[next] ||
                (diagonal && !walkable_[at + NEIGHBOUR_DX[i]] && !walkable_[at + NEIGHBOUR_DY[i] * stride])) {
                continue;
            }
            const float reached = value + (diagonal ? DIAGONAL_COST : 1.0f);
            if (reached < values_[next]) {
                values_[next] = reached;
                open_.push_back(heapKey(reached, next));
                std::push_heap(open_.begin(), open_.end(), std::greater<>());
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
