/*
 * Compares two boxes field by field: corner and both extents.
 */
#include "engine/world/Box.h"

namespace gv {

bool Box::operator==(const Box& other) const {
    return corner_ == other.corner_ && horizontal_ == other.horizontal_ && vertical_ == other.vertical_;
}

} // namespace gv
