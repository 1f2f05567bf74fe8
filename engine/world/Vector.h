#pragma once

namespace gv {

// A point or displacement on the plane of character cells: x to the right, y downwards.
class Vector {
public:
    Vector() = default;
    Vector(float x, float y);

    float getX() const { return x_; }
    float getY() const { return y_; }
    void setX(float x) { x_ = x; }
    void setY(float y) { y_ = y; }
    void setXY(float x, float y);

    // Length, with the sum of squares in single precision and the root in double.
    float getMagnitude() const;
    // Scales to length 1; a zero vector stays zero.
    void normalize();
    void scale(float factor);

    Vector operator+(const Vector& other) const;
    Vector operator-(const Vector& other) const;
    Vector& operator+=(const Vector& other);
    bool operator==(const Vector& other) const;
    bool operator!=(const Vector& other) const;

private:
    float x_ = 0.0f;
    float y_ = 0.0f;
};

} // namespace gv
