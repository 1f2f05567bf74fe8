#pragma once

#include "engine/toolkit/MapCell.h"

namespace gv {

class MapGrid;

// What the toolkit does with a cell off its grid where a caller meant one on it.

// Stops the program, saying which cell fell off a grid of `width` x `height` cells: an index past
// the end would otherwise corrupt a parallel array silently. Debug builds only (see MapGrid::indexOf).
[[noreturn]] void stopOffGridIndex(MapCell cell, int width, int height);

// Logs once for each `once` flag that `call` was given `role` `cell` off `grid`, and what it did
// instead (`outcome`): a game that puts its player off the map sees an empty view, and this says why.
void logOffGridOnce(bool& once, const char* call, const char* role, MapCell cell, const MapGrid& grid,
                    const char* outcome);

} // namespace gv
