#include "engine/world/Box.h"

namespace gv {

Box::Box(Vector corner, float horizontal, float vertical)
    : corner_(corner), horizontal_(horizontal), vertical_(vertical) {}

bool Box::operator==(const Box& other) const {
    return corner_ == other.corner_ && horizontal_ == other.horizontal_ && vertical_ == other.vertical_;
}

} // namespace gv
