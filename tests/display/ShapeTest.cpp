// Shapes: their defaults, how each type sets up the shared SFML circle, and drawing without a window.
#include <limits>

#include <gtest/gtest.h>

#include <SFML/Graphics/CircleShape.hpp>

#include "engine/display/Shape.h"
#include "tests/support/HeadlessDisplayFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// The configuration's default, which the default sizes follow.
constexpr float FONT_SCALE = 2.0f;

// Shapes take their default size from the display's cells, so the display runs (headless).
class ShapeTest : public HeadlessDisplayFixture {
protected:
    // Each test starts the headless display with the default settings; a test that needs other
    // settings tears down and starts again.
    void SetUp() override { start(); }
};

} // namespace

TEST_F(ShapeTest, NewShapeIsAnOpaqueWhiteCircleOfTheCellSize) {
    const gv::Shape shape;
    EXPECT_EQ(shape.getColor(), gv::WHITE);
    EXPECT_EQ(shape.getType(), gv::CIRCLE);
    EXPECT_EQ(shape.getOpacity(), 255);
    EXPECT_FLOAT_EQ(shape.getSize(), 24.0f); // 2.0 x 12 (12.8 truncated first)
}

TEST_F(ShapeTest, DefaultSizeFollowsCellsAndFontScale) {
    struct Case {
        const char* settings;
        float size;
    };
    const Case cases[] = {
        {"window_horizontal_pixels:800,window_vertical_pixels:600,window_horizontal_chars:100,"
         "window_vertical_chars:30,",
         16.0f},
        {"font_scale:1.5,", 18.0f},
        {"window_vertical_pixels:240,", 20.0f}, // the cell's height (10) is the smaller side
    };
    // Each case's settings are applied over the defaults, not over the case before it. The size is
    // the font scale times the smaller cell side, the width truncated first: 800/100 = 8 beside
    // 600/30 = 20 gives 2 × 8 = 16, and the second case gives 1.5 × 12 = 18, not 1.5 × 8.
    for (const Case& c : cases) {
        TearDown();
        start(c.settings);
        EXPECT_FLOAT_EQ(gv::Shape().getSize(), c.size) << c.settings;
    }
}

TEST_F(ShapeTest, EachTypeSetsUpTheCircle) {
    struct Case {
        gv::ShapeType type;
        float size;
        std::size_t points;
        float radius;
        float rotation;
        sf::Vector2f position; // for the pixel point (100, 200)
    };
    // A circle's point count follows its size, truncated (7.9 gives 7), never below 3 (2.5 gives
    // 3) and 10 for both 12 and 24. Circles and triangles sit up and left of the point by half
    // their size (24 gives 88, 188). Squares have radius size / 2, are turned 45 degrees, and sit
    // size / 2 right and size / 1.75 up.
    const Case cases[] = {
        {gv::CIRCLE, 24.0f, 10, 24.0f, 0.0f, {88.0f, 188.0f}},
        {gv::CIRCLE, 2.5f, 3, 2.5f, 0.0f, {98.75f, 198.75f}},
        {gv::CIRCLE, 7.9f, 7, 7.9f, 0.0f, {96.05f, 196.05f}},
        {gv::SQUARE, 24.0f, 4, 12.0f, 45.0f, {112.0f, 200.0f - 24.0f / 1.75f}},
        // After the square: no shape keeps its rotation.
        {gv::TRIANGLE, 24.0f, 3, 12.0f, 0.0f, {88.0f, 188.0f}},
        {gv::SQUARE, 10.0f, 4, 5.0f, 45.0f, {105.0f, 200.0f - 10.0f / 1.75f}},
        {gv::CIRCLE, 12.0f, 10, 12.0f, 0.0f, {94.0f, 194.0f}},
    };
    // One circle serves every case and starts with 30 points, so each applyTo must overwrite what
    // earlier cases set: point count, radius, rotation and position.
    sf::CircleShape circle(0.0f, 30);
    for (const Case& c : cases) {
        gv::Shape shape;
        shape.setType(c.type);
        shape.setSize(c.size);
        shape.applyTo(circle, 100.0f, 200.0f, FONT_SCALE);
        EXPECT_EQ(circle.getPointCount(), c.points) << c.type << " " << c.size;
        EXPECT_FLOAT_EQ(circle.getRadius(), c.radius) << c.type << " " << c.size;
        EXPECT_FLOAT_EQ(circle.getRotation(), c.rotation) << c.type << " " << c.size;
        EXPECT_FLOAT_EQ(circle.getPosition().x, c.position.x) << c.type << " " << c.size;
        EXPECT_FLOAT_EQ(circle.getPosition().y, c.position.y) << c.type << " " << c.size;
    }
}

TEST_F(ShapeTest, CircleWhoseSizeIsNotANumberHasTheFewestPoints) {
    // An attribute text can carry "size:nan"; its point count must not come from converting NaN.
    gv::Shape shape;
    shape.setSize(std::numeric_limits<float>::quiet_NaN());
    sf::CircleShape circle;
    shape.applyTo(circle, 0.0f, 0.0f, FONT_SCALE);
    // Three is the same floor that size 2.5 reaches in EachTypeSetsUpTheCircle.
    EXPECT_EQ(circle.getPointCount(), 3u);
}

TEST_F(ShapeTest, SquareRadiusFollowsTheFontScale) {
    gv::Shape shape;
    shape.setType(gv::SQUARE);
    shape.setSize(24.0f);
    sf::CircleShape circle;
    // The square's radius is its size over the font scale: 24 / 3 = 8 here, and 24 / 2 = 12 at the
    // default scale.
    shape.applyTo(circle, 0.0f, 0.0f, 3.0f);
    EXPECT_FLOAT_EQ(circle.getRadius(), 8.0f);
}

TEST_F(ShapeTest, FillIsTheColourWithTheOpacity) {
    gv::Shape shape;
    shape.setRGB(1, 2, 3);
    // The RGB set just before is discarded by the named colour, as the check after applyTo shows.
    shape.setColor(gv::RED);
    shape.setOpacity(300); // the low byte: 44
    sf::CircleShape circle;
    shape.applyTo(circle, 0.0f, 0.0f, FONT_SCALE);
    EXPECT_EQ(circle.getFillColor(), sf::Color(255, 0, 0, 44));
    unsigned char r, g, b;
    shape.getRGB(r, g, b);
    EXPECT_EQ(sf::Color(r, g, b), sf::Color::Red) << "a named colour replaces the components";

    shape.setColor(gv::CUSTOM);
    shape.setRGB(10, 20, 30);
    shape.applyTo(circle, 0.0f, 0.0f, FONT_SCALE);
    EXPECT_EQ(circle.getFillColor(), sf::Color(10, 20, 30, 44)) << "CUSTOM keeps them";
}

TEST_F(ShapeTest, UnknownTypesAreRefused) {
    gvtest::LogCapture log;
    gv::Shape shape;
    shape.setType(gv::SQUARE);
    // Both 3 and -2 are outside the accepted types, so they leave SQUARE in place and each logs a
    // line; -1 is NO_SHAPE and is taken.
    shape.setType(3);
    EXPECT_EQ(shape.getType(), gv::SQUARE);
    shape.setType(-2);
    EXPECT_EQ(shape.getType(), gv::SQUARE);
    shape.setType(-1);
    EXPECT_EQ(shape.getType(), gv::NO_SHAPE);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Shape::setType(): Unknown shape type 3. Ignoring.",
                                                     "Shape::setType(): Unknown shape type -2. Ignoring."}));
}

TEST_F(ShapeTest, DrawingWithoutAWindowOnlyLogs) {
    gvtest::LogCapture log(5);
    gv::Shape shape;
    // Only a log line comes out, because the headless display has no window to draw into.
    shape.draw(gv::Vector(3, 4));
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Shape::draw(): DisplayManager window not defined."});
}
