#pragma once

#include "engine/world/Box.h"
#include "engine/world/Vector.h"

namespace gv {

// True when min <= value <= max; NaN is never in range.
inline bool valueInRange(float value, float min, float max) { return min <= value && value <= max; }

// Inclusive on all four edges.
bool boxContainsPosition(Box box, Vector position);

// Boxes that only touch along an edge or at a corner intersect. Defined here: collision tests
// run it for every object they look at.
inline bool boxIntersectsBox(Box a, Box b) {
    // Per axis, either start lies within the other's span.
    const auto overlap = [](float startA, float extentA, float startB, float extentB) {
        return valueInRange(startA, startB, startB + extentB) ||
               valueInRange(startB, startA, startA + extentA);
    };
    const Vector ca = a.getCorner();
    const Vector cb = b.getCorner();
    return overlap(ca.getX(), a.getHorizontal(), cb.getX(), b.getHorizontal()) &&
           overlap(ca.getY(), a.getVertical(), cb.getY(), b.getVertical());
}

float distance(Vector a, Vector b);

} // namespace gv
