#pragma once

#include <SFML/Graphics/CircleShape.hpp>

#include "engine/display/Color.h"
#include "engine/world/Vector.h"

namespace gv {

enum ShapeType : int {
    NO_SHAPE = -1,
    CIRCLE = 0,
    SQUARE,
    TRIANGLE,
};

// A filled polygon an object may draw at its position besides its sprite, in pixels rather than
// characters: a many-sided circle, a square or a triangle, in an engine colour with an opacity.
// A window draws every shape through one SFML circle; a terminal fills the cells it covers.
class Shape {
public:
    // A white, opaque circle the size of a character cell (times the font scale).
    Shape();

    // Accepts NO_SHAPE, CIRCLE, SQUARE and TRIANGLE; logs and ignores anything else.
    void setType(int type);
    ShapeType getType() const { return type_; }
    void setColor(Color color) { color_ = color; }
    Color getColor() const { return color_; }
    // The fill used when the colour is CUSTOM; other colours overwrite it at every draw.
    void setRGB(unsigned char r, unsigned char g, unsigned char b);
    void getRGB(unsigned char& r, unsigned char& g, unsigned char& b) const;
    void setSize(float size) { size_ = size; }
    float getSize() const { return size_; }
    // Keeps the low byte of `opacity`.
    void setOpacity(int opacity) { opacity_ = static_cast<unsigned char>(opacity); }
    unsigned char getOpacity() const { return opacity_; }

    // Draws the shape at world position `position` through the display manager; nothing without a display.
    void draw(Vector position);
    // Sets points, radius, rotation, position and fill of `circle` as drawing at pixel (x, y) does
    // in a display whose characters are `fontScale` times the smaller cell side: a square's size
    // counts that scale in, its radius does not.
    void applyTo(sf::CircleShape& circle, float x, float y, float fontScale);

private:
    Color color_ = WHITE;
    unsigned char red_ = 255;
    unsigned char green_ = 255;
    unsigned char blue_ = 255;
    ShapeType type_ = CIRCLE;
    float size_;
    unsigned char opacity_ = 255;
};

} // namespace gv
