#pragma once

#include "engine/world/Box.h"
#include "engine/world/Vector.h"

namespace gv {

class Object;

// The object's box moved to its current position.
Box getWorldBox(const Object* object);
// The object's box as it would lie with the object at `where`; the object does not move.
Box getWorldBox(const Object* object, Vector where);

// The side of `other` at which `moving`, about to move by its velocity, meets it: each component
// is -1, 0 or 1, e.g. (-1, 0) when `moving` comes from the smaller-x side, (-1, -1) at a corner.
// Gives (0, 0) (and logs) when the two do not meet.
Vector getNormal(const Object* moving, const Object* other);

} // namespace gv
