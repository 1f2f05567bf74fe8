#pragma once

#include "engine/world/Vector.h"

namespace gv {

// An axis-aligned rectangle: upper-left corner plus extents. Both edges belong to the box.
class Box {
public:
    Box() = default;
    Box(Vector corner, float horizontal, float vertical)
        : corner_(corner), horizontal_(horizontal), vertical_(vertical) {}

    Vector getCorner() const { return corner_; }
    void setCorner(Vector corner) { corner_ = corner; }
    float getHorizontal() const { return horizontal_; }
    void setHorizontal(float horizontal) { horizontal_ = horizontal; }
    float getVertical() const { return vertical_; }
    void setVertical(float vertical) { vertical_ = vertical; }

    bool operator==(const Box& other) const;

private:
    Vector corner_;
    float horizontal_ = 0.0f;
    float vertical_ = 0.0f;
};

} // namespace gv
