/*
 * Implements the out-of-line Vector operations: setting both coordinates, length, scaling to unit
 * length, scaling by a factor and in-place addition.
 */
#include "engine/world/Vector.h"

#include <cmath>

namespace gv {

void Vector::setXY(float x, float y) {
    x_ = x;
    y_ = y;
}

float Vector::getMagnitude() const {
    const float squares = x_ * x_ + y_ * y_;
    return static_cast<float>(std::sqrt(static_cast<double>(squares)));
}

void Vector::normalize() {
    const float length = getMagnitude();
    // A NaN length also fails this test, so such a vector is left unchanged.
    if (length > 0) {
        x_ /= length;
        y_ /= length;
    }
}

void Vector::scale(float factor) {
    x_ *= factor;
    y_ *= factor;
}

Vector& Vector::operator+=(const Vector& other) {
    x_ += other.x_;
    y_ += other.y_;
    return *this;
}

} // namespace gv
