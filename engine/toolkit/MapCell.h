#pragma once

namespace gv {

// One cell of a toolkit grid: column x, row y, both counted from 0 at the upper left. The same
// cell as the world position (x, y) when a grid is filled from the world.
struct MapCell {
    int x = 0;
    int y = 0;
    bool operator==(const MapCell& other) const { return x == other.x && y == other.y; }
    bool operator!=(const MapCell& other) const { return !(*this == other); }
};

} // namespace gv
