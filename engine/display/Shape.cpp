#include "engine/display/Shape.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Config.h"
#include "engine/core/LogManager.h"
#include "engine/display/DisplayManager.h"
#include "engine/world/WorldManager.h"

namespace gv {

namespace {

constexpr std::size_t MIN_CIRCLE_POINTS = 3;
constexpr std::size_t MAX_CIRCLE_POINTS = 10;
constexpr float SQUARE_ROTATION = 45.0f;
// A square is raised above its pixel point by its size divided by this.
constexpr float SQUARE_RISE_DIVISOR = 1.75f;

std::size_t circlePoints(float size) {
    // Written as "not at least" so that a size that is not a number gets the fewest points too.
    if (!(size >= static_cast<float>(MIN_CIRCLE_POINTS))) {
        return MIN_CIRCLE_POINTS;
    }
    if (size > static_cast<float>(MAX_CIRCLE_POINTS)) {
        return MAX_CIRCLE_POINTS;
    }
    return static_cast<std::size_t>(size);
}

} // namespace

Shape::Shape()
    : size_(Config::getInstance().getFontScale() * std::trunc(std::min(cellWidth(), cellHeight()))) {}

void Shape::setType(int type) {
    if (type < NO_SHAPE || type > TRIANGLE) {
        LogManager::getInstance().writeLog("Shape::setType(): Unknown shape type %d. Ignoring.", type);
        return;
    }
    type_ = static_cast<ShapeType>(type);
}

void Shape::setRGB(unsigned char r, unsigned char g, unsigned char b) {
    red_ = r;
    green_ = g;
    blue_ = b;
}

void Shape::getRGB(unsigned char& r, unsigned char& g, unsigned char& b) const {
    r = red_;
    g = green_;
    b = blue_;
}

void Shape::applyTo(sf::CircleShape& circle, float x, float y, float fontScale) {
    if (color_ != CUSTOM) {
        colorToRGB(color_, red_, green_, blue_);
    }
    circle.setFillColor(sf::Color(red_, green_, blue_, opacity_));
    // Each type sets the rotation it needs, so no shape inherits the previous one's.
    switch (type_) {
    case CIRCLE:
        circle.setPointCount(circlePoints(size_));
        circle.setRadius(size_);
        circle.setRotation(0.0f);
        circle.setPosition(x - size_ * 0.5f, y - size_ * 0.5f);
        break;
    case SQUARE:
        // A four-point circle is a diamond; turned by 45 degrees it stands square.
        circle.setPointCount(4);
        circle.setRotation(SQUARE_ROTATION);
        circle.setRadius(size_ / fontScale);
        circle.setPosition(x + size_ * 0.5f, y - size_ / SQUARE_RISE_DIVISOR);
        break;
    case TRIANGLE:
        circle.setPointCount(3);
        circle.setRadius(size_ * 0.5f);
        circle.setRotation(0.0f);
        circle.setPosition(x - size_ * 0.5f, y - size_ * 0.5f);
        break;
    case NO_SHAPE:
        break;
    }
}

void Shape::draw(Vector position) {
    DisplayManager& display = DisplayManager::getInstance();
    if (!display.isStarted() || !display.getBackend()->isVisible()) {
        LogManager::getInstance().writeLog(5, "Shape::draw(): DisplayManager window not defined.");
        return;
    }
    const Vector view = worldToView(position);
    const Vector pixels = display.spacesToPixels(view);
    LogManager::getInstance().writeLog(20, "Shape::draw(): Drawing at (%.2f, %.2f)", pixels.getX(),
                                       pixels.getY());
    display.drawShape(*this, view);
}

} // namespace gv
