#pragma once

#include <string>
#include <vector>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include "engine/display/Shape.h"
#include "engine/world/Vector.h"
#include "tests/display/StraightDrawing.h"

// One thing drawn: a character, or a shape when `shapeType` is not NO_SHAPE.
struct DrawOp {
    gv::Vector position;
    char character = ' ';
    sf::Color color;
    gv::ShapeType shapeType = gv::NO_SHAPE;
    float shapeSize = 0.0f;
};

struct Scene {
    std::string name;
    std::vector<DrawOp> ops;
};

// `columns` by `rows` characters from `corner` on, cell by cell, cycling through the printable
// characters (with a space now and then) and the eight colours.
Scene gridScene(const std::string& name, int columns, int rows, gv::Vector corner);
// Scenes that exercise every way characters meet: full grids at whole and fractional positions,
// reversed order, overlaps, the window's edges, sparse text, shapes in between, unusual bytes.
std::vector<Scene> comparisonScenes(int columns, int rows);

// Draws the scene through the display manager (and gv::Shape).
void drawBatched(const Scene& scene);
// Draws the scene the straightforward way, one rectangle and one text per character.
void drawStraight(const Scene& scene, StraightDrawing& straight, sf::RenderTarget& target);
