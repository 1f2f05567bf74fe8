#pragma once

namespace gv {

// A point or displacement on the plane of character cells: x to the right, y downwards.
class Vector {
public:
    Vector() = default;
    Vector(float x, float y) : x_(x), y_(y) {}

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

    // Defined here: collision tests run them for every object they look at.
    Vector operator+(const Vector& other) const { return Vector(x_ + other.x_, y_ + other.y_); }
    Vector operator-(const Vector& other) const { return Vector(x_ - other.x_, y_ - other.y_); }
    Vector& operator+=(const Vector& other);
    bool operator==(const Vector& other) const { return x_ == other.x_ && y_ == other.y_; }
    bool operator!=(const Vector& other) const { return !(*this == other); }

private:
    float x_ = 0.0f;
    float y_ = 0.0f;
};

} // namespace gv
