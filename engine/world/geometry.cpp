/*
 * A point-in-box test and the straight-line distance between two positions.
 */
#include "engine/world/geometry.h"

#include <cmath>

namespace gv {

bool boxContainsPosition(Box box, Vector position) {
    const Vector corner = box.getCorner();
    // Edges count as inside: a 4 by 2 box cornered at (0, 0) contains (4, 2).
    return valueInRange(position.getX(), corner.getX(), corner.getX() + box.getHorizontal()) &&
           valueInRange(position.getY(), corner.getY(), corner.getY() + box.getVertical());
}

float distance(Vector a, Vector b) {
    const float dx = std::fabs(a.getX() - b.getX());
    const float dy = std::fabs(a.getY() - b.getY());
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace gv
