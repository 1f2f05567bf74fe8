/*
 * Rounds a world position to its cell by adding 0.5 and flooring, so -0.5 gives 0 and -0.6 gives
 * -1.
 */
#include "engine/toolkit/worldCells.h"

#include <cmath>

namespace gv {

MapCell worldToCell(Vector position) {
    return MapCell{static_cast<int>(std::floor(position.getX() + 0.5f)),
                   static_cast<int>(std::floor(position.getY() + 0.5f))};
}

} // namespace gv
