#pragma once

#include <cstdint>
#include <optional>

#include "engine/toolkit/GeneratedMap.h"

namespace gv {

// Rooms joined by corridors: the area is split in two again and again (a binary space partition)
// until the parts are small, one room is dug in each part, and the two halves of every split are
// joined by an L-shaped corridor between rooms of each side. Rooms never overlap and every room
// can be walked to from every other. The outer edge stays wall. The same seed and size give the
// same map on every run and machine. An area below 5 x 5 cells gives a map of walls.
GeneratedMap generateRooms(int width, int height, std::uint64_t seed);

// Caves grown by a cellular automaton: cells start as wall or floor at random, then each becomes
// wall when most of its neighbours are. Only the largest cave is kept (the others are filled) so
// that every floor cell can be walked to. The outer edge stays wall. The same seed and size give
// the same map on every run and machine.
GeneratedMap generateCaves(int width, int height, std::uint64_t seed);

class Random;

// A walkable cell of `grid` drawn by `random`, every one equally likely: where to put the player
// or a monster on a cave, which has no rooms to choose from. Nothing when no cell is walkable.
std::optional<MapCell> randomFloorCell(const MapGrid& grid, Random& random);

} // namespace gv
