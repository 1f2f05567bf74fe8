/*
 * Bresenham walk in integers: the constructor fixes the extents and step directions, and each
 * step() moves x, y or both by one cell.
 */
#include "engine/toolkit/LineWalker.h"

#include <cstdlib>

namespace gv {

LineWalker::LineWalker(MapCell from, MapCell to)
    : current_(from), to_(to), dx_(std::abs(to.x - from.x)), dy_(-std::abs(to.y - from.y)),
      stepX_(from.x < to.x ? 1 : -1), stepY_(from.y < to.y ? 1 : -1), error_(dx_ + dy_) {}

void LineWalker::step() {
    if (atEnd()) {
        return;
    }
    const int twice = 2 * error_;
    // Both tests can pass on the same call, which gives a diagonal step.
    if (twice >= dy_) {
        error_ += dy_;
        current_.x += stepX_;
    }
    if (twice <= dx_) {
        error_ += dx_;
        current_.y += stepY_;
    }
}

} // namespace gv
