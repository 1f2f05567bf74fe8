#include "engine/world/geometry.h"

#include <cmath>

namespace gv {

bool valueInRange(float value, float min, float max) { return min <= value && value <= max; }

bool boxContainsPosition(Box box, Vector position) {
    const Vector corner = box.getCorner();
    return valueInRange(position.getX(), corner.getX(), corner.getX() + box.getHorizontal()) &&
           valueInRange(position.getY(), corner.getY(), corner.getY() + box.getVertical());
}

namespace {

// One axis of the intersection test: either start lies within the other's span.
bool spansOverlap(float startA, float extentA, float startB, float extentB) {
    return valueInRange(startA, startB, startB + extentB) || valueInRange(startB, startA, startA + extentA);
}

} // namespace

bool boxIntersectsBox(Box a, Box b) {
    const Vector ca = a.getCorner();
    const Vector cb = b.getCorner();
    return spansOverlap(ca.getX(), a.getHorizontal(), cb.getX(), b.getHorizontal()) &&
           spansOverlap(ca.getY(), a.getVertical(), cb.getY(), b.getVertical());
}

float distance(Vector a, Vector b) {
    const float dx = std::fabs(a.getX() - b.getX());
    const float dy = std::fabs(a.getY() - b.getY());
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace gv
