#pragma once

#include "engine/world/Box.h"
#include "engine/world/Vector.h"

namespace gv {

// True when min <= value <= max; NaN is never in range.
bool valueInRange(float value, float min, float max);

// Inclusive on all four edges.
bool boxContainsPosition(Box box, Vector position);

// Boxes that only touch along an edge or at a corner intersect.
bool boxIntersectsBox(Box a, Box b);

float distance(Vector a, Vector b);

} // namespace gv
