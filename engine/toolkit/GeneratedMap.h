#pragma once

#include <vector>

#include "engine/resources/Frame.h"
#include "engine/toolkit/MapCell.h"
#include "engine/toolkit/MapGrid.h"

namespace gv {

// A map made by the generators of mapGeneration.h: the grid for the toolkit's algorithms, the
// same map as a frame of characters (WALL and FLOOR) that game code can draw or read like a map
// file, and the rooms it was built from (none for caves).
struct GeneratedMap {
    static constexpr char WALL = '#';
    static constexpr char FLOOR = '.';

    // A room's floor: `width` x `height` cells from the upper-left cell `corner`.
    struct Room {
        MapCell corner;
        int width = 0;
        int height = 0;
        MapCell centre() const { return MapCell{corner.x + width / 2, corner.y + height / 2}; }
        bool contains(MapCell cell) const {
            return cell.x >= corner.x && cell.y >= corner.y && cell.x < corner.x + width &&
                   cell.y < corner.y + height;
        }
    };

    MapGrid grid;
    Frame frame;
    std::vector<Room> rooms;
};

} // namespace gv
