#include "engine/toolkit/DistanceMap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/toolkit/offGrid.h"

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
    values_.assign(static_cast<std::size_t>(width_ + 2) * static_cast<std::size_t>(height_ + 2), UNREACHABLE);
    for (const MapCell& source : sources) {
        if (contains(source)) {
            values_[indexOf(source)] = 0.0f;
        } else {
            static bool logged = false;
            logOffGridOnce(logged, "DistanceMap::compute()", "source", source, grid, "it is left out");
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

// Dijkstra's search from every cell that holds a value at once, each starting at its own value,
// with its open cells in buckets one unit of value wide (Dial's way) instead of a heap: no step
// costs less than 1, so the cells of one bucket cannot lower each other and may be taken in any
// order, and a cell lowered later is found out of place by its value and passed over. Thanks to
// the border a neighbour is a fixed offset away.
void DistanceMap::propagate(const MapGrid& grid) {
    const int stride = width_ + 2;
    walkable_.assign(values_.size(), 0);
    seeds_.clear();
    float lowest = UNREACHABLE;
    for (int y = 0; y < height_; y++) {
        for (int x = 0; x < width_; x++) {
            const std::size_t at = indexOf(MapCell{x, y});
            walkable_[at] = grid.isWalkable(MapCell{x, y}) ? 1 : 0;
            if (values_[at] != UNREACHABLE) {
                seeds_.push_back(static_cast<std::uint32_t>(at));
                lowest = std::min(lowest, values_[at]);
            }
        }
    }
    if (lowest == UNREACHABLE) {
        return;
    }
    const float base = std::floor(lowest);
    const auto bucketOf = [base](float value) { return static_cast<std::size_t>(value - base); };
    for (auto& bucket : buckets_) {
        bucket.clear();
    }
    const auto open = [this, &bucketOf](float value, std::size_t at) {
        const std::size_t bucket = bucketOf(value);
        if (bucket >= buckets_.size()) {
            buckets_.resize(bucket + 1);
        }
        buckets_[bucket].push_back(static_cast<std::uint32_t>(at));
    };
    for (const std::uint32_t at : seeds_) {
        open(values_[at], at);
    }
    std::ptrdiff_t offset[NEIGHBOURS];
    for (int i = 0; i < NEIGHBOURS; i++) {
        offset[i] = NEIGHBOUR_DY[i] * stride + NEIGHBOUR_DX[i];
    }
    for (std::size_t bucket = 0; bucket < buckets_.size(); bucket++) {
        for (std::size_t k = 0; k < buckets_[bucket].size(); k++) {
            const std::size_t at = buckets_[bucket][k];
            const float value = values_[at];
            if (bucketOf(value) != bucket) {
                continue; // lowered into an earlier bucket since, and taken there
            }
            for (int i = 0; i < NEIGHBOURS; i++) {
                const std::size_t next = at + offset[i];
                const bool diagonal = NEIGHBOUR_DX[i] != 0 && NEIGHBOUR_DY[i] != 0;
                if (!walkable_[next] || (diagonal && !walkable_[at + NEIGHBOUR_DX[i]] &&
                                         !walkable_[at + NEIGHBOUR_DY[i] * stride])) {
                    continue;
                }
                const float reached = value + (diagonal ? DIAGONAL_COST : 1.0f);
                if (reached < values_[next]) {
                    values_[next] = reached;
                    open(reached, next);
                }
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
